#include "TolvaneEditor.h"

#include "editor/MyHighlightColours.h"
#include "engine/MyEffect.h"

TolvaneEditor::TolvaneEditor(MyEffect* effect) : MyEditor(effect), panel(this)
{
    addAndMakeVisible(panel);

    // Minimum size, ratio component, resize corner and the stored opening size.
    openWithPanel(panel);
    if (effect->IsAS())
    {
        // Hosts that render the effect offline as a file process show no resize corner.
        removeChildComponent(resizeCorner.get());
        resizeCorner.reset();
    }
    // Hosts that resize the editor themselves go through the same constrainer: never below the
    // panel's designed size, proportions kept while Shift is held.
    setConstrainer(&boundsConstrainer);
    panelWidth = TolvaneComponent::designedWidth;
    panelHeight = TolvaneComponent::designedHeight;
}

TolvaneEditor::~TolvaneEditor() = default;

void TolvaneEditor::resized()
{
    layoutPanel(panel);
    // Lay out even when the size did not change.
    panel.resized();
}

void TolvaneEditor::updateParametersFromFilter()
{
    panel.updateParametersFromFilter();
}

void TolvaneEditor::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    panel.SetControlHighliteInfo(index, isHighlighted, colourIndex);
}

void TolvaneEditor::setControlHighlight(juce::AudioProcessorEditor::ParameterControlHighlightInfo info)
{
    SetControlHighliteInfo(info.parameterIndex, info.isHighlighted ? 1 : 0, MyHighlightColours::indexOfHostColour(info.suggestedColour));
}

int TolvaneEditor::getControlParameterIndex(juce::Component& component)
{
    return panel.getControlParameterIndex(component);
}
