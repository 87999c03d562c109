#include "ZarqParameter.h"

#include "MyEffect.h"
#include "NormalisedValue.h"

juce::String ZarqParameter::identifierFor(int index, juce::AudioProcessor::WrapperType wrapper)
{
    if (wrapper == juce::AudioProcessor::wrapperType_LV2)
        return "p" + juce::String(index);
    return juce::String(index);
}

ZarqParameter::ZarqParameter(MyEffect& e, int i)
    : juce::RangedAudioParameter(juce::ParameterID { identifierFor(i, e.wrapperType), 1 }, juce::String()),
      effect(e),
      index(i)
{
}

float ZarqParameter::getValue() const
{
    return effect.getIndexedParameter(index);
}

void ZarqParameter::setValue(float newValue)
{
    effect.setIndexedParameter(index, sanitiseNormalised(newValue));
}

float ZarqParameter::getDefaultValue() const
{
    return effect.getIndexedDefaultValue(index);
}

juce::String ZarqParameter::getName(int) const
{
    // The full name whatever length the host asks for.
    return effect.getIndexedParameterName(index);
}

int ZarqParameter::getNumSteps() const
{
    return effect.getIndexedParameterNumSteps(index);
}

bool ZarqParameter::isDiscrete() const
{
    return effect.getIndexedParameterDiscrete(index);
}

juce::String ZarqParameter::getText(float value, int) const
{
    // Value texts are produced with a fixed room of 64 characters whatever the host asks for.
    return effect.getIndexedParameterTextFromValue(index, sanitiseNormalised(value), 64);
}

float ZarqParameter::getValueForText(const juce::String& text) const
{
    return sanitiseNormalised(effect.getIndexedParameterValueFromText(index, text));
}

bool ZarqParameter::isAutomatable() const
{
    return effect.isIndexedParameterAutomatable(index);
}

bool ZarqParameter::isMetaParameter() const
{
    return effect.isMetaIndexedParameter(index);
}

juce::String ZarqParameter::getCurrentValueAsText() const
{
    return effect.getIndexedParameterText(index);
}
