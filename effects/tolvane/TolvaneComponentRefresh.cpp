// The panel's refresh from the effect, the defaults Alt-click restores, the host highlight and
// the parameter-under-mouse query; the bindings do the work, the panel adds its own widgets.

#include "TolvaneComponent.h"

#include "editor/MyEditor.h"
#include "engine/MyEffect.h"

void TolvaneComponent::updateParametersFromFilter()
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

void TolvaneComponent::initDefaultValues()
{
    bindings.takeDefaults();
}

void TolvaneComponent::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    bindings.highlight((int) index, isHighlighted != 0, colourIndex);
}

int TolvaneComponent::getControlParameterIndex(juce::Component& component)
{
    return bindings.parameterIndexOf(component);
}
