// What Lumeria's rows set on a channel: Gain and Pass/Reject at once; High and Low are held and
// reach the channel together at applyMovedEdges, once per move, channel by channel.

#include "LumeriaValues.h"
#include "dsp/LumeriaControls.h"

#include <gtest/gtest.h>

namespace lumeria_controls_test
{
/** The row of edge value v on a channel prepared with the lowest row (3..511). */
float rowOf(float v)
{
    return (float) LumeriaChannel::lowestRow + v * (float) (LumeriaChannel::highestRow - LumeriaChannel::lowestRow);
}

TEST(LumeriaControls, HighAndLowReachTheirChannelTogetherAtApplyMovedEdgesOnly)
{
    LumeriaChannel left, right;
    left.prepare(44100.0);
    right.prepare(44100.0);
    LumeriaControls<2> controls { 1.0f, { { LumeriaChannelControls(left), LumeriaChannelControls(right) } } };
    const float highBefore = left.getHighRowTarget(), lowBefore = left.getLowRowTarget();

    controls.setOnChannel<&LumeriaChannelControls::setHigh, 0>(0.8f);
    controls.setOnChannel<&LumeriaChannelControls::setLow, 0>(0.2f);
    EXPECT_EQ(left.getHighRowTarget(), highBefore);
    EXPECT_EQ(left.getLowRowTarget(), lowBefore);

    const float rightHigh = right.getHighRowTarget(), rightLow = right.getLowRowTarget();
    controls.applyMovedEdges();
    EXPECT_FLOAT_EQ(left.getHighRowTarget(), rowOf(0.8f));
    EXPECT_FLOAT_EQ(left.getLowRowTarget(), rowOf(0.2f));
    EXPECT_EQ(right.getHighRowTarget(), rightHigh); // nothing moved the right channel's edges
    EXPECT_EQ(right.getLowRowTarget(), rightLow);

    // Once per move: edges given to the channel since are kept by a call with nothing moved.
    left.setEdges(0.5f, 0.4f);
    controls.applyMovedEdges();
    EXPECT_FLOAT_EQ(left.getHighRowTarget(), rowOf(0.5f));
    EXPECT_FLOAT_EQ(left.getLowRowTarget(), rowOf(0.4f));
}

TEST(LumeriaControls, GainAndMixAreTakenAtOnce)
{
    LumeriaChannel channel;
    channel.prepare(44100.0);
    LumeriaControls<1> controls { 1.0f, { { LumeriaChannelControls(channel) } } };

    controls.setMix(0.25f);
    EXPECT_EQ(controls.mix, 0.25f);

    // The gain target shows through the smoothed gain after a block.
    controls.setOnChannel<&LumeriaChannelControls::setGain, 0>(0.9f);
    float samples[4096] {};
    channel.process(samples, samples, 4096);
    EXPECT_NEAR(channel.getSmoothedGain(), FloatToLmrGain(0.9f, nullptr), 1e-3f);
}
} // namespace lumeria_controls_test
