#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class MyEffect;

/** The host's view of one effect parameter: a normalised 0..1 value whose every query is
    answered by the effect's indexed operations.

    The identifier is the index as decimal text ("0", "1", ...). LV2 port symbols and IRIs may not
    start with a digit and JUCE's LV2 adapter would fold "1".."9" into one name, so in the LV2
    wrapper the identifier is "p" followed by the index in two digits ("p00" .. "p52"): hosts list
    LV2 parameters sorted by identifier. */
class ZarqParameter final : public juce::RangedAudioParameter
{
public:
    ZarqParameter(MyEffect& effect, int index);

    /** The effect's value, or the value the host wrote that is still waiting to be applied. */
    float getValue() const override;
    /** A host write. On the message thread it is applied at once; format adapters also write
        from inside their process call, where applying could wait on the effect's locks, allocate
        or build texts, so there the value is only stored (lock-free) for the engine to apply. */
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

    /** Applies a value stored by setValue off the message thread; false when none waits. Called
        by the engine timer, by the blocks of an offline render and before the host saves or
        replaces the state; two callers at once apply the same value twice. */
    bool applyPendingWrite();

    /** Audio thread: the value of the latest stored write the signal path has not taken yet, if
        any. The write stays pending for applyPendingWrite, which runs the rest of the setter.
        Lock-free. */
    bool takeWriteForSignalPath(float& value) noexcept;

    /** The engine timer tells the host a value the effect gave this parameter by itself (what a
        host write moved besides the written parameter). VST3 hosts play such a value back as a
        write of their own, possibly after the effect has moved on: a later host write to a
        coupled parameter has already changed it. The next host write that brings this value
        while the effect holds another is that stale playback, and is not taken. Message thread. */
    void noteToldHost(float value) noexcept { toldHost.store(value); }
    /** Forgets the value noteToldHost kept (the effect's values were replaced as a whole). */
    void forgetToldHost() noexcept { toldHost.store(noneTold); }

    /** The identifier a parameter gets in a given wrapper. */
    static juce::String identifierFor(int index, juce::AudioProcessor::WrapperType wrapper);

private:
    MyEffect& effect;
    const int index;
    const juce::NormalisableRange<float> range { 0.0f, 1.0f, 0.0f, 1.0f, false };
    /** The last value stored off the message thread; a write is waiting while writtenCount
        differs from appliedCount. */
    std::atomic<float> storedValue { 0.0f };
    std::atomic<uint32_t> writtenCount { 0 };
    std::atomic<uint32_t> appliedCount { 0 };
    /** The write count whose value the signal path last took (takeWriteForSignalPath) or that a
        full application already gave it. */
    std::atomic<uint32_t> signalCount { 0 };
    static constexpr float noneTold = -1.0f;
    /** See noteToldHost; noneTold when nothing was told since the last host write. */
    std::atomic<float> toldHost { noneTold };

    /** A host write of `value` that is the host playing back a value it was told and the effect
        has since left; it consumes the told value either way. */
    bool isStalePlayback(float value) noexcept;

    /** After a full application of the write `written`: the signal path has it now, unless the
        audio thread took a write meanwhile (`takenBefore` moved on), which may be an older value;
        then it is asked to take the latest one at its next block. */
    void settleSignalPath(uint32_t takenBefore, uint32_t written) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZarqParameter)
};
