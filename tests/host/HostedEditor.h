#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <thread>

namespace zarqtest
{
/** Plays a sine through a hosted plug-in on its own thread, holding the callback lock as a host
    does, until destroyed. */
class HostAudioRunner
{
public:
    explicit HostAudioRunner(juce::AudioPluginInstance& plugin, int channels = 2);
    ~HostAudioRunner();

    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };

private:
    void run();

    juce::AudioPluginInstance& plugin;
    const int channels;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** The host's window: the plug-in's editor on the desktop at `topLeft`, once its embedded view is
    attached and at least `minimumWidth` wide; null if that never happens. */
std::unique_ptr<juce::AudioProcessorEditor> showHostedEditor(juce::AudioPluginInstance& plugin, int minimumWidth,
                                                             juce::Point<int> topLeft = { 40, 40 });

/** Real pointer events through the X server's test extension, at screen positions. */
class PointerEvents
{
public:
    PointerEvents();
    ~PointerEvents();

    bool available() const { return display != nullptr; }

    /** Moves the pointer onto `window` at `screen`, then presses and releases the left button
        there. False if the pointer never rested on `window` (not yet mapped there, or covered). */
    bool click(juce::Component& window, juce::Point<int> screen);
    /** Presses at `from` on `window`, moves in `steps` steps to `to` (waiting for each move to
        arrive), releases there. False as for `click`. */
    bool drag(juce::Component& window, juce::Point<int> from, juce::Point<int> to, int steps = 4);

private:
    bool moveOnto(juce::Component& window, juce::Point<int> screen);
    void moveTo(juce::Point<int> screen);
    unsigned long topLevelUnderPointer() const;
    juce::Point<int> pointerPosition() const;

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;

    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*)(void*);
    using Flush = int (*)(void*);
    using RootWindow = unsigned long (*)(void*);
    using QueryPointer = int (*)(void*, unsigned long, unsigned long*, unsigned long*, int*, int*, int*, int*,
                                 unsigned int*);
    using FakeMotion = int (*)(void*, int, int, int, unsigned long);
    using FakeButton = int (*)(void*, unsigned int, int, unsigned long);

    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    Flush flush = nullptr;
    RootWindow rootWindow = nullptr;
    QueryPointer queryPointer = nullptr;
    FakeMotion motion = nullptr;
    FakeButton button = nullptr;
};
} // namespace zarqtest
