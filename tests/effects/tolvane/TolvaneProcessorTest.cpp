// The Tolvane processor: buses, rates, the indexed-parameter operations and its signal path as the
// host drives it.

#include "MessageLoop.h"
#include "TickedTolvane.h"

#include "TolvaneParameters.h"

#include "engine/MyNumeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using zarqtest::TickedTolvane;
namespace P = TolvaneParam;

namespace
{
/** Transpose value of s semitones, from the Transpose curve. */
float transposeOf(double semitones)
{
    // Maps semitones to the normalised Transpose value. The two branches mirror each other around
    // 0.5, and 0 semitones gives exactly 0.5.
    const double k = 3.7564234259919753;
    return (float) (semitones >= 0.0 ? 0.5 + std::log((semitones + k) / k) / 4.0
                                     : 0.5 - std::log((k - semitones) / k) / 4.0);
}

juce::AudioProcessor::BusesLayout layoutOf(const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    // One input bus and one output bus, the shape the layout checks below expect.
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(in);
    layout.outputBuses.add(out);
    return layout;
}

/** Runs `blocks` blocks of a 440 Hz sine (amplitude 0.5) through the effect; returns the last block. */
juce::AudioBuffer<float> runSine(Tolvane& effect, int channels, int blocks, int blockSize, bool bypass = false,
                                 double rate = 44100.0)
{
    // The same buffer is refilled with input and then processed in place, so on return it holds
    // the output of the last block.
    juce::AudioBuffer<float> buffer(channels, blockSize);
    juce::MidiBuffer midi;
    // t counts samples across blocks, so the sine stays continuous from one block to the next.
    int64_t t = 0;
    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < blockSize; ++i, ++t)
            for (int c = 0; c < channels; ++c)
                buffer.setSample(c, i, 0.5f * (float) std::sin(2.0 * juce::MathConstants<double>::pi * 440.0 * (double) t / rate));
        if (bypass)
            effect.processBlockBypassed(buffer, midi);
        else
            effect.processBlock(buffer, midi);
    }
    return buffer;
}

double lastInputSample(int64_t t, double rate = 44100.0)
{
    // The input sample at absolute index t, used to compare against the output once the effect has
    // settled.
    return 0.5 * std::sin(2.0 * juce::MathConstants<double>::pi * 440.0 * (double) t / rate);
}

bool allFinite(const juce::AudioBuffer<float>& buffer)
{
    // Returns false at the first NaN or infinite sample on any channel.
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite(buffer.getSample(c, i)))
                return false;
    return true;
}
} // namespace

//==================================================================================================
// Buses and rates

TEST(TolvaneProcessor, AcceptsMonoAndStereoLayoutsButNotStereoIntoMono)
{
    TickedTolvane effect;
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto off = juce::AudioChannelSet::disabled();
    struct Case
    {
        juce::AudioChannelSet in, out;
        bool accepted;
    };
    // Accepted layouts are mono or stereo, with at least as many output channels as input
    // channels. Disabled buses, quad input and stereo into mono are refused.
    const Case cases[] = {
        { mono, mono, true },   { mono, stereo, true },   { stereo, stereo, true },
        { stereo, mono, false }, { off, stereo, false },  { stereo, off, false },
        { juce::AudioChannelSet::quadraphonic(), stereo, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(effect.checkBusesLayoutSupported(layoutOf(c.in, c.out)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();

    // A layout with no buses at all is refused.
    juce::AudioProcessor::BusesLayout missing;
    EXPECT_FALSE(effect.isBusesLayoutSupported(missing));
}

TEST(TolvaneProcessor, TheHostRateChoosesTheLineLengthAndTheConversionRate)
{
    struct Case
    {
        double rate;
        int64_t lineLength;
        float conversionRate;
    };
    // Rates below 22050 Hz convert at 44100 Hz. The line length doubles above 48000 Hz (262144 at
    // 96000 Hz) and again above 96000 Hz (524288).
    const Case cases[] = {
        { 8000.0, 131072, 44100.0f },  { 22000.0, 131072, 44100.0f }, { 22050.0, 131072, 22050.0f },
        { 44100.0, 131072, 44100.0f }, { 48000.0, 131072, 48000.0f },
        { 96000.0, 262144, 96000.0f }, { 96001.0, 524288, 96001.0f }, { 192000.0, 524288, 192000.0f },
    };
    for (const auto& c : cases)
    {
        TickedTolvane effect;
        effect.prepareToPlay(c.rate, 512);
        EXPECT_EQ(effect.getSignalPath().getLineLength(), c.lineLength) << c.rate;
        // The instance's own conversion unit, which its value texts use.
        EXPECT_EQ(effect.getValueContext().lineLength, c.lineLength) << c.rate;
        EXPECT_EQ(effect.getValueContext().sampleRate, c.conversionRate) << c.rate;
        // Smoothing keeps the host's own rate.
        EXPECT_EQ(effect.getSignalPath().getSampleRate(), c.rate);
    }
}

TEST(TolvaneProcessor, ReportsItsFixedAnswers)
{
    TickedTolvane effect;
    EXPECT_EQ(effect.getName(), "Zarq Tolvane Stereo");
    EXPECT_EQ(effect.getTailLengthSeconds(), 100000.0);
    EXPECT_TRUE(effect.acceptsMidi());
    EXPECT_FALSE(effect.producesMidi());
    EXPECT_TRUE(effect.hasEditor());
    // 51 parameters, so valid indices are 0..50. The preset size matches sizeof(TolvanePreset).
    EXPECT_EQ(effect.getParameters().size(), 51);
    EXPECT_EQ(effect.getPresetSize(), 1248);
    EXPECT_EQ(effect.getPresetTag(), "Tolvane");
}

//==================================================================================================
// Parameters

TEST(TolvaneProcessor, NamesAreExactAndOutsideIndicesAnswerNeutrally)
{
    TickedTolvane effect;
    // Names are compared exactly, including the double spaces.
    EXPECT_EQ(effect.getIndexedParameterName(P::gain1), "Gain  1");
    EXPECT_EQ(effect.getIndexedParameterName(P::gain2), "Gain  2");
    EXPECT_EQ(effect.getIndexedParameterName(P::rndFreqAgit), "Rnd  Freq Agit");
    EXPECT_EQ(effect.getIndexedParameterName(P::periodicFrequency), "Periodic: Frequency");

    // -1 and 51 lie just outside the parameter range. Both give empty texts, zero values, 1024
    // steps and a non-discrete answer.
    for (int i : { -1, 51 })
    {
        EXPECT_EQ(effect.getIndexedParameterName(i), "");
        EXPECT_EQ(effect.getIndexedParameterText(i), " ");
        EXPECT_EQ(effect.getIndexedParameter(i), 0.0f);
        EXPECT_EQ(effect.getIndexedDefaultValue(i), 0.0f);
        EXPECT_EQ(effect.getIndexedParameterNumSteps(i), 1024);
        EXPECT_FALSE(effect.getIndexedParameterDiscrete(i));
        effect.setIndexedParameter(i, 0.5f); // ignored
    }
}

TEST(TolvaneProcessor, TransposeAndDifferenceDriveBothTranspositions)
{
    struct Case
    {
        float t1, t2;     // set first
        int index;        // then this parameter
        float value;
        float expect1, expect2;
    };
    // Transpose is the mean of T1 and T2, and the difference is max(0, T1 - T2). For example, mean
    // 0.8 with a difference of 1 gives 1.3 and 0.3, and T1 is clamped to 1.
    const Case cases[] = {
        { 0.5f, 0.5f, P::transposeDifference, 1.0f, 1.0f, 0.0f },
        { 0.8f, 0.8f, P::transposeDifference, 1.0f, 1.0f, 0.3f },
        { 0.3f, 0.6f, P::transpose, 0.7f, 0.7f, 0.7f }, // T1 below T2: difference 0
        { 0.6f, 0.2f, P::transpose, 0.5f, 0.7f, 0.3f }, // the difference 0.4 is kept
    };
    for (const auto& c : cases)
    {
        TickedTolvane effect;
        effect.setIndexedParameter(P::transpose1, c.t1);
        effect.setIndexedParameter(P::transpose2, c.t2);
        EXPECT_NEAR(effect.getIndexedParameter(P::transpose), 0.5f * (c.t1 + c.t2), 1e-6f);
        EXPECT_NEAR(effect.getIndexedParameter(P::transposeDifference), std::max(0.0f, c.t1 - c.t2), 1e-6f);

        effect.setIndexedParameter(c.index, c.value);
        EXPECT_NEAR(effect.getIndexedParameter(P::transpose1), c.expect1, 1e-6f);
        EXPECT_NEAR(effect.getIndexedParameter(P::transpose2), c.expect2, 1e-6f);
        // The program record is updated along with the live values, using the same offset from
        // parameter 3.
        EXPECT_NEAR(effect.getProgram(0).parameters[P::transpose1 - 3], c.expect1, 1e-6f);
        EXPECT_NEAR(effect.getProgram(0).parameters[P::transpose2 - 3], c.expect2, 1e-6f);
    }
}

TEST(TolvaneProcessor, ValuesFromOutsideAreFiniteAndWithinZeroToOne)
{
    TickedTolvane effect;
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), -3.0f, 7.0f };
    // Each parameter in 1..50 receives NaN, both infinities and values far outside the range, and
    // must end up finite and within 0..1.
    for (int i = 1; i < P::count; ++i) // 0 recalls a preset; covered below
        for (float v : bad)
        {
            effect.setIndexedParameter(i, v);
            const float got = effect.getIndexedParameter(i);
            EXPECT_TRUE(std::isfinite(got)) << i;
            EXPECT_GE(got, 0.0f) << i;
            EXPECT_LE(got, 1.0f) << i;
        }
    // A preset value of 1.0 points at slot 15, and NaN falls back to slot 0.
    effect.setIndexedParameter(P::preset, 1.0f);
    EXPECT_EQ(effect.targetPreset, 15);
    effect.setIndexedParameter(P::preset, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(effect.targetPreset, 0);

    for (float v : effect.getProgram(0).parameters)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(TolvaneProcessor, ValueTextsFollowTheParameterFamilies)
{
    TickedTolvane effect;
    // The waveform value picks a named shape: 0.5 reads "triangle" and 0.9 reads "saw up".
    effect.setIndexedParameter(P::modulationWaveform, 0.5f);
    EXPECT_EQ(effect.getIndexedParameterText(P::modulationWaveform), "triangle");
    effect.setIndexedParameter(P::modulationWaveform, 0.9f);
    EXPECT_EQ(effect.getIndexedParameterText(P::modulationWaveform), "saw up");

    EXPECT_EQ(effect.getIndexedParameterText(P::pitchDetector), "off");
    effect.setIndexedParameter(P::pitchDetector, 0.2f);
    EXPECT_EQ(effect.getIndexedParameterText(P::pitchDetector), "on");
    EXPECT_EQ(effect.getIndexedParameterText(P::loadSpeed), "off");
    // Texts can be asked for an arbitrary value without setting it.
    EXPECT_EQ(effect.getIndexedParameterTextFromValue(P::loadSpeed, 0.5f, 64), "on");

    // T1 at +12 semitones and T2 at 0 make the difference read 12 semitones.
    effect.setIndexedParameter(P::transpose1, transposeOf(12.0));
    effect.setIndexedParameter(P::transpose2, 0.5f);
    EXPECT_EQ(effect.getIndexedParameterText(P::transposeDifference), "12.00");
    EXPECT_EQ(effect.getIndexedParameterText(P::transpose2), "  0.00");
    EXPECT_EQ(effect.getIndexedParameterText(P::gain1), "   0 dB");
    // The gain text reads 0 dB at its default and bottoms out at -96 dB at 0.
    EXPECT_EQ(effect.getIndexedParameterTextFromValue(P::gain1, 0.0f, 64), "-96 dB");
    EXPECT_EQ(effect.getIndexedParameterText(P::superSlider), " 1.00");
}

TEST(TolvaneProcessor, ATempoSyncedDelayShowsItsNoteValueAndIsSavedWithTheProgram)
{
    TickedTolvane effect;
    effect.prepareToPlay(44100.0, 512);
    effect.setIndexedParameter(P::delay1, 0.2f);
    const auto plain = effect.getIndexedParameterText(P::delay1);
    EXPECT_TRUE(plain.endsWith("ms"));

    // Turning sync on for delay1 is saved into program 0, and its text switches from milliseconds
    // to a note value.
    EXPECT_TRUE(effect.SetSyncMode(P::delay1, true));
    EXPECT_TRUE(effect.getProgram(0).syncControls[P::delay1].mode);
    EXPECT_NE(effect.getIndexedParameterText(P::delay1), plain);
    EXPECT_FALSE(effect.getIndexedParameterText(P::delay1).endsWith("ms"));

    // Not sync-able: refused, and the answer is still true.
    EXPECT_TRUE(effect.SetSyncMode(P::gain1, true));
    // Gain1 is not syncable, so its sync mode stays off.
    EXPECT_FALSE(effect.GetSyncMode(P::gain1));
}

TEST(TolvaneProcessor, TypedTextsGiveValuesAndTextsWithoutNumbersKeepTheValue)
{
    TickedTolvane effect;
    // ±24 semitones map to the ends of 0..1. Typed values beyond that are not clamped: "48" gives
    // more than 1.15.
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(P::transpose1, "24"), 1.0f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(P::transpose1, "-24"), 0.0f);
    EXPECT_NEAR(effect.getIndexedParameterValueFromText(P::transpose1, "48"), transposeOf(48.0), 1e-5f);
    EXPECT_GT(effect.getIndexedParameterValueFromText(P::transpose1, "48"), 1.15f);
    // "4" names the fourth slot, index 3, so the value is 3/15 = 0.2.
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(P::preset, "4"), 0.2f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(P::gain1, juce::String::fromUTF8("-\xe2\x88\x9e")), 0.0f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(P::periodicAmplitude, "25 %"), 0.25f);

    effect.setIndexedParameter(P::window, 0.3f);
    // Text with no number leaves the current value of 0.3 as it is.
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(P::window, "wide"), 0.3f);
    // The waveform reads its own names: "square" is item 1 of 0..4.
    EXPECT_EQ(effect.getIndexedParameterValueFromText(P::modulationWaveform, "square"), 0.25f);
    // An unknown name maps the waveform to item 0.
    EXPECT_EQ(effect.getIndexedParameterValueFromText(P::modulationWaveform, "wide"), 0.0f);
}

TEST(TolvaneProcessor, MidiKeysTransposeBySemitonesFromTheReference)
{
    TickedTolvane effect;
    // The transposition is the key minus the reference: 72 - 60 gives +12 semitones and 55 - 60
    // gives -5. Other parameters take key / 127.
    EXPECT_NEAR(effect.convertKeyBoardValue(P::transpose1, 72, 60), transposeOf(12.0), 1e-5f);
    EXPECT_NEAR(effect.convertKeyBoardValue(P::transpose2, 55, 60), transposeOf(-5.0), 1e-5f);
    EXPECT_FLOAT_EQ(effect.convertKeyBoardValue(P::feedback, 64, 60), 64.0f / 127.0f);
}

TEST(TolvaneProcessor, AgitationParametersReachTheEngine)
{
    TickedTolvane effect;
    effect.setIndexedParameter(P::agitation, 1.0f);
    EXPECT_TRUE(effect.agitationOn);
    EXPECT_EQ(effect.getIndexedParameterText(P::agitation), "on");
    effect.setIndexedParameter(P::agitation3Ampl, 0.4f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(P::agitation3Ampl), 0.4f);
    // Agitation 3's amplitude sits at index 1 of this array, so index 0 holds agitation 2.
    EXPECT_FLOAT_EQ(effect.getProgram(0).agitationAmplitudes234[1], 0.4f);
    effect.setIndexedParameter(P::feedbackAgit, 1.0f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(P::feedbackAgit), 1.0f);
    // Selector entries are indexed from transpose1Agit.
    EXPECT_FLOAT_EQ(effect.getProgram(0).selectors[P::feedbackAgit - P::transpose1Agit], 1.0f);
}

//==================================================================================================
// Processing

TEST(TolvaneProcessor, SilentVoicesLeaveTheDrySignal)
{
    for (int channels : { 1, 2 })
    {
        TickedTolvane effect;
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        ASSERT_TRUE(effect.setBusesLayout(layoutOf(set, set)));
        effect.prepareToPlay(44100.0, 512);
        // With both voice gains at 0, only the dry path reaches the output.
        effect.setIndexedParameter(P::gain1, 0.0f);
        effect.setIndexedParameter(P::gain2, 0.0f);

        const int blocks = 100; // the dry gain glides with a 2000-sample time constant
        const auto out = runSine(effect, channels, blocks, 512);
        // Absolute index of the last output sample, used to look up the matching input sample.
        const int64_t last = (int64_t) blocks * 512 - 1;
        for (int c = 0; c < channels; ++c)
            EXPECT_NEAR(out.getSample(c, 511), lastInputSample(last), 1e-3) << channels;
    }
}

TEST(TolvaneProcessor, WhileBypassedTheOutputConvergesToTheDryInput)
{
    TickedTolvane effect;
    effect.prepareToPlay(44100.0, 512);
    effect.setIndexedParameter(P::feedback, 0.8f);
    effect.setIndexedParameter(P::direct, 0.0f);
    effect.setIndexedParameter(P::transpose1, 0.8f);

    const int blocks = 100;
    const auto out = runSine(effect, 2, blocks, 512, true);
    // After the bypassed calls return, the processor's bypassed flag reads false.
    EXPECT_FALSE(effect.bypassed);
    const int64_t last = (int64_t) blocks * 512 - 1;
    EXPECT_NEAR(out.getSample(0, 511), lastInputSample(last), 1e-3);
    EXPECT_NEAR(out.getSample(1, 511), lastInputSample(last), 1e-3);
}

TEST(TolvaneProcessor, HeavySettingsKeepTheOutputFiniteInEveryLayout)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    // Each accepted layout is run with every heavy setting at its extreme, at 96 kHz.
    for (auto [in, out] : { std::pair { mono, mono }, std::pair { mono, stereo }, std::pair { stereo, stereo } })
    {
        TickedTolvane effect;
        ASSERT_TRUE(effect.setBusesLayout(layoutOf(in, out)));
        effect.prepareToPlay(96000.0, 1024);
        for (int i : { P::feedback, P::periodicAmplitude, P::randomAmplitude, P::pitchDetector, P::xfade })
            effect.setIndexedParameter(i, 1.0f);
        effect.setIndexedParameter(P::transposeDifference, 1.0f);
        effect.setIndexedParameter(P::window, 0.0f);
        effect.setIndexedParameter(P::periodicFrequency, 1.0f);

        const auto buffer = runSine(effect, out.size(), 200, 1024, false, 96000.0);
        EXPECT_TRUE(allFinite(buffer)) << in.getDescription() << " -> " << out.getDescription();
        // The output must also be non-zero, so a muted output would fail here.
        EXPECT_GT(buffer.getMagnitude(0, 1024), 0.0f);
    }
}

TEST(TolvaneProcessor, BlocksWithoutSamplesOrBeforePreparationDoNotFail)
{
    // No prepareToPlay call is made. A block with zero samples is processed first, then an impulse
    // in a 64-sample block.
    TickedTolvane effect;
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> empty(2, 0);
    effect.processBlock(empty, midi);

    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    buffer.setSample(0, 0, 1.0f);
    effect.processBlock(buffer, midi);
    EXPECT_TRUE(allFinite(buffer));
}

TEST(TolvaneProcessor, ANonFiniteInputSampleDoesNotPoisonTheLoop)
{
    TickedTolvane effect;
    effect.prepareToPlay(48000.0, 512);
    effect.setIndexedParameter(P::feedback, 1.0f);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer(2, 512);
    buffer.clear();
    // One NaN and one infinity are fed into a loop at full feedback.
    buffer.setSample(0, 10, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample(1, 20, std::numeric_limits<float>::infinity());
    effect.processBlock(buffer, midi);

    // Once the loop has run a few seconds, every sample is finite again.
    const auto out = runSine(effect, 2, 400, 512, false, 48000.0);
    EXPECT_TRUE(allFinite(out));
    EXPECT_GT(out.getMagnitude(0, 512), 0.0f);
}

TEST(TolvaneProcessor, HostsHearOfTheTransposePairWhenEitherSideOfItChanges)
{
    // Records the index of every parameter change reported to it, in the order they arrive.
    struct Heard : juce::AudioProcessorParameter::Listener
    {
        std::vector<int> indices;
        void parameterValueChanged(int index, float) override { indices.push_back(index); }
        void parameterGestureChanged(int, bool) override {}
    } heard;

    TickedTolvane effect;
    const auto& params = effect.getParameters();
    for (int i : { (int) P::transpose1, (int) P::transpose2, (int) P::transpose, (int) P::transposeDifference })
        params[i]->addListener(&heard);

    // As the host would: what changes with it is reported once the host's call has returned.
    params[P::transpose1]->setValue(0.8f);
    // Waits up to 5000 ms for the two linked reports. T1 at 0.8 against T2's default of 0.5 gives
    // a difference of 0.3.
    zarqtest::runMessageLoopUntil([&] { return heard.indices.size() >= 2; }, 5000);
    EXPECT_EQ(heard.indices, (std::vector<int> { P::transpose, P::transposeDifference }));
    EXPECT_NEAR(params[P::transposeDifference]->getValue(), 0.3f, 1e-6f);

    heard.indices.clear();
    // A difference of 0 sets both transpositions to their shared mean, so both report a change.
    params[P::transposeDifference]->setValue(0.0f);
    zarqtest::runMessageLoopUntil([&] { return heard.indices.size() >= 2; }, 5000);
    EXPECT_EQ(heard.indices, (std::vector<int> { P::transpose1, P::transpose2 }));
    EXPECT_FLOAT_EQ(params[P::transpose1]->getValue(), params[P::transpose2]->getValue());

    // The listener lives on the stack, so it is detached before it goes out of scope.
    for (int i : { (int) P::transpose1, (int) P::transpose2, (int) P::transpose, (int) P::transposeDifference })
        params[i]->removeListener(&heard);
}
