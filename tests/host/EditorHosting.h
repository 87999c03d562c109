#pragma once

// What the host-level editor tests share: audio running through a loaded plug-in on its own
// thread, the plug-in's editor shown on the desktop as a host window, and real pointer clicks
// through the X server's test extension.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <thread>

namespace zarqtest
{
/** Plays a sine through the plug-in on its own thread, holding the callback lock as a host does,
    on as many channels as the plug-in has inputs or outputs. */
class AudioRunner
{
public:
    explicit AudioRunner(juce::AudioPluginInstance& plugin);
    ~AudioRunner();

    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };

private:
    void run();

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** The host's window: the plug-in editor on the desktop at `topLeft`, once the embedded view is
    attached and at least `minimumWidth` wide; null if it never gets there. */
std::unique_ptr<juce::AudioProcessorEditor> showEditor(juce::AudioPluginInstance& plugin,
                                                       juce::Point<int> topLeft = { 40, 40 }, int minimumWidth = 580);

/** The host's view of parameter `index` 0..1. */
float parameterValue(juce::AudioPluginInstance& plugin, int index);

/** Real pointer clicks through the X server's test extension, at screen positions. */
class PointerClicks
{
public:
    PointerClicks();
    ~PointerClicks();

    bool available() const { return display != nullptr; }

    /** Moves the pointer onto `window` at `screen`, then presses and releases the left button
        there. The server delivers the three in order; the caller waits for their outcome.
        False if the pointer never rested on `window` (not yet mapped there, or covered). */
    bool click(juce::Component& window, juce::Point<int> screen);

private:
    /** The top-level window under the pointer, asked of the server (a round trip). */
    unsigned long topLevelUnderPointer() const;

    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*)(void*);
    using Flush = int (*)(void*);
    using RootWindow = unsigned long (*)(void*);
    using QueryPointer = int (*)(void*, unsigned long, unsigned long*, unsigned long*, int*, int*, int*, int*,
                                 unsigned int*);
    using FakeMotion = int (*)(void*, int, int, int, unsigned long);
    using FakeButton = int (*)(void*, unsigned int, int, unsigned long);

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    Flush flush = nullptr;
    RootWindow rootWindow = nullptr;
    QueryPointer queryPointer = nullptr;
    FakeMotion motion = nullptr;
    FakeButton button = nullptr;
};
} // namespace zarqtest
