#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MyEditor;
class MyEffect;

/** The panels' keys. A plug-in leaves every key to its host; the standalone applications take
    Ctrl+Z (undo), Ctrl+Y (redo) and Ctrl with plus or minus, also on the number pad (zoom).
    Message thread only. */
namespace MyStandaloneKeys
{
/** True when `effect` runs in a standalone application build. */
bool isStandalone(const MyEffect& effect);

/** Handles `key` for the panel of `editor`; true when the key was used (an undo or redo with
    nothing to undo or redo does not use it). */
bool keyPressed(MyEditor& editor, const juce::KeyPress& key);

/** Ctrl+Z and Ctrl+Y alone, in any build: the effect's undo or redo and its result; any other
    key false. */
bool historyKeyPressed(MyEffect& effect, const juce::KeyPress& key);
} // namespace MyStandaloneKeys
