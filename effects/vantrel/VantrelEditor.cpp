#include "VantrelEditor.h"

#include "editor/MyHighlightColours.h"
#include "engine/MyEffect.h"

VantrelEditor::VantrelEditor(MyEffect* effect) : MyEditor(effect), panel(this)
{
    addAndMakeVisible(panel);

    // Minimum size and stored opening size are the panel's; a Shift-resize keeps the pad's
    // proportions.
    openWithPanel(panel, panel.pad.get());
    if (effect->IsAS())
    {
        // Hosts that render the effect offline as a file process show no resize corner.
        removeChildComponent(resizeCorner.get());
        resizeCorner.reset();
    }
    // Hosts that resize the editor themselves go through the same constrainer.
    setConstrainer(&boundsConstrainer);
    panelWidth = VantrelComponent::designedWidth;
    panelHeight = VantrelComponent::designedHeight;
}

VantrelEditor::~VantrelEditor() = default;

void VantrelEditor::resized()
{
    layoutPanel(panel);
    // Lay out even when the size did not change.
    panel.resized();
}

void VantrelEditor::updateParametersFromFilter()
{
    panel.updateParametersFromFilter();
}

void VantrelEditor::timerCallback()
{
    panel.updateVantrelControl();
}

void VantrelEditor::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    panel.SetControlHighliteInfo(index, isHighlighted, colourIndex);
}

void VantrelEditor::setControlHighlight(juce::AudioProcessorEditor::ParameterControlHighlightInfo info)
{
    SetControlHighliteInfo(info.parameterIndex, info.isHighlighted ? 1 : 0, MyHighlightColours::indexOfHostColour(info.suggestedColour));
}

int VantrelEditor::getControlParameterIndex(juce::Component& component)
{
    return panel.getControlParameterIndex(component);
}
