#include "ZarqParameter.h"

#include "MyEffect.h"
#include "NormalisedValue.h"

juce::String ZarqParameter::identifierFor(int index, juce::AudioProcessor::WrapperType wrapper)
{
    // Two digits, so that hosts sorting by identifier list the parameters in index order.
    if (wrapper == juce::AudioProcessor::wrapperType_LV2)
        return "p" + juce::String(index).paddedLeft('0', 2);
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
    if (writtenCount.load() != appliedCount.load())
        return storedValue.load();
    return effect.getIndexedParameter(index);
}

void ZarqParameter::setValue(float newValue)
{
    const float value = sanitiseNormalised(newValue);
    if (isStalePlayback(value))
    {
        // The host's copy still shows the stale value: tell it the effect's own again.
        effect.reportChangeToHostLater(index);
        return;
    }
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // This write supersedes any stored one: stored and counted too, so that the audio thread,
        // should it take a waiting write after all, takes this value.
        storedValue = value;
        const auto written = writtenCount.fetch_add(1) + 1;
        const auto taken = signalCount.load();
        effect.applyHostWrite(index, value);
        appliedCount = written;
        settleSignalPath(taken, written);
        return;
    }
    storedValue = value;
    writtenCount.fetch_add(1);
    effect.noteHostWriteStored(index);
}

bool ZarqParameter::isStalePlayback(float value) noexcept
{
    if (toldHost.load(std::memory_order_relaxed) == noneTold)
        return false;
    const float told = toldHost.exchange(noneTold);
    return told == value && getValue() != value;
}

bool ZarqParameter::applyPendingWrite()
{
    const auto written = writtenCount.load();
    if (written == appliedCount.load())
        return false;
    // Until appliedCount catches up the host keeps reading the stored value; a write arriving
    // meanwhile leaves the counts apart and is applied next time.
    const auto taken = signalCount.load();
    effect.applyStoredHostWrite(index, storedValue.load(), taken == written);
    appliedCount = written;
    settleSignalPath(taken, written);
    return true;
}

bool ZarqParameter::takeWriteForSignalPath(float& value) noexcept
{
    const auto written = writtenCount.load();
    if (written == signalCount.load())
        return false;
    value = storedValue.load();
    signalCount = written;
    return true;
}

void ZarqParameter::settleSignalPath(uint32_t takenBefore, uint32_t written) noexcept
{
    auto expected = takenBefore;
    if (! signalCount.compare_exchange_strong(expected, written) && expected != written)
        effect.noteHostWriteStored(index);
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
