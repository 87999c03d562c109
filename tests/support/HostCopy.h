#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <mutex>
#include <string>
#include <vector>

namespace zarqtest
{
/** What a host holds of a processor's parameters: the values it read when it attached, then what
    it wrote itself and what the processor reported, from whatever thread. It never reads a value
    again, so a change the processor does not report leaves its copy stale, as in a host's
    automation lanes and generic editor. Attaches on construction, detaches on destruction. */
class HostCopy final : public juce::AudioProcessorListener
{
public:
    explicit HostCopy(juce::AudioProcessor& processor);
    ~HostCopy() override;

    /** A host write: the host's copy first, then the parameter. */
    void write(int index, float value);

    /** "name: host v, effect w" for every parameter whose copy differs from the processor's
        value; empty when the copy is current. */
    std::vector<std::string> staleEntries() const;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

private:
    juce::AudioProcessor& processor;
    mutable std::mutex lock;
    std::vector<float> values;
};
} // namespace zarqtest
