// Restores and program selections while the agitation step runs on another thread, as the
// agitator thread runs it behind the host's back.

#include "Tolvane.h"
#include "TickedTolvane.h"

#include "engine/MyValueFunctions.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using zarqtest::currentChunk;

namespace
{
namespace P = TolvaneParam;

constexpr int kRounds = 200;
constexpr int kStepsToWaitFor = 3;
constexpr auto kStepTimeout = std::chrono::seconds(10);

/** Tolvane whose clock moves on every reading, so each agitation step finds time has passed, and
    which counts the steps that ran. */
class AgitatedTolvane : public Tolvane
{
public:
    AgitatedTolvane() : Tolvane(zarqtest::tolvaneStereoInfo()) {}
    ~AgitatedTolvane() override { stopBackgroundActivity(); }

    double TickCount() override { return (double) ticks.fetch_add(1); }

    void DoAgitation() override
    {
        Tolvane::DoAgitation();
        steps.fetch_add(1);
    }

    std::atomic<int64_t> ticks { 1000 };
    std::atomic<int> steps { 0 };
};

/** Runs the agitator thread's step in a loop until destroyed. */
class StepThread
{
public:
    explicit StepThread(MyEffect& effect)
        : thread([this, &effect] {
              while (! stop)
                  effect.threadCallback();
          })
    {
    }
    ~StepThread()
    {
        stop = true;
        thread.join();
    }

private:
    std::atomic<bool> stop { false };
    std::thread thread;
};

/** Agitation on at full amplitude and speed, every agitatable value filed in group 1. */
void agitateEverything(Tolvane& effect)
{
    effect.setIndexedParameter(P::agitation1Ampl, 1.0f);
    effect.setIndexedParameter(P::agitation1Speed, 1.0f);
    for (int selector = P::transpose1Agit; selector <= P::windowAgit; ++selector)
        effect.setIndexedParameter(selector, AgitationIDValueFromStateAndID(true, 0));
    effect.setIndexedParameter(P::agitation, 1.0f);
}

/** Agitation off, nothing filed, and values of its own. */
void stillValues(Tolvane& effect)
{
    effect.setIndexedParameter(P::agitation, 0.0f);
    for (int selector = P::transpose1Agit; selector <= P::windowAgit; ++selector)
        effect.setIndexedParameter(selector, 0.0f);
    int k = 0;
    for (int i : { P::delay1, P::gain1, P::delay2, P::gain2, P::periodicAmplitude, P::feedback, P::direct, P::xfade,
                   P::window })
        effect.setIndexedParameter(i, 0.1f + 0.07f * (float) k++);
}

std::vector<float> valuesOf(Tolvane& effect)
{
    std::vector<float> values;
    for (int i = 0; i < P::count; ++i)
        values.push_back(effect.getIndexedParameter(i));
    return values;
}

bool waitForSteps(AgitatedTolvane& effect)
{
    const int target = effect.steps.load() + kStepsToWaitFor;
    const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
    while (effect.steps.load() < target)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}
} // namespace

TEST(TolvaneStateConcurrency, ARestoreDuringAgitationStepsLeavesExactlyTheRestoredValues)
{
    AgitatedTolvane source;
    agitateEverything(source);
    const auto agitatedChunk = currentChunk(source);
    stillValues(source);
    const auto stillChunk = currentChunk(source);

    // What the still chunk gives when nothing else runs.
    AgitatedTolvane reference;
    reference.setCurrentProgramStateInformation(agitatedChunk.data(), (int) agitatedChunk.size());
    reference.setCurrentProgramStateInformation(stillChunk.data(), (int) stillChunk.size());
    const auto expectedValues = valuesOf(reference);
    const auto expectedRecord = std::make_unique<TolvaneProgram>(reference.getProgram(0));

    AgitatedTolvane effect;
    effect.setCurrentProgramStateInformation(agitatedChunk.data(), (int) agitatedChunk.size());
    int wrong = 0;
    {
        StepThread agitator(effect);
        for (int round = 0; round < kRounds; ++round)
        {
            effect.setCurrentProgramStateInformation(agitatedChunk.data(), (int) agitatedChunk.size());
            ASSERT_TRUE(waitForSteps(effect)) << "round " << round << ": the agitation step never ran";
            effect.setCurrentProgramStateInformation(stillChunk.data(), (int) stillChunk.size());
            // Agitation is off now: nothing writes any more, so the values can be read.
            const bool same = valuesOf(effect) == expectedValues
                              && std::memcmp(&effect.getProgram(0), expectedRecord.get(), sizeof(TolvaneProgram)) == 0;
            wrong += same ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0) << "restores that kept a value of the agitation, of " << kRounds;
}

TEST(TolvaneStateConcurrency, AProgramSelectedDuringAgitationStepsPlaysExactlyItsValues)
{
    AgitatedTolvane effect;
    agitateEverything(effect);
    effect.setCurrentProgram(1);
    stillValues(effect);
    // What selecting it gives when nothing else runs.
    effect.setCurrentProgram(0);
    effect.setCurrentProgram(1);
    const auto stillProgram = std::make_unique<TolvaneProgram>(effect.getProgram(1));
    const auto expectedValues = valuesOf(effect);

    int wrong = 0;
    {
        StepThread agitator(effect);
        for (int round = 0; round < kRounds; ++round)
        {
            effect.setCurrentProgram(0);
            ASSERT_TRUE(waitForSteps(effect)) << "round " << round << ": the agitation step never ran";
            effect.setCurrentProgram(1);
            const bool same = valuesOf(effect) == expectedValues
                              && std::memcmp(&effect.getProgram(1), stillProgram.get(), sizeof(TolvaneProgram)) == 0;
            wrong += same ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0) << "program selections that kept a value of the agitation, of " << kRounds;
}
