// The panel's refresh from the effect, the meter and spectrum feed, the defaults Alt-click
// restores, the host highlight and the parameter-under-mouse query; the bindings do the work, the
// panel adds its own widgets.

#include "Rastrel.h"
#include "RastrelComponent.h"

#include "editor/MyEditor.h"
#include "editor/MyOscLight.h"

#include <cmath>

void RastrelComponent::updateParametersFromFilter()
{
    auto& e = effect();

    // A new group in the selector: the knobs and their labels show its parameters, whether or
    // not their flags are set.
    if (e.isAgitationControlsChanged())
    {
        agitGroupSelector->setValue((float) getAgitationGroup(), true);
        bindings.refreshParameter(getAmplitudeIndex());
        bindings.refreshParameter(getSpeedIndex());
    }
    bindings.refresh(e);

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

    MyOscLight::showActivity(e, *oscButton);
}

void RastrelComponent::updateVuMeter()
{
    auto* rastrel = dynamic_cast<Rastrel*>(&effect());
    if (rastrel == nullptr)
        return;

    // Negative: no block since the last tick; the meter keeps what it shows.
    const float level = rastrel->getVuMeter();
    if (level >= 0.0f)
        vuMeter->setValues(level, -1.0f);

    long bins = 0;
    if (const float* spectrum = rastrel->getSpectrum(&bins))
        fftDisplay->setSpectrum(spectrum, bins);
}

void RastrelComponent::initDefaultValues()
{
    bindings.takeDefaults();
}

void RastrelComponent::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    bindings.highlight((int) index, isHighlighted != 0, colourIndex);
}

int RastrelComponent::getControlParameterIndex(juce::Component& component)
{
    return bindings.parameterIndexOf(component);
}
