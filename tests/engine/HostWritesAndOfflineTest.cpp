// Host writes from the host's audio thread, and what an offline render applies at the start of
// its blocks instead of leaving it to the engine timer: host writes, bound MIDI, tempo changes.

#include "MessageLoop.h"
#include "TestEffect.h"
#include "ZarqParameter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using zarqtest::TestEffect;

namespace
{
constexpr int kTimeoutMs = 5000;

class PlayHead120 : public juce::AudioPlayHead
{
public:
    double bpm = 120.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo p;
        p.setBpm(bpm);
        p.setTimeSignature(TimeSignature { 4, 4 });
        return p;
    }
};

/** The test effect with "Delay" (0..10 s) following the tempo. */
class SyncedDelayEffect : public TestEffect
{
public:
    SyncedDelayEffect()
    {
        syncControls = std::make_unique<SyncControl[]>(numParams);
        initSyncControl(nullptr);
        enableSyncControl(delay, nullptr, true);
        setPlayHead(&head);
        ReadTimeInfo();
    }

    ~SyncedDelayEffect() override
    {
        stopBackgroundActivity();
        setPlayHead(nullptr);
    }

    void setIndexedParameter(int index, float value) override
    {
        if (index == delay)
            value = SearchSyncValue(index, value);
        TestEffect::setIndexedParameter(index, value);
    }

    float delaySeconds() { return 10.0f * getIndexedParameter(delay); }

    PlayHead120 head;
};

ZarqParameter& param(TestEffect& e, int index)
{
    return *dynamic_cast<ZarqParameter*>(e.getParameters()[index]);
}

/** Runs `work` on a thread of its own, as the host's audio thread. */
void onAudioThread(const std::function<void()>& work)
{
    std::thread audio(work);
    audio.join();
}

void processBlock(TestEffect& effect, juce::MidiBuffer midi = {})
{
    juce::AudioBuffer<float> buffer(2, 256);
    buffer.clear();
    effect.processBlock(buffer, midi);
}
} // namespace

//==================================================================================================
// Host writes

TEST(HostWrites, AWriteFromTheAudioThreadIsReadBackAtOnceAndAppliedByTheEngineTimer)
{
    TestEffect effect;
    onAudioThread([&] { param(effect, TestEffect::gain).setValue(0.8f); });

    EXPECT_FLOAT_EQ(param(effect, TestEffect::gain).getValue(), 0.8f) << "the host reads back what it wrote";
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.5f) << "not applied on the audio thread";

    EXPECT_TRUE(zarqtest::runMessageLoopUntil(
        [&] { return effect.getIndexedParameter(TestEffect::gain) == 0.8f; }, kTimeoutMs));
    EXPECT_FLOAT_EQ(param(effect, TestEffect::gain).getValue(), 0.8f);
}

TEST(HostWrites, TheLastOfSeveralWritesWinsAndAMessageThreadWriteSupersedesAStoredOne)
{
    TestEffect effect;
    onAudioThread([&] {
        param(effect, TestEffect::gain).setValue(0.1f);
        param(effect, TestEffect::gain).setValue(0.7f);
        param(effect, TestEffect::delay).setValue(0.9f);
    });
    EXPECT_TRUE(param(effect, TestEffect::gain).applyPendingWrite());
    EXPECT_FALSE(param(effect, TestEffect::gain).applyPendingWrite()) << "applied once";
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.7f);

    // Written later on the message thread: the stored 0.9 must not come back.
    param(effect, TestEffect::delay).setValue(0.2f);
    EXPECT_FALSE(param(effect, TestEffect::delay).applyPendingWrite());
    EXPECT_FLOAT_EQ(param(effect, TestEffect::delay).getValue(), 0.2f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), 0.2f);
}

TEST(HostWrites, OfflineAWriteIsAppliedAtTheStartOfTheNextBlock)
{
    TestEffect effect;
    effect.setNonRealtime(true);
    effect.prepareToPlay(48000.0, 256);
    onAudioThread([&] {
        param(effect, TestEffect::gain).setValue(0.25f);
        processBlock(effect);
    });
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.25f);
    EXPECT_FLOAT_EQ(effect.appliedGain, 0.5f) << "the block was processed with the new value";
}

/** The test effect whose setter of parameter `heldIndex`, the first time it applies a stored host
    write, holds that pass open (before the value is set) until the next block has ended. A block
    that waits for the pass cannot end meanwhile: the hold then ends by its bound, and the block
    goes on. */
class HeldPassEffect : public TestEffect
{
public:
    using TestEffect::processBlock;

    void setIndexedParameter(int index, float value) override
    {
        if (index == heldIndex && holdNextPass.exchange(false))
        {
            passHeld.signal();
            blockEnded.wait(holdBoundMs);
        }
        TestEffect::setIndexedParameter(index, value);
    }

    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        TestEffect::processBlock(buffer, midi);
        blockEnded.signal();
    }

    static constexpr int holdBoundMs = 1000;
    int heldIndex = delay;
    std::atomic<bool> holdNextPass { true };
    juce::WaitableEvent passHeld, blockEnded;
};

TEST(HostWrites, OfflineABlockWaitsForAnotherThreadsPassAndAppliesWhatWasStoredBeforeIt)
{
    // An LV2 plug-in learns that the host renders offline only inside its first block: the engine
    // timer, taking the render for real time, may be applying the host's writes right then. The
    // block needs the Gain written before it, whether the other pass took it (held before it set
    // Gain) or it came after that pass began (held at Delay).
    struct Case
    {
        const char* what;
        int heldIndex;
        bool gainWrittenBeforeThePass;
    };
    const Case cases[] = { { "Gain written while the other pass runs", TestEffect::delay, false },
                           { "Gain taken by the other pass, not yet set", TestEffect::gain, true } };
    for (const auto& c : cases)
    {
        HeldPassEffect effect;
        effect.heldIndex = c.heldIndex;
        effect.setNonRealtime(true);
        effect.prepareToPlay(48000.0, 256);
        onAudioThread([&] {
            param(effect, TestEffect::delay).setValue(0.9f);
            if (c.gainWrittenBeforeThePass)
                param(effect, TestEffect::gain).setValue(0.25f);
        });
        std::thread otherApplier([&] { effect.applyPendingHostWrites(); });
        ASSERT_TRUE(effect.passHeld.wait(kTimeoutMs)) << c.what;

        onAudioThread([&] {
            if (! c.gainWrittenBeforeThePass)
                param(effect, TestEffect::gain).setValue(0.25f);
            processBlock(effect);
        });
        otherApplier.join();
        EXPECT_FLOAT_EQ(effect.appliedGain, 0.5f) << c.what << ": the block was processed with the value written before it";
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), 0.9f) << c.what;
    }
}

//==================================================================================================
// Bound MIDI

TEST(OfflineRender, BoundMidiIsAppliedAtTheStartOfTheBlockThatCarriesIt)
{
    for (bool offline : { false, true })
    {
        SCOPED_TRACE(offline ? "offline" : "real time");
        TestEffect effect;
        effect.setNonRealtime(offline);
        effect.prepareToPlay(48000.0, 256);
        *effect.getMidiBinding(TestEffect::gain) = { MidiBinding::typeController, 1, 7, 60, 0 };

        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 127), 200);
        onAudioThread([&] { processBlock(effect, midi); });

        if (offline)
        {
            EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 1.0f);
            EXPECT_FLOAT_EQ(effect.appliedGain, 2.0f) << "the block was processed with the new value";
        }
        else
        {
            EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.5f) << "left to the engine timer";
        }
        EXPECT_TRUE(zarqtest::runMessageLoopUntil(
            [&] { return effect.getIndexedParameter(TestEffect::gain) == 1.0f; }, kTimeoutMs));
    }
}

//==================================================================================================
// Tempo

TEST(OfflineRender, ATempoChangeReSyncsTheSyncedValuesAtOnce)
{
    for (bool offline : { false, true })
    {
        SCOPED_TRACE(offline ? "offline" : "real time");
        SyncedDelayEffect effect;
        effect.setNonRealtime(offline);
        effect.prepareToPlay(48000.0, 256);
        effect.SetSyncMode(TestEffect::delay, true);
        effect.setIndexedParameter(TestEffect::delay, 0.05f); // snapped to a note value
        const float at120 = effect.delaySeconds();
        ASSERT_GT(at120, 0.0f);

        // Half the tempo, twice the length.
        effect.head.bpm = 60.0;
        onAudioThread([&] { processBlock(effect); });
        if (offline)
            EXPECT_NEAR(effect.delaySeconds(), 2.0f * at120, 1e-3f);
        else
            EXPECT_NEAR(effect.delaySeconds(), at120, 1e-3f) << "left to the engine timer";

        effect.applyPendingSyncUpdate();
        EXPECT_NEAR(effect.delaySeconds(), 2.0f * at120, 1e-3f);
    }
}
