/*
 * An empty editor sized to Belvox's editor constants that paints itself solid black.
 */
#include "BelvoxPlaceholderEditor.h"

#include "Belvox.h"

BelvoxPlaceholderEditor::BelvoxPlaceholderEditor(MyEffect* effect) : MyEditor(effect)
{
    setSize(Belvox::kEditorWidth, Belvox::kEditorHeight);
}

void BelvoxPlaceholderEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}
