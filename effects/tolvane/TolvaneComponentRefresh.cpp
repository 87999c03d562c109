// The panel's refresh from the effect, the defaults Alt-click restores, the host highlight and
// the parameter-under-mouse query.

#include "TolvaneComponent.h"

#include "TolvaneParameters.h"

#include "editor/MyEditor.h"
#include "engine/MyEffect.h"

namespace
{
/** How long the OSC light waits before it goes off, on the message thread. */
void switchOffLater(MyJuceSimpleTextButton& button, int milliseconds)
{
    juce::Component::SafePointer<MyJuceSimpleTextButton> safe(&button);
    juce::Timer::callAfterDelay(milliseconds, [safe] {
        if (safe != nullptr)
            safe->SetControlHighliteInfo(false, 0);
    });
}
} // namespace

void TolvaneComponent::refreshRow(int index, bool withSync)
{
    auto& e = effect();
    getRowSlider(index)->setValue(e.getIndexedParameter(index));
    auto* label = getRowLabel(index);
    label->setText(e.getIndexedParameterText(index), juce::dontSendNotification);
    if (withSync)
        label->setSyncMode(e.GetSyncMode(index));
}

void TolvaneComponent::refreshAgitationDepth(int index)
{
    auto& e = effect();
    agitDepthKnob->setValue(e.getIndexedParameter(index), juce::dontSendNotification);
    agitDepthLabel->setText(e.getIndexedParameterText(index), juce::dontSendNotification);
}

void TolvaneComponent::refreshAgitationSpeed(int index)
{
    auto& e = effect();
    agitSpeedKnob->setValue(e.getIndexedParameter(index), juce::dontSendNotification);
    agitSpeedLabel->setText(e.getIndexedParameterText(index), juce::dontSendNotification);
    agitSpeedLabel->setSyncMode(e.GetSyncMode(index));
}

void TolvaneComponent::updateParametersFromFilter()
{
    using namespace TolvaneParam;
    auto& e = effect();

    if (e.isParameterChanged(TolvaneParam::superSlider))
        superSlider->setValue(e.getIndexedParameter(TolvaneParam::superSlider));

    if (e.isParameterChanged(interSpeed))
    {
        interSpeedSlider->setValue(e.getIndexedParameter(interSpeed));
        interSpeedLabel->setText(e.getIndexedParameterText(interSpeed), juce::dontSendNotification);
        interSpeedLabel->setSyncMode(e.GetSyncMode(interSpeed));
    }

    // The pad and the two transpositions are coupled in the effect: all four flags are read (and
    // so cleared), and any of them refreshes the three widgets.
    const bool t1 = e.isParameterChanged(transpose1);
    const bool t2 = e.isParameterChanged(transpose2);
    const bool centre = e.isParameterChanged(transpose);
    const bool difference = e.isParameterChanged(transposeDifference);
    if (t1 || t2 || centre || difference)
    {
        refreshRow(transpose1, false);
        refreshRow(transpose2, false);
        transposePad->setXValue(e.getIndexedParameter(transpose));
        transposePad->setYValue(e.getIndexedParameter(transposeDifference));
    }

    for (int index = delay1; index <= window; ++index)
    {
        if (index == transpose2)
            continue;
        if (e.isParameterChanged(index))
        {
            const bool syncable = index == delay1 || index == delay2 || index == periodicFrequency
                                  || index == randomFrequency;
            refreshRow(index, syncable);
        }
    }

    const int a = getAmplitudeIndex();
    const int s = getSpeedIndex();
    if (e.isAgitationControlsChanged())
    {
        agitGroupSelector->setValue((float) getAgitationGroup(), true);
        refreshAgitationDepth(a);
        refreshAgitationSpeed(s);
    }
    if (e.isParameterChanged(a))
        refreshAgitationDepth(a);
    if (e.isParameterChanged(s))
        refreshAgitationSpeed(s);

    if (e.isParameterChanged(pitchDetector))
        detectorButton->setToggleState(e.getIndexedParameter(pitchDetector) != 0.0f, juce::dontSendNotification);
    if (e.isParameterChanged(loadSpeed))
        loadSpeedButton->setToggleState(e.getIndexedParameter(loadSpeed) != 0.0f, juce::dontSendNotification);
    if (e.isParameterChanged(agitation))
        agitationButton->setToggleState(e.getIndexedParameter(agitation) > 0.5f, juce::dontSendNotification);

    if (e.isParameterChanged(modulationWaveform))
        waveformSelector->setValue(e.getIndexedParameter(modulationWaveform), false);

    for (int p = TolvaneParam::transpose1Agit; p <= TolvaneParam::windowAgit; ++p)
        if (e.isParameterChanged(p))
            getRowAgit(p - 24)->setValue(e.getIndexedParameter(p));

    if (e.isParameterChanged(preset))
    {
        presets->setText(e.getIndexedParameter(preset), e.getUpdatePresetStatus());
        int states[MyJucePresets::numCells] = {};
        e.getPresetStates(states);
        presets->setStates(states);
    }
    presets->SetValue(e.getAlfa());
    // Only cells that differ: setting a cell repaints the strip.
    for (int k = 0; k < MyJuceSuperPreset::numCells; ++k)
        if (superPreset->GetState(k) != e.getSuperState(k))
            superPreset->SetState(k, e.getSuperState(k));

    if (undoButton->isEnabled() != e.canUndo())
        undoButton->setEnabled(e.canUndo());
    if (redoButton->isEnabled() != e.canRedo())
        redoButton->setEnabled(e.canRedo());

    if (midiPanel->isVisible())
        midiPanel->updateParametersFromFilter();

    if (e.isHighlightOSC())
    {
        oscButton->SetControlHighliteInfo(true, 0);
        e.setHighlightOSC(false);
        switchOffLater(*oscButton, oscLightMilliseconds);
    }
}

void TolvaneComponent::initDefaultValues()
{
    auto& e = effect();
    superSlider->defaultValue = e.getIndexedDefaultValue(TolvaneParam::superSlider);
    interSpeedSlider->defaultValue = e.getIndexedDefaultValue(TolvaneParam::interSpeed);
    for (int index = firstRow; index <= lastRow; ++index)
        getRowSlider(index)->defaultValue = e.getIndexedDefaultValue(index);
    transposePad->defaultX = e.getIndexedDefaultValue(TolvaneParam::transpose);
    transposePad->defaultY = e.getIndexedDefaultValue(TolvaneParam::transposeDifference);
}

void TolvaneComponent::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    using namespace TolvaneParam;
    const bool on = isHighlighted != 0;
    const int i = (int) index;

    if (i == preset)
        presets->SetControlHighliteInfo(on, colourIndex);
    else if (i == TolvaneParam::superSlider)
        superSlider->SetControlHighliteInfo(on, colourIndex);
    else if (i == interSpeed)
    {
        interSpeedSlider->SetControlHighliteInfo(on, colourIndex);
        interSpeedLabel->SetControlHighliteInfo(on, colourIndex);
    }
    else if (i >= firstRow && i <= lastRow)
    {
        getRowSlider(i)->SetControlHighliteInfo(on, colourIndex);
        getRowLabel(i)->SetControlHighliteInfo(on, colourIndex);
    }
    else if (i == pitchDetector)
        detectorButton->SetControlHighliteInfo(on, colourIndex);
    else if (i == loadSpeed)
        loadSpeedButton->SetControlHighliteInfo(on, colourIndex);
    else if (i == agitation1Ampl || (i >= agitation2Ampl && i <= agitation4Ampl))
        agitDepthLabel->SetControlHighliteInfo(on, colourIndex);
    else if (i == agitation1Speed || (i >= agitation2Speed && i <= agitation4Speed))
        agitSpeedLabel->SetControlHighliteInfo(on, colourIndex);
    else if (i == agitation)
        agitationButton->SetControlHighliteInfo(on, colourIndex);
    else if (i >= TolvaneParam::transpose1Agit && i <= TolvaneParam::windowAgit)
        getRowAgit(i - 24)->SetControlHighliteInfo(on, colourIndex);
    else if (i == modulationWaveform)
        waveformSelector->SetControlHighliteInfo(on, colourIndex);
}

int TolvaneComponent::getControlParameterIndex(juce::Component& component)
{
    const auto* c = &component;
    if (c == superSlider.get())
        return TolvaneParam::superSlider;
    if (c == interSpeedSlider.get())
        return TolvaneParam::interSpeed;
    if (const int row = rowOf(c, rowSliders); row >= 0)
        return row;
    if (const int row = rowOf(c, rowLabels); row >= 0)
        return row;
    if (c == agitDepthKnob.get() || c == agitDepthLabel.get())
        return getAmplitudeIndex();
    if (c == agitSpeedKnob.get() || c == agitSpeedLabel.get())
        return getSpeedIndex();
    if (c == transposePad.get())
        return TolvaneParam::transpose;
    if (c == waveformSelector.get())
        return TolvaneParam::modulationWaveform;
    if (c == detectorButton.get())
        return TolvaneParam::pitchDetector;
    if (c == loadSpeedButton.get())
        return TolvaneParam::loadSpeed;
    if (c == agitationButton.get())
        return TolvaneParam::agitation;
    if (const int row = rowOf(c, rowAgits); row >= 0)
        return row + 24;
    if (c == presets.get())
        return TolvaneParam::preset;
    return -1;
}
