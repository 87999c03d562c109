#pragma once

class MyEditor;
class MyEffect;

/** An empty editor of a panel's designed size, for an effect whose own panel does not exist yet.
    It opens and resizes by the kit's rules (MyEditor::openWithPanel). */
MyEditor* makePlaceholderEditor(MyEffect* effect, int designedWidth, int designedHeight);
