/*
 * Builds one side's channel list from the current device's input or output channel names, and
 * applies clicks back to the device manager. refresh fills items, which getNumRows and
 * paintListBoxItem read, while isRowActive reads the active bits from the manager's current setup
 * on each call instead of caching them. flipEnablement copies that setup, lets
 * ChannelSelectorRules change the channel bits of the copy, then writes the copy back with
 * setAudioDeviceSetup.
 */
#include "ChannelSelectorListBox.h"

#include "ChannelSelectorRules.h"
#include "DeviceListRow.h"

using ChannelList = AudioDeviceSettingsPanel::ChannelSelectorListBox;

namespace
{
/** "Left 1" + "Left 2" reads "Left 1 + 2": the common words are dropped from the second name. */
juce::String pairName(const juce::String& first, const juce::String& second)
{
    int common = 0;
    // common ends as the length of the longest case-insensitive shared prefix; no longer prefix
    // can match after a shorter one fails, so keeping the last match is enough.
    for (int i = 1; i <= juce::jmin(first.length(), second.length()); ++i)
        if (first.substring(0, i).equalsIgnoreCase(second.substring(0, i)))
            common = i;
    // Backs the cut to just after a space, so only whole words are dropped: "Left 1"/"Left 2" keep
    // 5 and give "Left 1 + 2", while "Out10"/"Out11" share "Out1" with no space and fall to 0,
    // giving "Out10 + Out11".
    while (common > 0 && !juce::CharacterFunctions::isWhitespace(first[common - 1]))
        --common;
    return first.trim() + " + " + second.substring(common).trim();
}
} // namespace

ChannelList::ChannelSelectorListBox(const AudioDeviceSetupDetails& s, BoxType t, const juce::String& noItems)
    : juce::ListBox({}, nullptr), setup(s), type(t), noItemsMessage(noItems)
{
    refresh();
    setModel(this);
    setOutlineThickness(1);
}

void ChannelList::refresh()
{
    items.clear();
    if (auto* device = setup.manager->getCurrentAudioDevice())
    {
        const auto names = type == audioInputType ? device->getInputChannelNames() : device->getOutputChannelNames();
        // With 5 names the rows are (0,1), (2,3) and a lone row for name 4; row r stands for
        // channels 2r and 2r+1, which isRowActive and flipEnablement rely on.
        if (setup.useStereoPairs)
            for (int i = 0; i < names.size(); i += 2)
                items.add(i + 1 < names.size() ? pairName(names[i], names[i + 1]) : names[i].trim());
        else
            items = names;
    }
    updateContent();
    repaint();
}

int ChannelList::getBestHeight(int maxHeight)
{
    const int rowHeight = getRowHeight();
    // Example: row height 22, maxHeight 100, 7 rows gives jlimit(2, 4, 7) = 4 rows, so 88 plus
    // twice the outline. An empty list still reserves 2 rows for the no-items text.
    return rowHeight * juce::jlimit(2, juce::jmax(2, maxHeight / rowHeight), getNumRows()) + getOutlineThickness() * 2;
}

int ChannelList::getNumRows()
{
    return items.size();
}

juce::BigInteger ChannelList::activeChannels(const juce::AudioDeviceManager::AudioDeviceSetup& config, BoxType t)
{
    return t == audioInputType ? config.inputChannels : config.outputChannels;
}

bool ChannelList::isRowActive(int row) const
{
    const auto active = activeChannels(setup.manager->getAudioDeviceSetup(), type);
    if (setup.useStereoPairs)
        return active[row * 2] || active[row * 2 + 1];
    return active[row];
}

void ChannelList::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool)
{
    if (!juce::isPositiveAndBelow(row, items.size()))
        return;
    g.fillAll(findColour(juce::ListBox::backgroundColourId));
    DeviceListRow::paint(g, *this, items[row], isRowActive(row), width, height);
}

void ChannelList::listBoxItemClicked(int row, const juce::MouseEvent& e)
{
    // Shift is only honoured in the output list; in the input list a Shift-click behaves as a
    // plain click.
    if (e.mods.isShiftDown() && type == audioOutputType)
    {
        flipEnablement(row, true);
        return;
    }
    selectRow(row);
    // Only a click within one row-height of the left edge toggles; elsewhere it only selects.
    if (e.x < getRowHeight())
        flipEnablement(row, false);
}

void ChannelList::listBoxItemDoubleClicked(int row, const juce::MouseEvent&)
{
    flipEnablement(row, false);
}

void ChannelList::returnKeyPressed(int row)
{
    flipEnablement(row, false);
}

void ChannelList::paintOverChildren(juce::Graphics& g)
{
    juce::ListBox::paintOverChildren(g);
    if (items.isEmpty())
        DeviceListRow::paintEmptyText(g, *this, noItemsMessage);
}

void ChannelList::flipEnablement(int row, bool shiftWalk)
{
    if (!juce::isPositiveAndBelow(row, items.size()))
        return;

    // Works on a copy: nothing reaches the device until setAudioDeviceSetup at the end, and each
    // early return drops the copy unapplied.
    auto config = setup.manager->getAudioDeviceSetup();
    const bool input = type == audioInputType;
    // Clearing the default-channels flag on the copy makes the manager use these explicit bits
    // rather than the device's default channels.
    auto& channels = input ? config.inputChannels : config.outputChannels;
    (input ? config.useDefaultInputChannels : config.useDefaultOutputChannels) = false;
    int minCount = input ? setup.minNumInputChannels : setup.minNumOutputChannels;
    int maxCount = input ? setup.maxNumInputChannels : setup.maxNumOutputChannels;

    if (setup.useStereoPairs)
    {
        // Rows stand for channel pairs: switch pairs under halved counts.
        juce::BigInteger pairs;
        // Pair p is on when channel 2p or 2p+1 is; the counts are halved, so a maximum of 5
        // channels allows 2 pairs.
        for (int i = 0; i < 256; i += 2)
            pairs.setBit(i / 2, channels[i] || channels[i + 1]);
        ChannelSelectorRules::flip(pairs, row, minCount / 2, maxCount / 2);
        // Each pair bit is spread back to both of its channels, so switching a pair sets or clears
        // both together.
        for (int i = 0; i < 256; ++i)
            channels.setBit(i, pairs[i / 2]);
    }
    else if (shiftWalk && !input)
    {
        // The walk is planned on the channels active at the click; each row then comes on as a
        // plain click would switch it, and the device is reconfigured once.
        const auto walked = ChannelSelectorRules::shiftWalk(channels, row, items.size(), maxCount);
        if (walked.isEmpty())
            return;
        for (int r : walked)
        {
            // Each walked row is selected in turn, leaving the last one selected.
            selectRow(r);
            ChannelSelectorRules::flip(channels, r, minCount, maxCount);
        }
    }
    else if (!ChannelSelectorRules::flip(channels, row, minCount, maxCount))
    {
        return;
    }
    // true asks the manager to treat this as the chosen setup.
    setup.manager->setAudioDeviceSetup(config, true);
}
