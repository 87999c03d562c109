// Host writes that the audio thread takes in real time, over every effect of the family: for every
// row the table says only feeds the signal path, what the block stores must be what the effect's
// own setter stores, or an effect that does more for such a row would sound one way until the
// engine timer runs and another way after.

#include "AllocationCounter.h"
#include "EffectFactories.h"
#include "EffectHarness.h"
#include "ZarqParameter.h"

#include <gtest/gtest.h>

#include <thread>

using namespace zarqtest;

namespace
{
/** One effect of the family, prepared at 48 kHz in blocks of 64 on its first layout. */
class SignalPathWrites : public ::testing::TestWithParam<EffectFactory>
{
protected:
    std::unique_ptr<MyEffect> prepared() const { return makePrepared(GetParam(), layout, 48000.0, 64); }

    /** Two instances: `bySetter` the test writes through the effect's setter, `byBlock` a host
        writes in real time. */
    void prepareBySetterAndByBlock()
    {
        bySetter = prepared();
        byBlock = prepared();
        ASSERT_NE(bySetter, nullptr);
        ASSERT_NE(byBlock, nullptr);
        byBlock->setNonRealtime(false);
    }

    /** The host's audio thread writes `value` to parameter `index`, then processes a block; no
        timer runs meanwhile. */
    void writeOnTheAudioThread(MyEffect& effect, int index, float value) const
    {
        auto* parameter = dynamic_cast<ZarqParameter*>(effect.getParameters()[index]);
        ASSERT_NE(parameter, nullptr);
        std::thread audio([&] {
            parameter->setValue(value);
            processBlock(effect);
        });
        audio.join();
    }

    void processBlock(MyEffect& effect) const
    {
        juce::AudioBuffer<float> buffer(channels, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        effect.processBlock(buffer, midi);
    }

    /** Every value of `byBlock` is the one of `bySetter`, after `value` was written to `index`. */
    static void expectSameValues(MyEffect& byBlock, MyEffect& bySetter, int index, float value)
    {
        const auto& table = *byBlock.getParameterTable();
        for (int j = 0; j < table.size(); ++j)
            EXPECT_FLOAT_EQ(byBlock.getIndexedParameter(j), bySetter.getIndexedParameter(j))
                << table[j].name << " after " << table[index].name << " = " << value;
    }

    const std::pair<int, int> layout = GetParam().layouts.front();
    const int channels = std::max(layout.first, layout.second);
    std::unique_ptr<MyEffect> bySetter, byBlock;
};
} // namespace

TEST_P(SignalPathWrites, TheNextBlockStoresWhatTheSetterStores)
{
    ASSERT_NO_FATAL_FAILURE(prepareBySetterAndByBlock());
    const auto* table = byBlock->getParameterTable();
    ASSERT_NE(table, nullptr);

    int rows = 0;
    for (float value : { 0.83f, 0.17f })
        for (int i = 0; i < table->size(); ++i)
        {
            if (! table->storesForSignalPathOnly(i))
                continue;
            ++rows;
            bySetter->setIndexedParameter(i, value);
            ASSERT_NO_FATAL_FAILURE(writeOnTheAudioThread(*byBlock, i, value));
            expectSameValues(*byBlock, *bySetter, i, value);
        }
    EXPECT_GT(rows, 0) << "every effect has values that only feed its signal path";

    // The setters run later, as the engine timer would: nothing moves any more.
    byBlock->applyPendingHostWrites();
    for (int j = 0; j < table->size(); ++j)
        EXPECT_FLOAT_EQ(byBlock->getIndexedParameter(j), bySetter->getIndexedParameter(j)) << (*table)[j].name;
}

namespace
{
/** A host's transport at a tempo and metre of its own. */
class SteadyPlayHead : public juce::AudioPlayHead
{
public:
    SteadyPlayHead(double bpm, int numerator, int denominator)
    {
        position.setBpm(bpm);
        position.setTimeSignature(TimeSignature { numerator, denominator });
    }

    juce::Optional<PositionInfo> getPosition() const override { return position; }

private:
    PositionInfo position;
};

/** The rows the audio thread takes that can follow the tempo, switched to follow it. */
std::vector<int> followTheTempo(MyEffect& effect)
{
    std::vector<int> rows;
    const auto& table = *effect.getParameterTable();
    for (int i = 0; i < table.size(); ++i)
        if (table.storesForSignalPathOnly(i) && table[i].canSync() && effect.SetSyncMode(i, true))
            rows.push_back(i);
    return rows;
}
} // namespace

// A synced value is the note value nearest below the written length at the host's tempo: the block
// must snap it as the setter does, at the same tempo, from the row's own texts.
TEST_P(SignalPathWrites, RowsFollowingTheTempoAreTakenSnappedAsTheSetterSnapsThem)
{
    ASSERT_NO_FATAL_FAILURE(prepareBySetterAndByBlock());
    SteadyPlayHead transport(137.0, 7, 8);
    for (auto* effect : { bySetter.get(), byBlock.get() })
    {
        effect->setPlayHead(&transport);
        effect->ReadTimeInfo();
    }
    const auto rows = followTheTempo(*bySetter);
    // The other instance follows the tempo as a host's restore makes it follow: from a saved state.
    juce::MemoryBlock state;
    bySetter->getStateInformation(state);
    byBlock->setStateInformation(state.getData(), (int) state.getSize());
    const auto* table = byBlock->getParameterTable();
    for (int i : rows)
        EXPECT_TRUE(byBlock->GetSyncMode(i)) << (*table)[i].name;

    for (float value : { 0.83f, 0.17f, 0.5f, 0.02f, 1.0f })
        for (int i : rows)
        {
            bySetter->setIndexedParameter(i, value);
            ASSERT_NO_FATAL_FAILURE(writeOnTheAudioThread(*byBlock, i, value));
            expectSameValues(*byBlock, *bySetter, i, value);
        }

    byBlock->applyPendingHostWrites();
    for (int i : rows)
    {
        EXPECT_EQ(byBlock->getIndexedParameterText(i), bySetter->getIndexedParameterText(i)) << (*table)[i].name;
        EXPECT_FLOAT_EQ(byBlock->getIndexedParameter(i), bySetter->getIndexedParameter(i)) << (*table)[i].name;
    }
    for (auto* effect : { bySetter.get(), byBlock.get() })
        effect->setPlayHead(nullptr);
}

// What the audio thread does with a host write in real time (the snap to the tempo included)
// allocates nothing.
TEST_P(SignalPathWrites, TakingHostWritesAllocatesNothing)
{
    auto effect = prepared();
    ASSERT_NE(effect, nullptr);
    effect->setNonRealtime(false);
    SteadyPlayHead transport(91.0, 3, 4);
    effect->setPlayHead(&transport);
    followTheTempo(*effect);
    const auto* table = effect->getParameterTable();

    juce::AudioBuffer<float> buffer(channels, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    long allocations = -1;
    int rows = 0;
    std::thread audio([&] {
        effect->processBlock(buffer, midi); // takes the tempo
        AllocationCounter counter;
        for (float value : { 0.71f, 0.23f })
            for (int i = 0; i < table->size(); ++i)
                if (table->storesForSignalPathOnly(i))
                {
                    ++rows;
                    effect->getParameters()[i]->setValue(value);
                    effect->processBlock(buffer, midi);
                }
        allocations = counter.count();
    });
    audio.join();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(allocations, 0);
    effect->setPlayHead(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Family, SignalPathWrites, ::testing::ValuesIn(allEffectFactories()),
                         [](const ::testing::TestParamInfo<EffectFactory>& info) { return std::string(info.param.name); });
