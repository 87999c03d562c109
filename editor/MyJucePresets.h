#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MyEffect;

/**
    The preset strip: sixteen numbered cells (presets 1..8 in the left column, 9..16 in the
    right), a text box under them and a vertical interpolation progress line between the columns.

    A click on a cell recalls (plain), stores (Ctrl), resets (Alt) or recalls-and-marks (Shift)
    that preset; a click on the text box asks to stop the interpolation. The strip only reports:
    after each completed click it sends a change message and the owner reads `lastPreset` and
    `lastAction` and calls the effect. The one exception is the right-click menu, which copies a
    preset of `effect` to the clipboard as text or pastes one from it.
*/
class MyJucePresets : public juce::Component,
                      public juce::SettableTooltipClient,
                      public juce::ChangeBroadcaster
{
public:
    enum Action
    {
        actionLoad = 0,
        actionSave = 1,
        actionReset = 2,
        actionLoadAndMark = 3,
        actionStopInterpolation = 4
    };

    static constexpr int numCells = 16;

    /** Menu item ids of the right-click menu. */
    enum MenuItem
    {
        menuCopy = 1,
        menuPaste = 2
    };

    explicit MyJucePresets(const juce::String& name);
    ~MyJucePresets() override;

    /** Sets the bounds and lays out the cells; resizing through juce::Component lays them out
        too. */
    void setBounds(int x, int y, int width, int height);
    using juce::Component::setBounds;
    void resized() override;

    void mouseMove(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }

    /** Interpolation progress 0..1 drawn by the progress line; repaints on change. */
    void SetValue(float progress);
    /** With `update` and 0 <= x <= 1, shows "Load n" for the preset n that the normalised Preset
        parameter value x selects (n = int(x * 15 + 1)). Otherwise nothing changes. */
    void setText(float x, bool update);
    /** The sixteen slot states of the effect (1 = stored); repaints when any changed. */
    void setStates(const int* newStates);
    /** Host highlight: colour index 0..3 frames the strip, off clears the frame. */
    void SetControlHighliteInfo(bool isHighlighted, short colourIndex);

    /** The right-click menu for preset `cell`: "Copy preset n", and "Paste preset m" when the
        clipboard holds a valid preset text of `effect`. Empty without an effect. */
    juce::PopupMenu createClipboardMenu(int cell, const juce::String& clipboardText) const;
    /** What a choice in that menu does: copy the preset text of `cell` to the clipboard, or paste
        `clipboardText` (the text the menu was built from) into `cell`. 0 does nothing. */
    void clipboardMenuItemChosen(int result, int cell, const juce::String& clipboardText);

    juce::String getText() const { return text; }
    int getState(int cell) const;
    bool isMarked(int cell) const;
    int getPressedCell() const noexcept { return pressedCell; }
    juce::Rectangle<float> getCellBounds(int cell) const;
    juce::Rectangle<float> getTextBoxBounds() const noexcept { return textBox; }
    float getProgress() const noexcept { return interpolationProgress; }
    juce::Colour getHighlightColour() const noexcept { return highlightColour; }
    bool isMenuShown() const noexcept { return menuShown; }
    /** Cell of the last right-click menu, -1 before any. */
    int getMenuCell() const noexcept { return menuCell; }

    /** Cell of the last completed click, read by the owner after a change message. */
    int lastPreset = 0;
    /** Action of the last completed click (Action). */
    int lastAction = actionLoad;
    /** The effect whose presets the copy/paste menu reads and writes; set by the owner. */
    MyEffect* effect = nullptr;

private:
    void layoutCells();
    /** First cell containing `p`, or -1. */
    int cellAt(juce::Point<float> p) const;
    void unmarkAll();
    /** Moves the press mark to the cell under `p` (if any and not already marked). */
    void markCellAt(juce::Point<float> p);
    void showClipboardMenu(int cell);

    juce::Rectangle<float> cells[numCells];
    juce::Rectangle<float> textBox;
    int states[numCells] = {};
    bool marked[numCells] = {};
    float interpolationProgress = 0.0f;
    float progressX = 0.0f;
    float progressLength = 0.0f;
    float progressBottom = 0.0f;
    juce::String text { "     " };
    int pressedCell = -1;
    int pressMode = actionLoad;
    bool menuShown = false;
    int menuCell = -1;

    juce::Colour normalColour { juce::Colours::grey };
    juce::Colour storedColour { juce::Colours::darkgrey };
    juce::Colour markedColour { juce::Colours::lightgrey };
    juce::Colour highlightColour { juce::Colours::transparentBlack };

    /** Lives with the strip, so an open menu never draws with a deleted look. */
    std::unique_ptr<juce::LookAndFeel_V2> menuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJucePresets)
};
