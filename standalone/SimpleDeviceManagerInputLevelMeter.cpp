/*
 * Polls the device manager's input level 20 times a second while the meter is showing. It repaints
 * only when the level moves by more than 0.005, and paint draws the stored level through the
 * look-and-feel's level meter.
 */
#include "SimpleDeviceManagerInputLevelMeter.h"

SimpleDeviceManagerInputLevelMeter::SimpleDeviceManagerInputLevelMeter(juce::AudioDeviceManager& manager)
    : inputLevelGetter(manager.getInputLevelGetter())
{
    startTimerHz(20);
}

SimpleDeviceManagerInputLevelMeter::~SimpleDeviceManagerInputLevelMeter() = default;

void SimpleDeviceManagerInputLevelMeter::timerCallback()
{
    if (!isShowing())
    {
        // While hidden the level falls to 0, so a first non-silent reading after it shows again
        // will repaint.
        level = 0.0f;
        return;
    }
    const auto newLevel = (float) inputLevelGetter->getCurrentLevel();
    if (std::abs(level - newLevel) > 0.005f)
    {
        level = newLevel;
        repaint();
    }
}

void SimpleDeviceManagerInputLevelMeter::paint(juce::Graphics& g)
{
    // The cube root spreads quiet levels over more of the meter.
    getLookAndFeel().drawLevelMeter(g, getWidth(), getHeight(), (float) std::exp(std::log(level) / 3.0));
}
