#include "ComponentPlayerImages.h"

namespace
{
// Stand-ins until the player pictures are generated: a plain square each.
juce::Image placeholder(juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, 16, 16, true);
    juce::Graphics g(image);
    g.fillAll(colour);
    return image;
}
} // namespace

namespace ComponentPlayerImages
{
juce::Image begin() { return placeholder(juce::Colours::grey); }
juce::Image beginDown() { return placeholder(juce::Colours::darkgrey); }
juce::Image startNormal() { return placeholder(juce::Colours::grey); }
juce::Image startDown() { return placeholder(juce::Colours::darkgrey); }
juce::Image loopNormal() { return placeholder(juce::Colours::grey); }
juce::Image loopDown() { return placeholder(juce::Colours::darkgrey); }
juce::Image recordNormal() { return placeholder(juce::Colours::grey); }
juce::Image recordDown() { return placeholder(juce::Colours::darkgrey); }
juce::Image vuMeter() { return placeholder(juce::Colours::green); }
} // namespace ComponentPlayerImages
