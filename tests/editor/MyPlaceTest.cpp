// The layout formulas of the panels' widget tables: a length of the panel's width and height, its
// integer halves and its rounded shares, evaluated at any size.

#include "MyPlace.h"

#include <gtest/gtest.h>

#include <vector>

using namespace MyLayout;

TEST(MyLength, FormulasOfTheWidthAndHeightGiveTheirValueAtEverySize)
{
    struct Case
    {
        const char* formula;
        MyLength length;
        int width, height, expected;
    };
    const std::vector<Case> cases = {
        { "351", 351, 580, 380, 351 },
        { "W - 351", W - 351, 580, 380, 229 },
        { "W - 351 enlarged", W - 351, 870, 570, 519 },
        { "H - 96", H - 96, 580, 380, 284 },
        { "W / 2 - 125 (odd width: the integer half)", W / 2 - 125, 581, 380, 165 },
        { "H / 2 + 3", H / 2 + 3, 580, 381, 193 },
        { "2 * W - H - 1", 2 * W - H - 1, 100, 50, 149 },
        // (380 - 96) x 0.2852 = 80.9968
        { "scaled(H - 96, 0.2852f) + 14", scaled(H - 96, 0.2852f) + 14, 580, 380, 95 },
        // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4.
        { "scaled(H - 95, 0.5f) at 100", scaled(H - 95, 0.5f), 580, 100, 2 },
        { "scaled(H - 93, 0.5f) at 100", scaled(H - 93, 0.5f), 580, 100, 4 },
        // Twice the rounded share, not the rounded double: round(492 x 0.3333) = 164.
        { "2 * scaled(W - 88, 0.3333f) - 52", 2 * scaled(W - 88, 0.3333f) - 52, 580, 377, 276 },
        // Two different shares: 164 + round(492 x 0.6667) = 164 + 328.
        { "scaled(W - 88, 0.6667f) + scaled(W - 88, 0.3333f) - 14",
          scaled(W - 88, 0.6667f) + scaled(W - 88, 0.3333f) - 14, 580, 377, 478 },
        // The same share twice adds up: 2 x 164.
        { "scaled(W - 88, 0.3333f) + scaled(W - 88, 0.3333f)", scaled(W - 88, 0.3333f) + scaled(W - 88, 0.3333f), 580,
          377, 328 },
        { "W - scaled(W - 88, 0.3333f) - 86", W - scaled(W - 88, 0.3333f) - 86, 580, 377, 330 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.length.at(c.width, c.height), c.expected) << c.formula << " at " << c.width << " x " << c.height;
}

TEST(MyPlace, APlaceIsItsFourLengthsAtThePanelsSize)
{
    const MyPlace place{ W - 294, scaled(H - 96, 0.0422f) + 1, 73, H - 96 };
    // (380 - 96) x 0.0422 = 11.98 and (570 - 96) x 0.0422 = 20.00
    EXPECT_EQ(place.at(580, 380), juce::Rectangle<int>(286, 13, 73, 284));
    EXPECT_EQ(place.at(870, 570), juce::Rectangle<int>(576, 21, 73, 474));
}
