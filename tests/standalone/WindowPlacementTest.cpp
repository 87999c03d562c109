#include "WindowPlacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, TheTitleBarAndMenuBarOfAWindowEndUpWhollyOnAScreen)
{
    // Two screens side by side, the left one with a 30-pixel panel at its top.
    juce::RectangleList<int> screens;
    screens.add({ 0, 30, 1280, 770 });
    screens.add({ 1280, 0, 1920, 1080 });
    constexpr int top = 44; // title bar and menu bar

    struct Case
    {
        const char* name;
        juce::Rectangle<int> frame;
        juce::Point<int> expected;
    };
    const Case cases[] = {
        { "on a screen stays", { 100, 200, 600, 400 }, { 100, 200 } },
        { "across both screens stays", { 1000, 300, 600, 400 }, { 1000, 300 } },
        { "its lower part below the screen stays", { 100, 700, 600, 400 }, { 100, 700 } },
        { "far right comes to the right screen's edge", { 100000, 500, 600, 400 }, { 3200 - 600, 500 } },
        { "far down comes up until its top shows", { 1500, 100000, 600, 400 }, { 1500, 1080 - top } },
        { "far left and up comes to the left screen's corner", { -100000, -100000, 600, 400 }, { 0, 30 } },
        { "under the panel comes below it", { 200, 10, 600, 400 }, { 200, 30 } },
        { "partly above the panel goes onto the screen it is mostly on", { 1200, 5, 300, 400 }, { 1280, 5 } },
        { "wider than its screen starts at its left edge", { 1300, 100, 2500, 400 }, { 1280, 100 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::keepTopOnScreen(c.frame, top, screens).toString(), c.expected.toString()) << c.name;
}
