// Lumeria mono's signal path as the processor runs it: the one channel with the parameters' edges,
// gain, mode and mix, where a band passes and where it is rejected, the block a mode change is
// heard from, the rows' start, bypass and non-finite input.

#include "TickedLumeriaMono.h"

#include "LumeriaValues.h"

#include "engine/MyValueFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace zarqtest;
using namespace LumeriaMonoParam;

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double rate = 44100.0;
constexpr int block = 256;

std::vector<float> sine(double hz, int frames, int offset = 0)
{
    std::vector<float> s((size_t) frames);
    for (int i = 0; i < frames; ++i)
        s[(size_t) i] = (float) (0.5 * std::sin(2.0 * pi * hz * (i + offset) / rate));
    return s;
}

/** Runs `frames` of `input` through `l` in blocks; answers the output. */
std::vector<float> run(LumeriaMono& l, const std::vector<float>& input)
{
    std::vector<float> out;
    juce::MidiBuffer midi;
    for (size_t at = 0; at < input.size(); at += block)
    {
        const int n = (int) std::min<size_t>(block, input.size() - at);
        juce::AudioBuffer<float> buffer(1, n);
        buffer.copyFrom(0, 0, input.data() + at, n);
        l.processBlock(buffer, midi);
        out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + n);
    }
    return out;
}

double rmsOf(const std::vector<float>& s, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < s.size(); ++i)
        sum += (double) s[i] * s[i];
    return std::sqrt(sum / (double) (s.size() - from));
}

/** A prepared instance with the band 1000..4000 Hz at 0 dB, mix 1, in `rejecting` mode. */
void setBand(TickedLumeriaMono& l, bool rejecting)
{
    l.prepare(rate, block);
    l.setIndexedParameter(high, 1.0f);
    l.setIndexedParameter(low, l.frequency("1000"));
    l.setIndexedParameter(high, l.frequency("4000"));
    l.setIndexedParameter(reject, rejecting ? 1.0f : 0.0f);
    l.setIndexedParameter(gain, l.getIndexedParameterValueFromText(gain, "0"));
}
} // namespace

TEST(LumeriaMonoSignal, TheBandPassesOrIsRejectedAsItsModeSays)
{
    // 2 s, the first second letting the rows and gain glide in: the elliptic cascades pass their
    // band within about 1.5 dB (the ripple and the one-pole chain at a quarter of the top row) and
    // stop a tone a decade outside it by more than 40 dB.
    struct Case
    {
        bool rejecting;
        double hz;
        bool passes;
    };
    const Case cases[] = { { false, 2000.0, true }, { false, 100.0, false }, { false, 16000.0, false },
                           { true, 2000.0, false }, { true, 100.0, true },   { true, 16000.0, true } };
    for (const auto& c : cases)
    {
        TickedLumeriaMono l;
        setBand(l, c.rejecting);
        const auto in = sine(c.hz, 2 * (int) rate);
        const double ratio = rmsOf(run(l, in), (size_t) rate) / rmsOf(in, (size_t) rate);
        const double dB = 20.0 * std::log10(ratio + 1e-12);
        if (c.passes)
            EXPECT_NEAR(dB, 0.0, 2.0) << (c.rejecting ? "reject " : "pass ") << c.hz;
        else
            EXPECT_LT(dB, -40.0) << (c.rejecting ? "reject " : "pass ") << c.hz;
    }
}

TEST(LumeriaMonoSignal, TheProcessorRunsItsOneChannelWithTheParametersValues)
{
    // The channel a program's values reach: both rows start at 100, the mix at once at the
    // program's 1, the gain and edges as set.
    TickedLumeriaMono l;
    setBand(l, true);
    l.setIndexedParameter(gain, 0.7f);

    LumeriaChannel expected { LumeriaChannel::StartRows { 100.0f, 100.0f } };
    expected.prepare(rate);
    expected.setMixNow(FloatToLinear(1.0f, nullptr));
    expected.setMix(1.0f);
    expected.setGain(FloatToLmrGain(0.7f, nullptr));
    expected.setEdges(l.getIndexedParameter(high), l.getIndexedParameter(low));
    expected.setReject(true);

    const auto in = sine(3000.0, 4 * block);
    auto want = in;
    expected.process(want.data(), want.data(), (int) want.size());
    const auto got = run(l, in);
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << i;
}

TEST(LumeriaMonoSignal, AModeChangeIsHeardFromTheNextBlockOn)
{
    TickedLumeriaMono switched, kept;
    setBand(switched, false);
    setBand(kept, false);
    const auto first = sine(2000.0, block);
    const auto second = sine(2000.0, block, block);
    run(switched, first);
    run(kept, first);

    // Written between blocks (as a write during a block is taken at the next one): the whole next
    // block is in the new mode, from its first sample.
    switched.setIndexedParameter(reject, 1.0f);
    const auto a = run(switched, second);
    const auto b = run(kept, second);
    EXPECT_NE(a.front(), b.front());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    EXPECT_EQ(differing, a.size());
}

TEST(LumeriaMonoSignal, AfterConstructionBothRowsGlideFrom100)
{
    TickedLumeriaMono l;
    l.prepare(rate, block);
    EXPECT_EQ(l.getChannel().getSmoothedLowPassRow(), 100.0f);
    EXPECT_EQ(l.getChannel().getSmoothedHighPassRow(), 100.0f);
    EXPECT_EQ(l.getChannel().getSmoothedGain(), 0.0f);
    run(l, sine(1000.0, block));
    // Pass mode: the low-pass row glides up toward High's row, the high-pass row toward Low's.
    const float highRow = l.getChannel().getHighRowTarget(), lowRow = l.getChannel().getLowRowTarget();
    ASSERT_GT(highRow, 100.0f);
    ASSERT_GT(lowRow, 100.0f);
    EXPECT_GT(l.getChannel().getSmoothedLowPassRow(), 100.0f);
    EXPECT_LT(l.getChannel().getSmoothedLowPassRow(), highRow);
    EXPECT_GT(l.getChannel().getSmoothedHighPassRow(), 100.0f);
    EXPECT_LT(l.getChannel().getSmoothedHighPassRow(), lowRow);
    EXPECT_GT(l.getChannel().getSmoothedGain(), 0.0f);
}

TEST(LumeriaMonoSignal, BypassGlidesToTheDryInputAndNonFiniteInputIsSilenced)
{
    TickedLumeriaMono l;
    setBand(l, false);
    l.bypassed = true;
    const auto in = sine(100.0, 4 * (int) rate);
    const auto out = run(l, in);
    // The smoothed mix (0.0005 a sample) has gone to 0 long before the last block.
    for (size_t i = out.size() - block; i < out.size(); ++i)
        ASSERT_NEAR(out[i], in[i], 1e-4f) << i;

    l.bypassed = false;
    auto hostile = sine(2000.0, block);
    hostile[10] = std::numeric_limits<float>::quiet_NaN();
    hostile[20] = std::numeric_limits<float>::infinity();
    run(l, hostile);
    for (float v : run(l, sine(2000.0, 4 * block)))
        ASSERT_TRUE(std::isfinite(v));
}
