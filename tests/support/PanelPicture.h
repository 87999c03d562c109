#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace zarqtest
{
/** A size a panel's render test draws at, and the PNG it keeps that picture in. */
struct PanelPictureCase
{
    int width, height;
    const char* file;
};

/** True when a pixel of row `y` in [x0, x1) is brighter than 0.8: light text such as a panel's
    title drawn across that row. */
bool brightPixelInRow(const juce::Image& image, int y, int x0, int x1);

/** Writes `image` as PNG `fileName` next to the test binary, for a person to look at; a failure
    that says what went wrong when the file cannot be written. */
::testing::AssertionResult keepPictureBesideTheTests(const juce::Image& image, const char* fileName);
} // namespace zarqtest
