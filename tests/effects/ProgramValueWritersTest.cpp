// The writers of the current program's record, run together over every effect: the agitator's
// interpolation step, a host thread applying the host's stored writes (as the host adapter does
// before a state call), recalls and the super slider's morph among them, while audio runs. Each
// store into the record must hold the records' lock; under ThreadSanitizer one that does not fails
// the run.

#include "AudioThread.h"
#include "EffectFactories.h"
#include "EffectHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

using namespace zarqtest;

namespace
{
class ProgramValueWriters : public ::testing::TestWithParam<EffectFactory>
{
};
} // namespace

TEST_P(ProgramValueWriters, InterpolationStepsRecallsMorphsAndHostWritesStoreIntoTheProgramOneAtATime)
{
    const auto layout = GetParam().layouts.front();
    auto effect = makePrepared(GetParam(), layout, 48000.0, 512);
    ASSERT_NE(effect, nullptr);
    const auto* values = effect->getProgramValues();
    if (values == nullptr || values->presetSelector < 0 || values->superSlider < 0)
        GTEST_SKIP() << "no presets to recall";
    std::vector<int> listed;
    for (const auto& v : values->values)
        if (v.inValueList())
            listed.push_back(v.parameter);
    ASSERT_FALSE(listed.empty());

    // Blocks move the tick clock, which paces the interpolation steps.
    juce::AudioBuffer<float> buffer(std::max(layout.first, layout.second), 512);
    juce::MidiBuffer midi;
    TestSignal signal;
    AudioThread audio([&] {
        signal.fill(buffer);
        effect->processBlock(buffer, midi);
    });
    // The agitator thread's part, called as MyThreadAgitator calls it.
    std::atomic<bool> hostDone { false };
    std::thread agitator([&] {
        while (! hostDone)
        {
            effect->threadCallback();
            std::this_thread::yield();
        }
    });

    const auto& params = effect->getParameters();
    std::mt19937 random(11);
    std::uniform_int_distribution<size_t> anyListed(0, listed.size() - 1);
    std::uniform_real_distribution<float> anyValue(0.0f, 1.0f);
    ASSERT_TRUE(audio.waitForBlocks(4, 10000));
    for (int i = 0; i < 2000; ++i)
    {
        // Written from this thread, stored, and applied by the pass below.
        if (i % 100 == 0)
            params[values->presetSelector]->setValue((float) (i / 100 % values->numPresets) / (float) (values->numPresets - 1));
        else if (i % 100 == 50)
            params[values->superSlider]->setValue(anyValue(random));
        else
            params[listed[anyListed(random)]]->setValue(anyValue(random));
        effect->applyPendingHostWrites();
    }
    hostDone = true;
    agitator.join();
    audio.stop();

    for (int index : listed)
    {
        const float v = effect->getIndexedParameter(index);
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << index << ": " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Family, ProgramValueWriters, ::testing::ValuesIn(allEffectFactories()),
                         [](const ::testing::TestParamInfo<EffectFactory>& info) { return std::string(info.param.name); });
