/*
 * Draws a device list row as a tick box whose right edge is at x = the row height, with the name
 * after it. A separate helper draws the grey text a list shows when it has no rows.
 */
#include "DeviceListRow.h"

namespace DeviceListRow
{
void paint(juce::Graphics& g, juce::ListBox& owner, const juce::String& name, bool enabled, int width, int height)
{
    const int tickX = owner.getRowHeight();
    // Example: height 20 gives a 15-pixel box at x = rowHeight - 15, centred vertically at y 2.5.
    const float tickSize = (float) height * 0.75f;
    owner.getLookAndFeel().drawTickBox(g, owner, (float) tickX - tickSize, ((float) height - tickSize) * 0.5f, tickSize,
                                       tickSize, enabled, true, true, false);

    // A disabled device's name is drawn at 60% of the list's text alpha.
    g.setColour(owner.findColour(juce::ListBox::textColourId, true).withMultipliedAlpha(enabled ? 1.0f : 0.6f));
    g.setFont((float) height * 0.6f);
    g.drawText(name, tickX + 5, 0, width - tickX - 5, height, juce::Justification::centredLeft, true);
}

void paintEmptyText(juce::Graphics& g, juce::ListBox& owner, const juce::String& text)
{
    g.setColour(juce::Colours::grey);
    g.setFont(0.5f * (float) owner.getRowHeight());
    // The text is centred in the list's top half, in a font half the row height.
    g.drawText(text, 0, 0, owner.getWidth(), owner.getHeight() / 2, juce::Justification::centred, true);
}
} // namespace DeviceListRow
