/*
 * Lays out two radio pairs at fixed positions and reports each choice as a bool read from the
 * default button's tick alone.
 */
#include "ResamplingOptionsComponent.h"

namespace
{
// Distinct group ids keep a tick in the rate pair from unticking the quality pair, and the
// reverse.
constexpr int rateGroupId = 1236;
constexpr int qualityGroupId = 5679;

void setUpToggle(juce::Component& page, juce::ToggleButton& b, const char* text, juce::Rectangle<int> bounds,
                 int radioGroup, const char* tooltip)
{
    b.setButtonText(text);
    b.setBounds(bounds);
    b.setRadioGroupId(radioGroup);
    if (tooltip != nullptr)
        b.setTooltip(tooltip);
    page.addAndMakeVisible(b);
}
} // namespace

ResamplingOptionsComponent::ResamplingOptionsComponent(juce::Component*)
    : juce::Component("ResamplingOptionsComponent")
{
    rateGroup.setText("Sample Rate");
    rateGroup.setBounds(60, 20, 330, 70);
    addAndMakeVisible(rateGroup);
    setUpToggle(*this, fromFileButton, "From input file", { 70, 40, 300, 22 }, rateGroupId,
                "try to use the sample rate of the input file");
    setUpToggle(*this, fromSoundCardButton, "From sound card", { 70, 62, 300, 22 }, rateGroupId,
                "use the sample rate of the sound card and resample the input file");

    qualityGroup.setText("Resample quality");
    qualityGroup.setBounds(60, 120, 330, 70);
    addAndMakeVisible(qualityGroup);
    setUpToggle(*this, normalButton, "Normal", { 70, 140, 180, 22 }, qualityGroupId, nullptr);
    setUpToggle(*this, highButton, "High", { 70, 162, 180, 22 }, qualityGroupId, nullptr);

    // Defaults are "From input file" and "Normal", ticked without notification, so both getters
    // return false until something else is ticked.
    fromFileButton.setToggleState(true, juce::dontSendNotification);
    normalButton.setToggleState(true, juce::dontSendNotification);
}

bool ResamplingOptionsComponent::getSrMode() const
{
    // Only the default button is read: whenever it is unticked the result is true.
    return !fromFileButton.getToggleState();
}

bool ResamplingOptionsComponent::getQuality() const
{
    return !normalButton.getToggleState();
}
