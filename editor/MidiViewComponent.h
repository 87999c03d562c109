#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MyEffect;

/**
    The MIDI binding table: one row per parameter of the effect with the channel, the kind of
    message and the controller or note number bound to it. A click on a cell of columns 2 to 4
    opens a menu that edits that field of the engine's binding record in place.
*/
class MidiViewComponent : public juce::Component,
                          public juce::TableListBoxModel
{
public:
    enum ColumnId
    {
        columnParameter = 1,
        columnChannel = 2,
        columnKind = 3,
        columnNumber = 4
    };

    /** Id of the "No Controler" item of the message-kind menu; ids 1..4 are the binding types. */
    static constexpr int noControllerItem = 5;

    explicit MidiViewComponent(MyEffect* effect);
    ~MidiViewComponent() override;

    void resized() override;

    int getNumRows() override { return numRows; }
    void paintRowBackground(juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell(juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    void cellClicked(int rowNumber, int columnId, const juce::MouseEvent&) override;

    /** The text a cell shows; empty when the effect has no binding for the row. */
    juce::String getCellText(int row, int columnId) const;
    /** The editing menu of a cell; empty for column 1, for a row without binding, and for the
        number column of a pitch-wheel, program-change or unbound row. */
    juce::PopupMenu createCellMenu(int row, int columnId) const;
    /** The item that the cell's menu opens on (0: none). */
    int getCurrentItem(int row, int columnId) const;
    /** Applies a menu choice to the binding of `row` (0 changes nothing) and repaints the table. */
    void cellMenuItemChosen(int row, int columnId, int result);

    juce::TableListBox& getTable() noexcept { return table; }

private:
    MyEffect* effect;
    /** Fixed at construction; set before the table, which asks for it. */
    int numRows;
    juce::TableListBox table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiViewComponent)
};
