#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zarqtest
{
/** The host-visible parameter of `processor` (an effect, or a plug-in as a host loaded it) called
    `name`, or null. */
juce::AudioProcessorParameter* parameterNamed(juce::AudioProcessor& processor, const juce::String& name);
} // namespace zarqtest
