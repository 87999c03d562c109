// The panel's refresh from the effect, the defaults Alt-click restores, the host highlight and
// the parameter-under-mouse query; the bindings do the work, the panel adds its own widgets.

#include "TolvaneComponent.h"

#include "editor/MyEditor.h"
#include "editor/MyPanelCommon.h"
#include "engine/MyEffect.h"

void TolvaneComponent::updateParametersFromFilter()
{
    auto& e = effect();
    MyPanelCommon::refreshAgitationGroup(e, *agitGroupSelector, bindings, getAmplitudeIndex(), getSpeedIndex());
    bindings.refresh(e);
    MyPanelCommon::refreshAfterBindings(e, *superPreset, *undoButton, *redoButton, *midiPanel, *oscButton);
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
