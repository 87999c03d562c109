#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The painted ground that the effect panels share. */
namespace MyPanelBackground
{
/** The pictures of a panel's ground; the title goes into `titleBox`, centred and never enlarged. */
struct Pictures
{
    const juce::Image& familyLogo;
    const juce::Image& title;
    juce::Rectangle<int> titleBox;
    const juce::Image& makerLogo;
    const juce::Image& makerBadge;
};

/** Fills a `width` x `height` panel with its grey and paints the logos, the light boxes of the
    right-hand column and of the super-slider strip, and the line over the bottom buttons. */
void paint(juce::Graphics& g, int width, int height, const Pictures& pictures);

/** The frame's light face: `frame` less one pixel on every side (never a negative size). */
juce::Rectangle<int> face(juce::Rectangle<int> frame);
} // namespace MyPanelBackground
