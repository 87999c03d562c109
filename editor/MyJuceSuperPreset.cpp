/*
 * A strip of sixteen cells, each holding a preset index from -1 to 15, shown as "off" or 1..16. A
 * press selects the cell under the pointer. A vertical drag then steps its value by one for every
 * move of more than four pixels from the last step point, and a change message goes out on each
 * drag event. The owner reads the values with GetState and writes them with SetState, which
 * repaints.
 */
#include "MyJuceSuperPreset.h"

#include "MyArialFont.h"

namespace
{
/** Pixels the pointer must travel vertically for one step. */
constexpr int dragStep = 4;
// The highest index a cell can hold, shown as 16.
constexpr int lastPresetIndex = 15;
} // namespace

MyJuceSuperPreset::MyJuceSuperPreset(const juce::String& name) : juce::Component(name)
{
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
    setTooltip("presets selection for interpolation");
}

void MyJuceSuperPreset::setBounds(int x, int y, int width, int height)
{
    juce::Component::setBounds(x, y, width, height);
    layoutCells();
}

void MyJuceSuperPreset::resized()
{
    layoutCells();
}

void MyJuceSuperPreset::layoutCells()
{
    // Square cells (at least 16 wide) spread evenly; they overlap when the strip is narrow.
    const int h = getHeight();
    const int cellWidth = juce::jmax(h, 16);
    const int span = getWidth() - cellWidth;
    for (int i = 0; i < numCells; ++i)
        cells[i] = { (float) ((span * i) / 7), 0.0f, (float) cellWidth, (float) h };
}

void MyJuceSuperPreset::paint(juce::Graphics& g)
{
    g.setFont(MyArialFont::getArialFont(11.5f));
    for (int i = 0; i < numCells; ++i)
    {
        const bool selected = i == selectedCell;
        g.setColour(selected ? selectedColour : normalColour);
        g.fillRoundedRectangle(cells[i], 2.0f);

        // A negative value shows "off"; other values are shown one-based, so 0 reads " 1".
        const auto label = values[i] < 0 ? juce::String("off") : juce::String::formatted("%2d", values[i] + 1);
        g.setColour(selected ? juce::Colours::white : juce::Colours::black);
        // One pixel low: shifted down by 1, shortened by 2.
        g.drawText(label, cells[i].withTrimmedTop(1.0f).withTrimmedBottom(1.0f), juce::Justification::centred,
                   false);
    }
}

void MyJuceSuperPreset::mouseDown(const juce::MouseEvent& e)
{
    lastY = e.y;
    // Later cells win where cells overlap: they are drawn on top.
    selectedCell = -1;
    // Searching from the last cell makes a later cell win the hit test, matching the paint order.
    for (int i = numCells - 1; i >= 0; --i)
    {
        if (cells[i].contains(e.position))
        {
            selectedCell = (int16_t) i;
            break;
        }
    }
    repaint();
}

void MyJuceSuperPreset::mouseDrag(const juce::MouseEvent& e)
{
    if (selectedCell < 0)
        return;

    auto& value = values[selectedCell];
    // The end cells 0 and 15 never go below 0, so only inner cells can be switched off.
    const bool isEnd = selectedCell == 0 || selectedCell == numCells - 1;
    // Upward motion (smaller y) counts up. lastY moves only when a step is taken, so one event
    // changes the value by at most one. Example: lastY 100, e.y 95 gives a step and lastY 95.
    if (e.y < lastY - dragStep)
    {
        if (value < lastPresetIndex)
            ++value;
        lastY = e.y;
    }
    else if (e.y > lastY + dragStep)
    {
        if (value >= 0)
            --value;
        if (value < 0 && isEnd)
            value = 0;
        lastY = e.y;
    }

    // The message is sent on every drag event, even one that took no step.
    sendChangeMessage();
    repaint();
}

void MyJuceSuperPreset::mouseUp(const juce::MouseEvent&)
{
    // Release only clears the highlight; the value stays.
    selectedCell = -1;
    repaint();
}

void MyJuceSuperPreset::SetState(long index, long value)
{
    // An out-of-range index is ignored, and the value is stored without clamping to -1..15.
    if (index < 0 || index >= numCells)
        return;
    values[index] = (int16_t) value;
    repaint();
}

long MyJuceSuperPreset::GetState(long index) const
{
    // A bad index also gives -1, the same value an "off" cell returns.
    return (index >= 0 && index < numCells) ? (long) values[index] : -1L;
}

juce::Rectangle<float> MyJuceSuperPreset::getCellBounds(int cell) const
{
    // An out-of-range cell gives an empty rectangle.
    return juce::isPositiveAndBelow(cell, numCells) ? cells[cell] : juce::Rectangle<float>();
}
