/*
 * Keeps a host-side copy of every parameter value, filled once on attach and then updated only by
 * the host's own writes and the processor's change reports. staleEntries compares that copy with
 * the live values, and a mutex guards the copy against reports from any thread.
 */
#include "HostCopy.h"

namespace zarqtest
{
HostCopy::HostCopy(juce::AudioProcessor& p) : processor(p)
{
    for (auto* parameter : processor.getParameters())
        values.push_back(parameter->getValue());
    // Attached after the snapshot, so every later report lands in a vector that is already
    // full-size.
    processor.addListener(this);
}

HostCopy::~HostCopy() { processor.removeListener(this); }

void HostCopy::write(int index, float value)
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        // at() throws for an out-of-range index before the parameter is touched.
        values.at((size_t) index) = value;
    }
    // Called after the lock is released, so a report this write sends from the same thread can
    // take the lock.
    processor.getParameters()[index]->setValue(value);
}

std::vector<std::string> HostCopy::staleEntries() const
{
    std::vector<std::string> stale;
    const std::lock_guard<std::mutex> hold(lock);
    for (auto* parameter : processor.getParameters())
    {
        const auto i = (size_t) parameter->getParameterIndex();
        // The comparison is exact, so any difference in a float's bits counts as stale.
        if (i < values.size() && values[i] != parameter->getValue())
            stale.push_back(parameter->getName(64).toStdString() + ": host " + std::to_string(values[i]) + ", effect "
                            + std::to_string(parameter->getValue()));
    }
    return stale;
}

void HostCopy::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value)
{
    const std::lock_guard<std::mutex> hold(lock);
    // Reports for indices outside the snapshot are dropped.
    if (index >= 0 && (size_t) index < values.size())
        values[(size_t) index] = value;
}
} // namespace zarqtest
