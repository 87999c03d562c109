#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <mutex>
#include <vector>

namespace zarqtest
{
/** What a host hears from a processor it listens to: parameter changes and gesture begins and
    ends, from whatever thread they are sent. Attaches on construction, detaches on destruction. */
class HostListener final : public juce::AudioProcessorListener
{
public:
    struct Change
    {
        int index;
        float value;
    };
    struct Gesture
    {
        int index;
        bool begins;
    };

    explicit HostListener(juce::AudioProcessor& processor);
    ~HostListener() override;

    std::vector<Change> changes() const;
    std::vector<Gesture> gestures() const;
    /** The values the host heard for parameter `index`, in order. */
    std::vector<float> changesOf(int index) const;
    /** The gestures the host heard on parameter `index`, in order: true for a begin. */
    std::vector<bool> gesturesOn(int index) const;
    void clear();
    /** For a processor destroyed while this listener is still attached: a processor's own
        threads may report to its listeners up to its destruction, so removing a listener from
        a running processor can race with a report in flight. */
    void outliveProcessor() { processor = nullptr; }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override;
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

private:
    juce::AudioProcessor* processor;
    mutable std::mutex lock;
    std::vector<Change> heardChanges;
    std::vector<Gesture> heardGestures;
};
} // namespace zarqtest
