#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class MyEffect;

/** The host's view of one effect parameter: a normalised 0..1 value whose every query is
    answered by the effect's indexed operations.

    The identifier is the index as decimal text ("0", "1", ...). LV2 port symbols and IRIs may not
    start with a digit and JUCE's LV2 adapter would fold "1".."9" into one name, so in the LV2
    wrapper the identifier is "p" followed by the index. */
class ZarqParameter final : public juce::RangedAudioParameter
{
public:
    ZarqParameter(MyEffect& effect, int index);

    float getValue() const override;
    void setValue(float newValue) override;
    float getDefaultValue() const override;
    juce::String getName(int maximumStringLength) const override;
    juce::String getLabel() const override { return {}; }
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override { return false; }
    juce::String getText(float value, int maximumStringLength) const override;
    float getValueForText(const juce::String& text) const override;
    bool isAutomatable() const override;
    bool isMetaParameter() const override;
    juce::String getCurrentValueAsText() const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    int getParameterIndex() const noexcept { return index; }

    /** The identifier a parameter gets in a given wrapper. */
    static juce::String identifierFor(int index, juce::AudioProcessor::WrapperType wrapper);

private:
    MyEffect& effect;
    const int index;
    const juce::NormalisableRange<float> range { 0.0f, 1.0f, 0.0f, 1.0f, false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZarqParameter)
};
