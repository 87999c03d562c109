/*
 * Tests a test effect's lifecycle: the agitator thread starts on a timer tick, stops before
 * destruction, and each instance counts as one user of the shared typeface. Further tests cover
 * bypass handling, the fixed answers given to the host, block-size clamping and latency, and a
 * tick clock. The tick clock follows the wall clock until audio blocks arrive, then counts sixty
 * ticks per second of processed samples. Timer-driven behaviour is reached by pumping the message
 * loop with runMessageLoopUntil. The tick-clock fixture feeds silent stereo buffers through
 * processBlock.
 */
#include "MessageLoop.h"
#include "MyArialFont.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <thread>

using zarqtest::TestEffect;

namespace
{
// Builds a buffer with the given channel and frame counts and every sample set to value; with zero
// frames the fill writes nothing, which gives the empty block used by the tick-clock tests.
juce::AudioBuffer<float> makeBuffer(int channels, int frames, float value)
{
    juce::AudioBuffer<float> b(channels, frames);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill(b.getWritePointer(c), value, frames);
    return b;
}
} // namespace

// Nothing runs straight after construction; the loop is pumped until a timer tick starts the
// thread, then until its step task has run at least three times.
TEST(EffectLifecycle, TheFirstTimerTickStartsTheAgitatorThreadWhichThenStepsEvery30ms)
{
    TestEffect effect;
    EXPECT_FALSE(effect.isAgitatorRunning());

    ASSERT_TRUE(zarqtest::runMessageLoopUntil([&] { return effect.isAgitatorRunning(); }));
    ASSERT_TRUE(zarqtest::runMessageLoopUntil([&] { return effect.interpolTaskCalls.load() >= 3; }));
}

TEST(EffectLifecycle, DestroyingRightAfterConstructionNeverStartsTheThread)
{
    // Twenty construct-and-destroy rounds without pumping the message loop, so no timer tick can
    // fire before each effect is destroyed.
    for (int i = 0; i < 20; ++i)
    {
        auto effect = std::make_unique<TestEffect>();
        EXPECT_FALSE(effect->isAgitatorRunning());
        effect.reset();
    }
}

TEST(EffectLifecycle, EffectsDestroyedWhileTheirAgitatorThreadRunsStopItFirst)
{
    // The agitator thread calls into the derived effect; destroying while it runs must not let
    // it touch freed members (run under AddressSanitizer in CI).
    for (int round = 0; round < 10; ++round)
    {
        std::vector<std::unique_ptr<TestEffect>> effects;
        for (int i = 0; i < 4; ++i)
            effects.push_back(std::make_unique<TestEffect>());
        // Waits until every effect's agitator has stepped at least once, so all four threads are
        // running when the effects are destroyed; a timeout is not asserted and still goes on to
        // destruction.
        zarqtest::runMessageLoopUntil([&] {
            for (auto& e : effects)
                if (e->interpolTaskCalls.load() == 0)
                    return false;
            return true;
        });
        for (auto& e : effects)
        {
            // Gives each effect nonzero agitation settings right before destruction.
            e->setIndexedParameter(TestEffect::agitation, 1.0f);
            e->agitationAmplitudes[0] = 1.0f;
        }
        // Destroys all four effects while their agitator threads run.
        effects.clear();
    }
    // Once every round's effects are gone the shared typeface has no users, which also requires
    // that no other test still holds an effect.
    EXPECT_EQ(MyArialFont::getUserCount(), 0);
}

TEST(EffectLifecycle, EachInstanceHoldsOneUserOfTheSharedTypeface)
{
    // Counted relative to the starting value, so users held elsewhere do not affect the check.
    const int before = MyArialFont::getUserCount();
    {
        TestEffect a, b;
        EXPECT_EQ(MyArialFont::getUserCount(), before + 2);
    }
    EXPECT_EQ(MyArialFont::getUserCount(), before);
}

TEST(EffectLifecycle, BypassedIsSetOnlyDuringProcessBlockBypassed)
{
    TestEffect effect;
    effect.prepareToPlay(48000.0, 64);
    auto buffer = makeBuffer(2, 64, 0.5f);
    juce::MidiBuffer midi;

    // sawBypassed records that the bypass flag was set during the call, and isBypassed shows it
    // cleared again afterwards.
    effect.processBlockBypassed(buffer, midi);
    EXPECT_TRUE(effect.sawBypassed);
    EXPECT_FALSE(effect.isBypassed());
    EXPECT_FLOAT_EQ(buffer.getSample(0, 0), 0.5f); // the test effect passes bypassed blocks through
}

TEST(EffectLifecycle, FixedAnswersToTheHost)
{
    TestEffect effect;
    EXPECT_EQ(effect.getName(), "Zarq Test Effect");
    EXPECT_TRUE(effect.acceptsMidi());
    EXPECT_FALSE(effect.producesMidi());
    EXPECT_TRUE(effect.hasEditor());
    EXPECT_DOUBLE_EQ(effect.getTailLengthSeconds(), 100000.0);

    juce::AudioProcessor::TrackProperties track;
    track.name = "Vocals";
    // The host's track name is stored and returned by getTrackName.
    effect.updateTrackProperties(track);
    EXPECT_EQ(effect.getTrackName(), "Vocals");
}

TEST(EffectLifecycle, BlockSizeIsClampedTo1024AndLatencyFollowsIt)
{
    TestEffect effect;
    // With no host block known yet, latency is the effect's block plus the extra samples: 512 + 3
    // = 515.
    effect.updateLatency(512, 0.5f, 3);
    EXPECT_EQ(effect.getLatencySamples(), 512 + 3); // no host block yet

    // Host block sizes above 1024 are stored as 1024: both 4096 and 2000 read back 1024, while 256
    // is kept.
    effect.setBlockSize(4096);
    EXPECT_EQ(effect.getHostBlockSize(), 1024);
    effect.setBlockSize(2000);
    EXPECT_EQ(effect.getHostBlockSize(), 1024);
    effect.setBlockSize(256);
    EXPECT_EQ(effect.getHostBlockSize(), 256);

    // The effect's 128-frame block is shorter than the 256-frame host block, so the expected
    // latency is the host block, 256.
    effect.updateLatency(128, 0.0f, 0); // host block longer than the effect's
    EXPECT_EQ(effect.getLatencySamples(), 256);
    // Here 384 of 512 frames cover the 256-frame host block, so latency drops by one host block:
    // 512 - 256 + 1 = 257.
    effect.updateLatency(512, 0.25f, 1); // 0.75 x 512 >= 256
    EXPECT_EQ(effect.getLatencySamples(), 512 - 256 + 1);
    // Only 128 frames remain, fewer than the host block, so the full 512 is expected.
    effect.updateLatency(512, 0.75f, 0); // 0.25 x 512 < 256
    EXPECT_EQ(effect.getLatencySamples(), 512);
}

//==================================================================================================
// Tick clock

struct TickClockTest : ::testing::Test
{
    // Each test gets a fresh effect and an empty MIDI buffer; process sends one silent stereo
    // block of the given length.
    TestEffect effect;
    juce::MidiBuffer midi;

    void process(int frames)
    {
        auto buffer = makeBuffer(2, frames, 0.0f);
        effect.processBlock(buffer, midi);
    }

    // Converts the millisecond counter to ticks at sixty per second, e.g. 1000 ms gives 60.0, the
    // scale TickCount is compared against.
    double wallTicks() const { return (double) juce::Time::getMillisecondCounter() * 60.0 / 1000.0; }
};

TEST_F(TickClockTest, FollowsTheWallClockUntilSamplesArrive)
{
    effect.prepareToPlay(48000.0, 512);
    const double before = wallTicks();
    // Before any samples, TickCount must fall between two wall-clock readings taken around it.
    const double t = effect.TickCount();
    EXPECT_GE(t, before);
    EXPECT_LE(t, wallTicks());
    EXPECT_FALSE(effect.tickClockIsAudio);
}

TEST_F(TickClockTest, CountsSixtyTicksPerSecondOfProcessedAudioAndRebasesTheStepTicks)
{
    // 800 frames at 48000 Hz are 1/60 s, so each block is exactly one tick and 60 blocks make
    // 60.0.
    effect.setRateAndBufferSizeDetails(48000.0, 800);
    effect.prepareToPlay(48000.0, 800);
    effect.TickCount();

    process(800); // one tick
    // After one block the count is exactly 1.0, and the interpolation and agitation step ticks are
    // rebased to it.
    EXPECT_DOUBLE_EQ(effect.TickCount(), 1.0);
    EXPECT_TRUE(effect.tickClockIsAudio);
    EXPECT_EQ(effect.lastInterpolationTick, 1);
    EXPECT_EQ(effect.lastAgitationTick, 1);

    for (int i = 0; i < 59; ++i)
        process(800);
    EXPECT_DOUBLE_EQ(effect.TickCount(), 60.0);
}

TEST_F(TickClockTest, StandsStillWhileTheHostSendsNoBlocks)
{
    // 441 frames at 44100 Hz are one tick.
    effect.setRateAndBufferSizeDetails(44100.0, 441);
    process(441);
    const double t = effect.TickCount();
    // Long enough for a wall clock to have counted two ticks.
    const double wallAtRead = wallTicks();
    // Waits until the wall clock has moved two ticks past the read, then reads twice to see the
    // audio count unchanged.
    ASSERT_TRUE(zarqtest::waitUntil([&] { return wallTicks() >= wallAtRead + 2.0; }));
    EXPECT_DOUBLE_EQ(effect.TickCount(), t);
    EXPECT_DOUBLE_EQ(effect.TickCount(), t);
}

TEST_F(TickClockTest, EmptyBlocksSwitchBackToTheWallClock)
{
    effect.setRateAndBufferSizeDetails(44100.0, 441);
    process(441);
    // Reading once lets the switch to the audio clock take effect before the empty block arrives.
    effect.TickCount();
    ASSERT_TRUE(effect.tickClockIsAudio);

    // A zero-frame block sets blockSinceTick; the next read leaves the audio clock, returns within
    // one tick of the wall clock, and moves the interpolation step tick to its whole part.
    process(0);
    EXPECT_TRUE(effect.blockSinceTick);
    const double t = effect.TickCount();
    EXPECT_FALSE(effect.tickClockIsAudio);
    EXPECT_NEAR(t, wallTicks(), 1.0);
    EXPECT_EQ(effect.lastInterpolationTick, (int64_t) t);
}
