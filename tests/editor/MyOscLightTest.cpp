// The OSC activity light: lit by the effect's flag, cleared flag, switched off later, and a
// switch-off that finds its button gone does nothing.

#include "MessageLoop.h"
#include "TestPanel.h"

#include "MyHighlightColours.h"
#include "MyJuceSimpleTextButton.h"
#include "MyOscLight.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zarqtest;

TEST(MyOscLight, TheFlagLightsTheButtonRedOnceAndTheLightGoesOffLater)
{
    EditorTestEffect effect;
    MyJuceSimpleTextButton button("OSC");

    MyOscLight::showActivity(effect, button);
    // showActivity reads the effect's flag, and with the flag clear the button keeps its initial
    // transparent black highlight.
    EXPECT_EQ(button.highlightColour, juce::Colours::transparentBlack) << "no flag, no light";

    effect.setHighlightOSC(true);
    MyOscLight::showActivity(effect, button);
    EXPECT_EQ(button.highlightColour, juce::Colours::red);
    // Showing the light consumes the flag: showActivity clears it, so each flag set by the effect
    // lights the button once.
    EXPECT_FALSE(effect.isHighlightOSC());

    // The switch-off comes later through the message loop. The wait allows
    // MyOscLight::milliseconds plus 3000 ms of slack before it fails.
    EXPECT_TRUE(runMessageLoopUntil([&] { return button.highlightColour == juce::Colours::transparentBlack; },
                                    MyOscLight::milliseconds + 3000));
}

TEST(MyOscLight, ASwitchOffAfterTheButtonIsGoneDoesNothing)
{
    EditorTestEffect effect;
    auto button = std::make_unique<MyJuceSimpleTextButton>("OSC");
    effect.setHighlightOSC(true);
    MyOscLight::showActivity(effect, *button);
    // The button is destroyed while its switch-off is still pending. That pending switch-off must
    // find it gone and do nothing.
    button.reset();

    // A second light started afterwards goes off after the first one's time has passed.
    MyJuceSimpleTextButton later("OSC");
    effect.setHighlightOSC(true);
    MyOscLight::showActivity(effect, later);
    // The later button goes dark within the same window, so the first light's orphaned switch-off
    // did not disturb the second one.
    EXPECT_TRUE(runMessageLoopUntil([&] { return later.highlightColour == juce::Colours::transparentBlack; },
                                    MyOscLight::milliseconds + 3000));
}

TEST(MyHighlightColours, AHostsSuggestedColourMapsOntoTheKitsFourIndices)
{
    struct Case
    {
        juce::Colour host;
        short index;
    };
    const Case cases[] = {
        { juce::Colours::red, 0 },   { juce::Colours::blue, 1 },   { juce::Colours::green, 2 },
        { juce::Colours::yellow, 3 }, { juce::Colours::orange, 0 }, { juce::Colours::cornflowerblue, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyHighlightColours::indexOfHostColour(c.host), c.index) << c.host.toString();
}
