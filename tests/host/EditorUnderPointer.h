#pragma once

// A plug-in's editor in a host window where the X server's test extension can point at it: what
// every editor-hosting test that clicks or drags sets up first.

#include "EditorHosting.h"
#include "HostListener.h"
#include "XTestPointer.h"

#include <memory>

namespace zarqtest
{
/** Members in the order they are set up, so that they come down in the opposite one: the host's
    listener first, then the window, the audio, the plug-in. */
struct EditorUnderPointer
{
    XTestPointer pointer;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<AudioRunner> audio;
    HostedEditor editor;
    /** The editor's top-left corner on the screen. */
    juce::Point<int> origin;
    std::unique_ptr<HostListener> host;

    /** Loads the VST3 build of `product`, runs audio through it and shows its editor at `topLeft`,
        `panelWidth` wide, with a listener on the plug-in. Windows of other tests may show near the
        top-left corner or the centre, so the default puts this one at the bottom-right, where
        only it is. Records a failure and returns false if a step fails. */
    bool open(const juce::String& product, int panelWidth, juce::Point<int> topLeft = { 1300, 660 });

    float value(int index) const { return parameterValue(*plugin, index); }
};
} // namespace zarqtest
