#pragma once

#include <juce_events/juce_events.h>

/**
    Starts programs by argument vector, never through a shell, and collects them when they end, so
    that no finished child stays behind as a zombie while the panel is open. Message thread only.
*/
class MyLauncher : private juce::Timer
{
public:
    MyLauncher() = default;
    ~MyLauncher() override;

    /** Starts `arguments[0]` with the rest as its arguments, its output discarded; false when it
        could not be started. */
    bool launch(const juce::StringArray& arguments);

    /** Programs started and not yet seen to end. */
    int getNumRunning() const noexcept { return running.size(); }

    /** How often finished programs are collected, in milliseconds. */
    static constexpr int collectMilliseconds = 500;

private:
    void timerCallback() override;

    juce::OwnedArray<juce::ChildProcess> running;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyLauncher)
};
