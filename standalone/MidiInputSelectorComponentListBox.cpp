/*
 * Lists the MIDI inputs as rows whose tick box mirrors the device manager's enabled flag, read at
 * construction and again on each updateDevices(). Every way of toggling (click on the tick box,
 * double-click, Return) goes through flipEnablement(), which asks the manager and repaints that
 * one row. The enabled state lives only in the device manager, so each paint reads it back rather
 * than caching it.
 */
#include "MidiInputSelectorComponentListBox.h"

#include "DeviceListRow.h"

using MidiList = MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox;

MidiList::MidiInputSelectorComponentListBox(juce::AudioDeviceManager& manager, const juce::String& noItems)
    : juce::ListBox({}, nullptr), deviceManager(manager), noItemsMessage(noItems)
{
    // The devices are read before setModel(), so the rows already exist when the list first asks
    // the model for its content.
    updateDevices();
    setModel(this);
    setOutlineThickness(1);
}

void MidiList::updateDevices()
{
    auto devices = juce::MidiInput::getAvailableDevices();
    // An unchanged list skips updateContent() and the repaint, which matters because the owner
    // calls this once a second.
    if (devices == items)
        return;
    items = std::move(devices);
    updateContent();
    repaint();
}

int MidiList::getBestHeight(int preferredHeight)
{
    const int extra = getOutlineThickness() * 2;
    // At least two rows high, and otherwise as tall as all rows up to the preferred height. With
    // row height 22, outline 1, 5 devices and preferred 100, this is max(46, min(112, 100)) = 100.
    return juce::jmax(getRowHeight() * 2 + extra, juce::jmin(getRowHeight() * getNumRows() + extra, preferredHeight));
}

int MidiList::getNumRows()
{
    return items.size();
}

void MidiList::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (!juce::isPositiveAndBelow(row, items.size()))
        return;
    if (rowIsSelected)
        g.fillAll(findColour(juce::TextEditor::highlightColourId).withMultipliedAlpha(0.3f));
    DeviceListRow::paint(g, *this, items[row].name, deviceManager.isMidiInputDeviceEnabled(items[row].identifier),
                         width, height);
}

void MidiList::listBoxItemClicked(int row, const juce::MouseEvent& e)
{
    selectRow(row);
    // Only a click in the leftmost square of the row, as wide as the row is high, flips the
    // device; a click elsewhere only selects the row.
    if (e.x < getRowHeight())
        flipEnablement(row);
}

void MidiList::listBoxItemDoubleClicked(int row, const juce::MouseEvent&)
{
    flipEnablement(row);
}

void MidiList::returnKeyPressed(int row)
{
    flipEnablement(row);
}

void MidiList::paintOverChildren(juce::Graphics& g)
{
    juce::ListBox::paintOverChildren(g);
    if (items.isEmpty())
        DeviceListRow::paintEmptyText(g, *this, noItemsMessage);
}

void MidiList::flipEnablement(int row)
{
    // A row outside the list, such as -1 when nothing is selected, is ignored.
    if (!juce::isPositiveAndBelow(row, items.size()))
        return;
    const auto id = items[row].identifier;
    deviceManager.setMidiInputDeviceEnabled(id, !deviceManager.isMidiInputDeviceEnabled(id));
    repaintRow(row);
}
