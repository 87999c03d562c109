#pragma once

#include <juce_graphics/juce_graphics.h>

/** The player strip's pictures, compiled into the program. */
namespace ComponentPlayerImages
{
juce::Image begin();
juce::Image beginDown();
juce::Image startNormal();
juce::Image startDown();
juce::Image loopNormal();
juce::Image loopDown();
juce::Image recordNormal();
juce::Image recordDown();
/** The level meters' full-scale picture. */
juce::Image vuMeter();
} // namespace ComponentPlayerImages
