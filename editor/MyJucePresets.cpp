/*
 * Draws sixteen preset cells in two columns of eight, a text box beneath them and a vertical
 * progress line in the gap between the columns. `layoutCells` recomputes all of this geometry from
 * the current size. The mouse handlers track a pressed cell and a mode picked by modifier keys,
 * and a release records `lastPreset` and `lastAction` and broadcasts a change. The owner then
 * pushes the effect's states, progress and text back through `setStates`, `SetValue` and
 * `setText`. A right click opens a copy/paste menu served by the effect and the system clipboard.
 */
#include "MyJucePresets.h"

#include "MyArialFont.h"
#include "MyEffect.h"
#include "MyHighlightColours.h"
#include "MyMenuLookAndFeel.h"

namespace
{
/** Numbers of presets 15 and 16 stand out in pale yellow unless the cell is stored. */
const juce::Colour paleYellow(250, 234, 156);
const juce::Colour menuTextColour(255, 215, 157);

// Indexed by `pressMode` in `mouseUp`, so the order of this list and of `actionStates` must follow
// the action constants' values.
const char* const actionFormats[] = { "Load %d", "Save %d", "Reset %d", "Load %d" };
/** State a cell shows at once after a click of each mode, until the owner passes the effect's. */
const int actionStates[] = { 0, 1, 0, 3 };
} // namespace

MyJucePresets::MyJucePresets(const juce::String& name)
    : juce::Component(name),
      menuLook(std::make_unique<MyMenuLookAndFeel>(juce::Colours::black, menuTextColour))
{
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
    setTooltip("16 presets for storage and interpolation");
}

MyJucePresets::~MyJucePresets() = default;

void MyJucePresets::setBounds(int x, int y, int width, int height)
{
    juce::Component::setBounds(x, y, width, height);
    layoutCells();
}

void MyJucePresets::resized()
{
    layoutCells();
}

void MyJucePresets::layoutCells()
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    // Nine rows: eight of cells and one for the text box. For w = 100 and h = 180, rowHeight is 20
    // and columnWidth 48, so cells are 46 × 18 and the columns start at x = 1 and x = 53.
    const float rowHeight = h / 9.0f;
    const float columnWidth = w / 2.0f - 2.0f;

    const float cellWidth = (float) juce::jmax((int) columnWidth - 2, 0);
    const float cellHeight = (float) juce::jmax((int) rowHeight - 2, 0);
    const float columnX[2] = { 1.0f, (float) ((int) (columnWidth + 4.0f) + 1) };

    for (int k = 0; k < numCells; ++k)
    {
        // Cells 0–7 fill the left column from the top and 8–15 the right.
        const int row = k % 8;
        const float y = (float) ((int) ((float) row * rowHeight) + 1);
        cells[k] = { columnX[k / 8], y, cellWidth, cellHeight };
    }

    // With h = 180, the text box starts at y = 161 and is 20 high.
    textBox = { 0.0f, (float) (int) (8.0f * rowHeight + 1.0f), w, (float) (int) rowHeight };
    // The line runs in the gap between the columns; with h = 180 it spans y = 2 to 159.
    progressX = columnWidth + 2.0f;
    progressLength = 8.0f * rowHeight - 3.0f;
    progressBottom = 8.0f * rowHeight - 1.0f;
}

int MyJucePresets::cellAt(juce::Point<float> p) const
{
    // The first cell containing the point wins; the gaps between cells give -1.
    for (int k = 0; k < numCells; ++k)
        if (cells[k].contains(p))
            return k;
    return -1;
}

void MyJucePresets::unmarkAll()
{
    for (auto& m : marked)
        m = false;
}

//==================================================================================================

void MyJucePresets::paint(juce::Graphics& g)
{
    g.setFont(MyArialFont::getArialFont(11.0f));

    for (int k = 0; k < numCells; ++k)
    {
        const int state = states[k];
        const bool stored = state == 1;
        // The marked colour wins over the stored colour, which wins over the normal colour.
        g.setColour(marked[k] ? markedColour : (stored ? storedColour : normalColour));
        g.fillRoundedRectangle(cells[k], 2.0f);

        if (stored)
            g.setColour(juce::Colours::white);
        else
            g.setColour(k >= 14 ? paleYellow : juce::Colours::black);

        // The number sits 2 pixels low in the cell: shifted down, shortened by as much.
        g.drawText(juce::String::formatted("%2d", k + 1), cells[k].withTrimmedTop(2.0f),
                   juce::Justification::centred, false);
    }

    g.setColour(juce::Colours::darkgrey);
    g.fillRoundedRectangle(textBox, 2.0f);
    g.setColour(juce::Colours::white);
    g.drawText(text, textBox.reduced(4.0f, 0.0f), juce::Justification::centred, false);

    // The line is all grey at rest (0 or 1); the red part grows from the bottom while an
    // interpolation runs.
    const float y = interpolationProgress == 1.0f ? progressBottom
                                                  : progressBottom - progressLength * interpolationProgress;
    g.setColour(juce::Colours::red);
    g.drawLine(progressX, progressBottom, progressX, y, 2.0f);
    g.setColour(juce::Colours::grey);
    g.drawLine(progressX, y, progressX, 2.0f, 2.0f);

    if (MyHighlightColours::isOn(highlightColour))
    {
        g.setColour(highlightColour);
        g.drawRect(getLocalBounds(), 1);
    }
}

//==================================================================================================

void MyJucePresets::markCellAt(juce::Point<float> p)
{
    const int k = cellAt(p);
    // Moving within the same cell neither changes marks nor repaints.
    if (k < 0 || k == pressedCell)
        return;
    if (pressedCell >= 0)
        marked[pressedCell] = false;
    pressedCell = k;
    marked[k] = true;
    repaint();
}

void MyJucePresets::mouseMove(const juce::MouseEvent& e)
{
    // `menuShown` stays set from a right-click menu until the next press, so hover marking stays
    // off until then.
    if (menuShown)
        return;
    markCellAt(e.position);
}

void MyJucePresets::mouseExit(const juce::MouseEvent&)
{
    if (menuShown)
        return;
    unmarkAll();
    pressedCell = -1;
    repaint();
}

void MyJucePresets::mouseDown(const juce::MouseEvent& e)
{
    // Every press resets the gesture, including the menu flag.
    pressedCell = -1;
    pressMode = actionLoad;
    menuShown = false;

    if (e.mods.isRightButtonDown())
    {
        if (effect == nullptr)
            return;
        const int k = cellAt(e.position);
        // A right click outside every cell offers cell 0.
        showClipboardMenu(k >= 0 ? k : 0);
        return;
    }

    if (textBox.contains(e.position))
    {
        // A click on the text box asks to stop interpolation and touches no cell.
        lastAction = actionStopInterpolation;
        sendChangeMessage();
        return;
    }

    // Ctrl (the Command key) wins over Alt, Alt over Shift.
    if (e.mods.isCommandDown())
        pressMode = actionSave;
    else if (e.mods.isAltDown())
        pressMode = actionReset;
    else if (e.mods.isShiftDown())
        pressMode = actionLoadAndMark;

    // A press in a gap leaves no cell pressed; dragging onto a cell later picks it through
    // `markCellAt`.
    unmarkAll();
    pressedCell = cellAt(e.position);
    if (pressedCell >= 0)
        marked[pressedCell] = true;
    repaint();
}

void MyJucePresets::mouseDrag(const juce::MouseEvent& e)
{
    if (menuShown)
        return;

    // Leaving the strip drops the pressed cell, so a release outside does nothing; coming back
    // marks a cell again.
    if (! getLocalBounds().toFloat().contains(e.position))
    {
        if (pressedCell >= 0)
        {
            marked[pressedCell] = false;
            pressedCell = -1;
            repaint();
        }
        return;
    }

    markCellAt(e.position);
}

void MyJucePresets::mouseUp(const juce::MouseEvent&)
{
    // After a right click the flag is set and nothing is pressed, so that button's release is
    // ignored.
    if (menuShown || pressedCell < 0)
        return;

    marked[pressedCell] = false;
    // For example, Save mode on cell 4 shows "Save 5".
    text = juce::String::formatted(actionFormats[pressMode], pressedCell + 1);
    // Shown at once, until the owner's `setStates` brings the effect's real state.
    states[pressedCell] = actionStates[pressMode];
    lastPreset = pressedCell;
    lastAction = pressMode;
    // Delivered later on the message thread, when lastPreset and lastAction are set.
    sendChangeMessage();
    pressedCell = -1;
    pressMode = actionLoad;
    repaint();
}

//==================================================================================================

void MyJucePresets::SetValue(float progress)
{
    // Compared exactly, so a repeated value costs no repaint.
    if (progress == interpolationProgress)
        return;
    interpolationProgress = progress;
    repaint();
}

void MyJucePresets::setText(float x, bool update)
{
    if (! update || x < 0.0f || x > 1.0f)
        return;
    // Maps 0..1 onto presets 1..16: x = 0.5 gives int(8.5), so "Load 8", and x = 1 gives "Load
    // 16".
    const auto newText = juce::String::formatted("Load %d", (int) (x * 15.0f + 1.0f));
    if (newText == text)
        return;
    text = newText;
    repaint();
}

// `newStates` must hold at least numCells values.
void MyJucePresets::setStates(const int* newStates)
{
    if (newStates == nullptr)
        return;
    bool changed = false;
    for (int k = 0; k < numCells; ++k)
    {
        if (states[k] != newStates[k])
        {
            states[k] = newStates[k];
            changed = true;
        }
    }
    if (changed)
        repaint();
}

void MyJucePresets::SetControlHighliteInfo(bool isHighlighted, short colourIndex)
{
    MyHighlightColours::apply(highlightColour, isHighlighted, colourIndex);
    repaint();
}

int MyJucePresets::getState(int cell) const
{
    // Any index outside 0..numCells-1 reads as state 0.
    return juce::isPositiveAndBelow(cell, numCells) ? states[cell] : 0;
}

bool MyJucePresets::isMarked(int cell) const
{
    return juce::isPositiveAndBelow(cell, numCells) && marked[cell];
}

juce::Rectangle<float> MyJucePresets::getCellBounds(int cell) const
{
    return juce::isPositiveAndBelow(cell, numCells) ? cells[cell] : juce::Rectangle<float>();
}

//==================================================================================================
// Copy and paste of preset text

juce::PopupMenu MyJucePresets::createClipboardMenu(int cell, const juce::String& clipboardText) const
{
    juce::PopupMenu menu;
    if (effect == nullptr)
        return menu;

    menu.addItem(menuCopy, "Copy preset " + juce::String(cell + 1));
    // The paste item appears only when the effect accepts the clipboard text at the moment the
    // menu opens.
    if (effect->isPresetStringValid(clipboardText))
    {
        menu.addSeparator();
        menu.addItem(menuPaste, "Paste " + effect->getPresetStringTitle(clipboardText));
    }
    menu.setLookAndFeel(menuLook.get());
    return menu;
}

void MyJucePresets::clipboardMenuItemChosen(int result, int cell, const juce::String& clipboardText)
{
    // Checked again because the choice arrives later.
    if (effect == nullptr || ! juce::isPositiveAndBelow(cell, numCells))
        return;

    if (result == menuCopy)
    {
        const auto presetText = effect->getPresetString(cell);
        // An empty preset text leaves the clipboard as it was.
        if (presetText.isNotEmpty())
            juce::SystemClipboard::copyTextToClipboard(presetText);
    }
    else if (result == menuPaste)
    {
        // A text that stopped being valid is refused by the effect, which then keeps its preset.
        effect->setPresetString(cell, clipboardText);
    }
}

void MyJucePresets::showClipboardMenu(int cell)
{
    menuCell = cell;
    // Read once: the same text is validated, titled and, if chosen, pasted, so a clipboard change
    // while the menu is open has no effect.
    const auto clipboardText = juce::SystemClipboard::getTextFromClipboard();
    auto menu = createClipboardMenu(cell, clipboardText);

    auto options = juce::PopupMenu::Options()
                       .withItemThatMustBeVisible(menuCopy)
                       .withMinimumWidth(0)
                       .withMaximumNumColumns(4)
                       .withStandardItemHeight(15)
                       .withDeletionCheck(*this);

    // Shown without a modal loop; the strip may be gone when the choice arrives.
    juce::Component::SafePointer<MyJucePresets> safeThis(this);
    menu.showMenuAsync(options, [safeThis, cell, clipboardText](int result) {
        if (auto* strip = safeThis.getComponent())
            strip->clipboardMenuItemChosen(result, cell, clipboardText);
    });
    // Set after the menu is shown; it blocks hover, drag and release handling until the next
    // press.
    menuShown = true;
}
