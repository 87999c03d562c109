/*
 * Finds a parameter by exact name, comparing names of up to 1024 characters; returns the first
 * match in parameter order, or null.
 */
#include "ParameterNamed.h"

namespace zarqtest
{
juce::AudioProcessorParameter* parameterNamed(juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* p : processor.getParameters())
        if (p->getName(1024) == name)
            return p;
    return nullptr;
}
} // namespace zarqtest
