/*
 * Records, under one mutex, every parameter change and gesture begin or end a processor reports,
 * from any thread. Readers get copies of the records, and the per-index queries filter those
 * copies in arrival order.
 */
#include "HostListener.h"

namespace zarqtest
{
HostListener::HostListener(juce::AudioProcessor& p) : processor(&p) { processor->addListener(this); }

HostListener::~HostListener()
{
    // Null after outliveProcessor, when the processor may already be gone and removal is skipped.
    if (processor != nullptr)
        processor->removeListener(this);
}

std::vector<HostListener::Change> HostListener::changes() const
{
    const std::lock_guard<std::mutex> hold(lock);
    // Returns a copy, so callers can iterate while callbacks keep appending.
    return heardChanges;
}

std::vector<HostListener::Gesture> HostListener::gestures() const
{
    const std::lock_guard<std::mutex> hold(lock);
    return heardGestures;
}

std::vector<bool> HostListener::gesturesOn(int index) const
{
    std::vector<bool> found;
    // Filters one snapshot: a begin, a change and an end on parameter 3 give {true, false} for
    // index 3.
    for (const auto& g : gestures())
        if (g.index == index)
            found.push_back(g.begins);
    return found;
}

std::vector<float> HostListener::changesOf(int index) const
{
    std::vector<float> values;
    // Values for one index in arrival order; repeats are kept, so two writes of 0.5 give {0.5,
    // 0.5}.
    for (const auto& c : changes())
        if (c.index == index)
            values.push_back(c.value);
    return values;
}

void HostListener::clear()
{
    const std::lock_guard<std::mutex> hold(lock);
    // Empties both records in one locked step, so no report is split between them.
    heardChanges.clear();
    heardGestures.clear();
}

void HostListener::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value)
{
    const std::lock_guard<std::mutex> hold(lock);
    heardChanges.push_back({ index, value });
}

void HostListener::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index)
{
    const std::lock_guard<std::mutex> hold(lock);
    heardGestures.push_back({ index, true });
}

void HostListener::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index)
{
    const std::lock_guard<std::mutex> hold(lock);
    heardGestures.push_back({ index, false });
}
} // namespace zarqtest
