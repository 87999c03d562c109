// The name and code of the deliverable that JUCE's VST3 wrapper, compiled once for all
// deliverables, is linked into: it reads them where JucePlugin_Name and JucePlugin_PluginCode
// stand. Each deliverable's VST3 module defines them (PluginIdentity.cpp).
#pragma once

extern "C" const char zarqPluginName[];
extern "C" const unsigned int zarqPluginCode;
