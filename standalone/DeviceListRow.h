#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** How the device panel's lists draw a row: a tick box left of x = the row height, the name
    beside it, dimmed while off. */
namespace DeviceListRow
{
void paint(juce::Graphics&, juce::ListBox& owner, const juce::String& name, bool enabled, int width, int height);
/** The text a list shows in grey when it has no rows. */
void paintEmptyText(juce::Graphics&, juce::ListBox& owner, const juce::String& text);
} // namespace DeviceListRow
