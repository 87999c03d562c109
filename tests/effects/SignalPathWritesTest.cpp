// Host writes that the audio thread takes in real time, over every effect of the family: for every
// row the table says only feeds the signal path, what the block stores must be what the effect's
// own setter stores, or an effect that does more for such a row would sound one way until the
// engine timer runs and another way after.

#include "EffectFactories.h"
#include "EffectHarness.h"
#include "ZarqParameter.h"

#include <gtest/gtest.h>

#include <thread>

using namespace zarqtest;

namespace
{
class SignalPathWrites : public ::testing::TestWithParam<EffectFactory>
{
};

void processBlock(MyEffect& effect, int channels)
{
    juce::AudioBuffer<float> buffer(channels, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    effect.processBlock(buffer, midi);
}
} // namespace

TEST_P(SignalPathWrites, TheNextBlockStoresWhatTheSetterStores)
{
    const auto layout = GetParam().layouts.front();
    const int channels = std::max(layout.first, layout.second);
    auto bySetter = makePrepared(GetParam(), layout, 48000.0, 64);
    auto byBlock = makePrepared(GetParam(), layout, 48000.0, 64);
    ASSERT_NE(bySetter, nullptr);
    ASSERT_NE(byBlock, nullptr);
    const auto* table = byBlock->getParameterTable();
    ASSERT_NE(table, nullptr);
    byBlock->setNonRealtime(false);

    int rows = 0;
    for (float value : { 0.83f, 0.17f })
        for (int i = 0; i < table->size(); ++i)
        {
            if (! table->storesForSignalPathOnly(i))
                continue;
            ++rows;
            bySetter->setIndexedParameter(i, value);
            auto* parameter = dynamic_cast<ZarqParameter*>(byBlock->getParameters()[i]);
            ASSERT_NE(parameter, nullptr);
            // The host's audio thread writes, then processes a block; no timer runs meanwhile.
            std::thread audio([&] {
                parameter->setValue(value);
                processBlock(*byBlock, channels);
            });
            audio.join();
            for (int j = 0; j < table->size(); ++j)
                EXPECT_FLOAT_EQ(byBlock->getIndexedParameter(j), bySetter->getIndexedParameter(j))
                    << (*table)[j].name << " after " << (*table)[i].name << " = " << value;
        }
    EXPECT_GT(rows, 0) << "every effect has values that only feed its signal path";

    // The setters run later, as the engine timer would: nothing moves any more.
    byBlock->applyPendingHostWrites();
    for (int j = 0; j < table->size(); ++j)
        EXPECT_FLOAT_EQ(byBlock->getIndexedParameter(j), bySetter->getIndexedParameter(j)) << (*table)[j].name;
}

INSTANTIATE_TEST_SUITE_P(Family, SignalPathWrites, ::testing::ValuesIn(allEffectFactories()),
                         [](const ::testing::TestParamInfo<EffectFactory>& info) { return std::string(info.param.name); });
