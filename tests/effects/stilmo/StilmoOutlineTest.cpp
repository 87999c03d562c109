// The envelope's outline per pixel column: how high and low each column reaches for a given
// wave, and that the columns together hold the outline's area.

#include "StilmoOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
/** The outline of `points` across `width` x `height`. */
std::vector<StilmoOutline::Column> outlineOf(const std::vector<float>& points, int width, int height)
{
    StilmoOutline outline;
    outline.measure(points.data(), (int) points.size(), width, height);
    return outline.columns();
}
} // namespace

TEST(StilmoOutline, ALevelWaveSpansItsHeightInEveryColumnRaisedToMeetTheTop)
{
    // Point tops at h (1 - v) / 2, bottoms at h (1 + v) / 2 + 1, all raised by the highest top
    // or 0.5, whichever is higher up.
    struct Case
    {
        float level;
        float top, bottom;
    };
    const Case cases[] = {
        { 0.0f, 49.5f, 50.5f },   // silence: one pixel row's height across the middle
        { 0.5f, 24.5f, 75.5f },   // 25 .. 76, raised by 0.5
        { 1.0f, 0.0f, 101.0f },   // full scale: the top at 0 already, nothing raised
        { 1.5f, 0.0f, 101.0f },   // beyond full scale: held to the view
    };
    for (const auto& c : cases)
    {
        const auto columns = outlineOf(std::vector<float>(1024, c.level), 200, 100);
        ASSERT_EQ(columns.size(), 200u) << c.level;
        for (const auto& column : { columns.front(), columns[123], columns.back() })
        {
            EXPECT_FLOAT_EQ(column.top, c.top) << c.level;
            EXPECT_FLOAT_EQ(column.lowestTop, c.top) << c.level;
            EXPECT_FLOAT_EQ(column.meanTop, c.top) << c.level;
            EXPECT_FLOAT_EQ(column.bottom, c.bottom) << c.level;
            EXPECT_FLOAT_EQ(column.highestBottom, c.bottom) << c.level;
        }
    }
}

TEST(StilmoOutline, APeakReachesItsHeightOnlyInTheColumnsItsPointFallsIn)
{
    // Point i stands at x = i * W / 1023. A lone full-scale point among silent ones rises to the
    // top (y = 0) in the columns around its x and nowhere else; at one point per pixel it stands
    // on the edge between two columns, at fewer it falls inside one.
    struct Case
    {
        int width, point;
        /** The columns whose top rises above y = 25, halfway from silence to the peak. */
        std::vector<int> reaching;
        int peakColumn;
    };
    const Case cases[] = {
        { 1023, 500, { 499, 500 }, 500 }, // x = 500: the edge of columns 499 and 500
        { 200, 500, { 97 }, 97 },         // x = 97.75, its neighbours in the same column
        { 200, 1, { 0 }, 0 },             // x = 0.2
        { 200, 1023, { 199 }, 199 },      // x = 200: the newest point, at the right edge
        // x = 1504.40, its neighbours at 1501.47 and 1507.33: the slopes pass y = 25 at 1502.93
        // and 1505.87.
        { 3000, 513, { 1502, 1503, 1504, 1505 }, 1504 },
    };
    for (const auto& c : cases)
    {
        std::vector<float> points(1024, 0.0f);
        points[(size_t) c.point] = 1.0f;
        const auto columns = outlineOf(points, c.width, 100);
        std::vector<int> reaching;
        for (int x = 0; x < c.width; ++x)
            if (columns[(size_t) x].top < 25.0f)
                reaching.push_back(x);
        EXPECT_EQ(reaching, c.reaching) << c.width << " wide, point " << c.point;
        const auto& peak = columns[(size_t) c.peakColumn];
        EXPECT_FLOAT_EQ(peak.top, 0.0f) << c.width << " wide, point " << c.point;
        EXPECT_FLOAT_EQ(peak.bottom, 101.0f) << c.width << " wide, point " << c.point;
    }
}

TEST(StilmoOutline, TheColumnsHoldTheOutlinesArea)
{
    // The area between the outline's edges: trapezoids between neighbouring points, W / 1023 apart;
    // each column's mean edges give its share.
    juce::Random random(3);
    std::vector<float> points(1024);
    for (auto& p : points)
        p = random.nextFloat();
    const int height = 120;
    double area = 0.0;
    const auto span = [&](size_t i) {
        const float h = (float) height;
        return (std::min(h, h * (points[i] + 1.0f) * 0.5f) + 1.0f) - std::max(0.0f, h * (1.0f - points[i]) * 0.5f);
    };
    for (size_t i = 0; i + 1 < points.size(); ++i)
        area += 0.5 * (span(i) + span(i + 1));

    for (int width : { 97, 474, 1023, 2500 })
    {
        const auto columns = outlineOf(points, width, height);
        double held = 0.0;
        for (const auto& column : columns)
        {
            held += column.meanBottom - column.meanTop;
            EXPECT_LE(column.top, column.meanTop);
            EXPECT_LE(column.meanTop, column.lowestTop);
            EXPECT_LE(column.highestBottom, column.meanBottom);
            EXPECT_LE(column.meanBottom, column.bottom);
        }
        EXPECT_NEAR(held, area * width / 1023.0, 1e-3 * held) << width << " wide";
    }
}

TEST(StilmoOutline, FewerThanTwoPointsOrNoWidthGiveNoColumns)
{
    EXPECT_TRUE(outlineOf({}, 200, 100).empty());
    EXPECT_TRUE(outlineOf({ 0.5f }, 200, 100).empty());
    EXPECT_TRUE(outlineOf(std::vector<float>(1024, 0.5f), 0, 100).empty());
    EXPECT_EQ(outlineOf({ 0.5f, 0.5f }, 7, 100).size(), 7u);
}
