/*
 * Turns the strip's user input into outgoing messages: the button, slider, label, change and drop
 * callbacks each send an action message or a listener call, telling their sources apart by
 * address. Nothing here keeps player state; the window answers through the strip's update methods.
 */
#include "ComponentPlayer.h"

namespace
{
juce::String onOff(const char* stem, bool on)
{
    return juce::String(stem) + (on ? "On" : "Off");
}
} // namespace

void ComponentPlayer::buttonClicked(juce::Button* b)
{
    const bool on = b->getToggleState();
    if (b == &beginButton)
    {
        if (!on)
            sendActionMessage("Begin");
    }
    else if (b == &startButton)
    {
        // Holding Command while starting or pausing appends "&Record", so a start sends
        // "Start&Record".
        const bool record = juce::ModifierKeys::getCurrentModifiers().isCommandDown();
        sendActionMessage(juce::String(on ? "Start" : "Pause") + (record ? "&Record" : ""));
    }
    else if (b == &loopButton)
        sendActionMessage(onOff("Loop", on));
    else if (b == &recordButton)
        sendActionMessage(onOff("Record", on));
    else if (b == &bypassButton)
        sendActionMessage(onOff("ByPass", on));
    else if (b == &syncButton)
        sendActionMessage(onOff("Sync", on));
}

void ComponentPlayer::sliderValueChanged(juce::Slider* s)
{
    if (s == &gainSlider)
        // "Gain %f" of the single-precision value, independent of the locale's decimal mark.
        sendActionMessage("Gain " + juce::String((double) (float) gainSlider.getValue(), 6));
    else if (s == &speedSlider)
        sendNewVariableSpeed((float) speedSlider.getValue());
}

void ComponentPlayer::labelTextChanged(juce::Label* label)
{
    if (label != &speedField)
        return;
    // Typed speed uses the same mapping as updateVariableSpeed and is clamped to the slider range:
    // 1 gives 0.75, 3 gives 1.25, clamped to 1.
    const float typed = speedField.getText().getFloatValue();
    sendNewVariableSpeed(juce::jlimit(0.0f, 1.0f, typed * 0.25f + 0.5f));
}

void ComponentPlayer::sendSpeedFieldStep()
{
    // Command makes each arrow step 0.05 of the slider range instead of 0.005, that is 0.2 or 0.02
    // in speed.
    const double step = juce::ModifierKeys::getCurrentModifiers().isCommandDown() ? 0.05 : 0.005;
    double v = speedSlider.getValue();
    const float kind = speedField.getChangeKind();
    if (kind == MyJuceLabel::stepUp)
        v += step;
    else if (kind == MyJuceLabel::stepDown)
        v -= step;
    // Any other change kind resends the current value unchanged.
    sendNewVariableSpeed((float) juce::jlimit(0.0, 1.0, v));
}

void ComponentPlayer::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &soundEditor)
    {
        double begin = 0.0, end = 0.0;
        soundEditor.getLoop(&begin, &end);
        // Both loop ends are sent, each followed by a space.
        sendActionMessage("Loop " + juce::String(begin) + " " + juce::String(end) + " ");
    }
    else if (source == &zoomControl)
    {
        float start = 0.0f, end = 1.0f;
        zoomControl.getZoom(&start, &end);
        // The zoom range goes straight to soundEditor; no message leaves the strip.
        soundEditor.setDisplayNorm(start, end);
    }
    else if (source == &modePopup)
        sendNewMode(modePopup.getCurrentIndex());
    else if (source == &speedField)
        sendSpeedFieldStep();
}

void ComponentPlayer::actionListenerCallback(const juce::String& message)
{
    // Only Position messages from soundEditor pass on to this strip's own listeners; others are
    // dropped.
    if (message.startsWith("Position"))
        sendActionMessage(message);
}

bool ComponentPlayer::isInterestedInFileDrag(const juce::StringArray& files)
{
    if (files.isEmpty())
        return false;
    juce::StringArray patterns;
    // The format manager's semicolon-separated wildcard list is split, and only the first dragged
    // file is tested against it.
    patterns.addTokens(formatManager.getWildcardForAllFormats(), ";", "\"");
    for (auto& pattern : patterns)
        if (files[0].matchesWildcard(pattern.trim(), true))
            return true;
    return false;
}

void ComponentPlayer::filesDropped(const juce::StringArray& files, int, int)
{
    // Only the first file is opened; its path follows "Open " unquoted.
    if (!files.isEmpty())
        sendActionMessage("Open " + files[0]);
}
