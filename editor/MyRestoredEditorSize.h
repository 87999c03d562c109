#pragma once

class MyEditor;

/** The unscaled size an editor takes for a requested size: the size it would open at (the panel's
    designed size for a width outside 1..4000, never smaller than the panel). */
struct MyEditorSize
{
    int width = 0;
    int height = 0;
};
MyEditorSize editorOpeningSize(MyEditor& editor, int width, int height);

/** Shows a size restored from a state chunk in the open editor, if there is one: the size it would
    open at, times its zoom, which the effect then keeps as its editor size. On the message thread
    at once, from any other thread asynchronously. */
void showRestoredEditorSizeWhenOpen(MyEditor* editor, int width, int height);
