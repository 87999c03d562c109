/*
 * Table-driven tests of two player helpers. numbersAfter<N> reads N numbers after a message
 * prefix, taking a comma as the decimal point, and gives nothing when a number is missing, not a
 * number, NaN or out of range. speedFromSlider maps a 0..1 slider linearly onto speeds -2..2,
 * speed = 4 × (slider − 0.5), and with shift snaps the speed's magnitude to the nearest whole
 * semitone, keeping its sign.
 */
#include "PlayerMessageValues.h"

#include <gtest/gtest.h>

#include <cmath>

using PlayerMessageValues::numbersAfter;
using PlayerMessageValues::speedFromSlider;

TEST(PlayerMessageNumbers, TheStripsMessagesAreReadAndMalformedOnesGiveNothing)
{
    struct Case
    {
        const char* message;
        const char* prefix;
        bool ok;
        double first, second;
    };
    // Exact comparisons are used: each expected value is written as the text that encodes it, so
    // parsing must give the same double.
    const Case cases[] = {
        { "Loop 1.5 3 ", "Loop ", true, 1.5, 3.0 },   // the view's form, trailing blank
        { "Loop 0 2.25", "Loop ", true, 0.0, 2.25 },
        { "Loop 1,5 3", "Loop ", true, 1.5, 3.0 },    // a comma locale's "%f"
        { "Loop 1.5", "Loop ", false, 0, 0 },         // one number missing
        { "Loop a b ", "Loop ", false, 0, 0 },
        { "Loop 1.5 nan", "Loop ", false, 0, 0 },
        { "Loop 1e999 2", "Loop ", false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        // The template argument is the count of numbers wanted; "Loop 1.5" holds only one of the
        // two and so gives nothing.
        const auto values = numbersAfter<2>(c.message, c.prefix);
        ASSERT_EQ(values.has_value(), c.ok) << c.message;
        if (c.ok)
        {
            EXPECT_EQ((*values)[0], c.first) << c.message;
            EXPECT_EQ((*values)[1], c.second) << c.message;
        }
    }

    struct One
    {
        const char* message;
        const char* prefix;
        bool ok;
        double value;
    };
    // These prefixes have no trailing blank and still read; a prefix with nothing after it, or a
    // word in place of the number, gives nothing, while a minus sign is taken.
    const One ones[] = {
        { "Gain 0.800000", "Gain", true, 0.8 }, { "Gain 0,800000", "Gain", true, 0.8 },
        { "Position 12.5", "Position", true, 12.5 }, { "Position", "Position", false, 0 },
        { "Gain loud", "Gain", false, 0 },       { "Position -3", "Position", true, -3.0 },
    };
    for (const auto& c : ones)
    {
        const auto values = numbersAfter<1>(c.message, c.prefix);
        ASSERT_EQ(values.has_value(), c.ok) << c.message;
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ((*values)[0], c.value) << c.message;
        }
    }
}

TEST(SpeedSlider, TheSliderMapsOntoMinusTwoToTwoAndShiftSnapsToSemitones)
{
    struct Case
    {
        float slider;
        bool shift;
        double expected;
    };
    // Worked numbers: 0.8 gives 4 × 0.3 = 1.2, which is 12 × log2(1.2) ≈ 3.16 semitones, rounding
    // to 3, so 2^(3/12) ≈ 1.189. 0.3 gives −0.8, or −3.86 semitones, rounding to −4.
    const Case cases[] = {
        { 0.75f, false, 1.0 },
        { 0.75f, true, 1.0 },                              // already on a semitone
        { 0.8f, false, 1.2 },
        { 0.8f, true, std::pow(2.0, 3.0 / 12.0) },         // 3.16 semitones
        { 0.5f, true, 0.0 },                               // standing still is not snapped
        { 0.3f, true, -std::pow(2.0, -4.0 / 12.0) },       // -0.8: -3.86 semitones, backwards
        { 0.0f, true, -2.0 },
        { 1.0f, false, 2.0 },
        { 0.5002f, true, 0.0008 },                         // within 0.001 of standing still
    };
    for (const auto& c : cases)
        EXPECT_NEAR(speedFromSlider(c.slider, c.shift), c.expected, 1e-5) << c.slider << (c.shift ? " shift" : "");
}
