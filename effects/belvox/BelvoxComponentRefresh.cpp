// The panel's refresh from the effect, the filter display's feed, the defaults Alt-click
// restores, the host highlight and the parameter-under-mouse query; the bindings do the work,
// the panel adds its own widgets.

#include "BelvoxComponent.h"

#include "Belvox.h"
#include "BelvoxParameters.h"

#include "editor/MyEditor.h"
#include "editor/MyPanelCommon.h"
#include "engine/MyEffect.h"

void BelvoxComponent::updateParametersFromFilter()
{
    auto& e = effect();
    MyPanelCommon::refreshAgitationGroup(e, *agitGroupSelector, bindings, getAmplitudeIndex(), getSpeedIndex());
    bindings.refresh(e);
    MyPanelCommon::refreshAfterBindings(e, *superPreset, *undoButton, *redoButton, *midiPanel, *oscButton);
}

void BelvoxComponent::updateBelvoxView()
{
    auto* belvox = dynamic_cast<Belvox*>(&effect());
    if (belvox == nullptr)
        return;
    float positions[BelvoxView::maxBars] = {};
    float levels[BelvoxView::maxBars] = {};
    const long count = belvox->getFrequencesBelvox(positions, levels);
    // No filters reported: the display keeps what it shows.
    if (count > 0)
        belvoxView->setValues(positions, levels, count);
}

void BelvoxComponent::initDefaultValues()
{
    bindings.takeDefaults();
}

void BelvoxComponent::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    // The pad's parameters and Type have no widget that shows a highlight.
    using namespace BelvoxParam;
    if (index < 0 || index >= count || index == center || index == width || index == type)
        return;
    bindings.highlight((int) index, isHighlighted != 0, colourIndex);
    repaint();
}

int BelvoxComponent::getControlParameterIndex(juce::Component& component)
{
    return bindings.parameterIndexOf(component);
}
