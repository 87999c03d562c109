// Compiled into each deliverable's VST3 module, with that deliverable's JUCE plug-in settings.
#include "PluginIdentity.h"

extern "C" const char zarqPluginName[] = JucePlugin_Name;
extern "C" const unsigned int zarqPluginCode = JucePlugin_PluginCode;
