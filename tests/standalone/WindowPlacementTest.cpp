/*
 * Checks WindowPlacement::keepOnScreen against two screens of different height, comparing each
 * frame's returned top-left with the expected one. A frame wholly on the screens stays put, and
 * one outside is pulled to the nearest edge or corner. A frame straddling uncovered space goes
 * onto the screen holding most of it, and one larger than its screen starts at that screen's
 * top-left.
 */
#include "WindowPlacement.h"

#include <gtest/gtest.h>

#include <limits>

TEST(WindowPlacement, AWindowEndsUpWhollyOnAScreenOrWithItsTopLeftThereWhenLarger)
{
    // Two screens side by side, the left one with a 30-pixel panel at its top and shorter.
    juce::RectangleList<int> screens;
    // The left screen spans x 0 .. 1280 and y 30 .. 800; the right one spans x 1280 .. 3200 and y
    // 0 .. 1080.
    screens.add({ 0, 30, 1280, 770 });
    screens.add({ 1280, 0, 1920, 1080 });
    // Positions for the case at the ends of the integers, where x plus width passes the int range.
    constexpr int anyMax = std::numeric_limits<int>::max(), anyMin = std::numeric_limits<int>::min();

    struct Case
    {
        const char* name;
        juce::Rectangle<int> frame;
        juce::Point<int> expected;
    };
    // For example, the frame at y 700, 400 tall, ends at 1100, below the left screen's bottom at
    // 800, so it moves up to 800 - 400 = 400.
    const Case cases[] = {
        { "on a screen stays", { 100, 200, 600, 400 }, { 100, 200 } },
        { "across both screens stays", { 1000, 300, 600, 400 }, { 1000, 300 } },
        { "its lower part below the screen comes up until its bottom shows", { 100, 700, 600, 400 }, { 100, 400 } },
        { "far right comes to the right screen's edge", { 100000, 500, 600, 400 }, { 3200 - 600, 500 } },
        { "far down comes up to the screen's bottom", { 1500, 100000, 600, 400 }, { 1500, 1080 - 400 } },
        { "far up comes down to the screen's top", { 1500, -100000, 600, 400 }, { 1500, 0 } },
        { "far left comes to the left screen's edge", { -100000, 300, 600, 400 }, { 0, 300 } },
        { "far left and up comes to the left screen's corner", { -100000, -100000, 600, 400 }, { 0, 30 } },
        { "far right and down comes to the right screen's corner", { 100000, 100000, 600, 400 }, { 3200 - 600, 1080 - 400 } },
        { "far left and down comes to the left screen's lower corner", { -100000, 100000, 600, 400 }, { 0, 800 - 400 } },
        { "at the ends of the integers comes to the nearest corner", { anyMax, anyMin, 600, 400 }, { 3200 - 600, 0 } },
        { "under the panel comes below it", { 200, 10, 600, 400 }, { 200, 30 } },
        { "partly above the panel goes onto the screen it is mostly on", { 1200, 5, 300, 400 }, { 1280, 5 } },
        { "across both screens and below the shorter goes onto the screen it is mostly on", { 1000, 500, 600, 400 },
          { 1280, 500 } },
        { "wider than its screen starts at its left edge", { 1300, 100, 2500, 400 }, { 1280, 100 } },
        { "taller than its screen starts at its top edge", { 100, 300, 600, 900 }, { 100, 30 } },
        { "larger than its screen both ways starts at its corner", { 1300, 200, 2500, 1200 }, { 1280, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::keepOnScreen(c.frame, screens).toString(), c.expected.toString()) << c.name;
}
