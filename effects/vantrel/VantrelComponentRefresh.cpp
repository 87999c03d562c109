// The panel's refresh from the effect, the pad's feed, the defaults Alt-click restores, the host
// highlight and the parameter-under-mouse query; the bindings do the work, the panel adds its own
// widgets.

#include "VantrelComponent.h"

#include "Vantrel.h"

#include "editor/MyEditor.h"
#include "editor/MyOscLight.h"
#include "engine/MyEffect.h"

void VantrelComponent::updateParametersFromFilter()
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

void VantrelComponent::updateVantrelControl()
{
    if (vantrel == nullptr)
        return;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    vantrel->GetPosition(&x1, &y1, &x2, &y2);
    pad->setPosition(x1, y1, x2, y2);
}

void VantrelComponent::initDefaultValues()
{
    bindings.takeDefaults();
}

void VantrelComponent::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    bindings.highlight((int) index, isHighlighted != 0, colourIndex);
}

int VantrelComponent::getControlParameterIndex(juce::Component& component)
{
    return bindings.parameterIndexOf(component);
}
