#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/**
    The super-preset selector: eight cells, left to right, each holding the preset (0..15, shown
    as 1..16) placed in a super-slider slot, or -1 ("off"). Dragging a cell vertically steps its
    preset, one step per drag event that moves more than 4 pixels; the first and last cells are
    never off. Every drag event of a selected cell sends a change message; the owner passes the
    eight values to the effect and refreshes them from it.
*/
class MyJuceSuperPreset : public juce::Component,
                          public juce::SettableTooltipClient,
                          public juce::ChangeBroadcaster
{
public:
    static constexpr int numCells = 8;

    explicit MyJuceSuperPreset(const juce::String& name);

    /** Sets the bounds and lays out the cells; resizing through juce::Component lays them out
        too. */
    void setBounds(int x, int y, int width, int height);
    using juce::Component::setBounds;
    void resized() override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }

    /** Preset 0..15 or -1 (off) of cell `index` (0..7; others are ignored); repaints. */
    void SetState(long index, long value);
    /** The cell's preset, -1 for off (and for an index outside 0..7). */
    long GetState(long index) const;

    juce::Rectangle<float> getCellBounds(int cell) const;
    int getSelectedCell() const noexcept { return selectedCell; }

private:
    void layoutCells();

    juce::Rectangle<float> cells[numCells];
    int16_t values[numCells] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    int16_t selectedCell = -1;
    int lastY = 0;

    juce::Colour normalColour { juce::Colours::grey };
    juce::Colour selectedColour { juce::Colours::darkgrey };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJuceSuperPreset)
};
