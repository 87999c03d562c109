#pragma once

class MyEditor;
namespace juce
{
class AudioProcessorEditor;
}

/** The unscaled size an editor takes for a requested size: the size it would open at (the panel's
    designed size for a width outside 1..4000, never smaller than the panel). */
struct MyEditorSize
{
    int width = 0;
    int height = 0;
};
MyEditorSize editorOpeningSize(MyEditor& editor, int width, int height);

/** The unscaled size an effect's open editor asks a record converted now to hold: what the kit's
    editor reports, 0 x 0 when no kit editor is open. */
MyEditorSize requestedEditorSize(juce::AudioProcessorEditor* editor);

/** Shows a size restored from a state chunk in the open editor, if it is one of the kit's: the
    size it would open at, times its zoom, which the effect then keeps as its editor size. On the
    message thread at once, from any other thread asynchronously. */
void showRestoredEditorSizeWhenOpen(juce::AudioProcessorEditor* openEditor, int width, int height);
