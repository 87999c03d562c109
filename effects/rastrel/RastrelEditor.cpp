#include "RastrelEditor.h"

#include "editor/MyHighlightColours.h"
#include "engine/MyEffect.h"

RastrelEditor::RastrelEditor(MyEffect* effect)
    : MyEditor(effect), panel(std::make_unique<RastrelComponent>(this))
{
    addAndMakeVisible(panel.get());

    // Minimum size, ratio component, resize corner and the stored opening size.
    openWithPanel(*panel);
    if (effect->IsAS())
    {
        // Hosts that render the effect offline as a file process show no resize corner.
        removeChildComponent(resizeCorner.get());
        resizeCorner.reset();
    }
    // Hosts that resize the editor themselves go through the same constrainer: never below the
    // panel's designed size, proportions kept while Shift is held.
    setConstrainer(&boundsConstrainer);
    panelWidth = RastrelComponent::designedWidth;
    panelHeight = RastrelComponent::designedHeight;
}

RastrelEditor::~RastrelEditor()
{
    // The panel goes before the kit's parts it uses (look-and-feel, tooltip window).
    removeChildComponent(panel.get());
    panel.reset();
}

void RastrelEditor::resized()
{
    if (panel == nullptr)
        return;
    layoutPanel(*panel);
    // Lay out even when the size did not change.
    panel->resized();
}

void RastrelEditor::updateParametersFromFilter()
{
    panel->updateParametersFromFilter();
}

void RastrelEditor::timerCallback()
{
    panel->updateVuMeter();
}

void RastrelEditor::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    panel->setVisible(true);
    panel->SetControlHighliteInfo(index, isHighlighted, colourIndex);
}

void RastrelEditor::setControlHighlight(juce::AudioProcessorEditor::ParameterControlHighlightInfo info)
{
    SetControlHighliteInfo(info.parameterIndex, info.isHighlighted ? 1 : 0,
                           MyHighlightColours::indexOfHostColour(info.suggestedColour));
}

int RastrelEditor::getControlParameterIndex(juce::Component& component)
{
    return panel->getControlParameterIndex(component);
}
