/*
 * Paints the shared panel ground in a fixed order, each layer over the last: grey fill, logos and
 * title, light boxes, the dividing line, a grey gap cut into that line, and the maker badge. face
 * shrinks a frame to its inner face.
 */
#include "MyPanelBackground.h"

namespace MyPanelBackground
{
void paint(juce::Graphics& g, int w, int h, const Pictures& pictures)
{
    // The family logo and title are centred and shrunk to fit but never enlarged; the maker logo,
    // drawn with centred alone, may be scaled up.
    const auto centredReduced = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;

    g.fillAll(juce::Colour(0xFF4E4E56));

    g.setColour(juce::Colours::black);
    g.drawImageWithin(pictures.familyLogo, 13, h - 40, 128, 27, centredReduced);
    const auto& t = pictures.titleBox;
    g.drawImageWithin(pictures.title, t.getX(), t.getY(), t.getWidth(), t.getHeight(), centredReduced);
    g.drawImageWithin(pictures.makerLogo, w - 49, h - 48, 47, 46, juce::RectanglePlacement::centred);

    g.setColour(juce::Colour(0xFFBCBCC2));
    g.fillRoundedRectangle(juce::Rectangle<int>(w - 85, 2, 83, 173).toFloat(), 1.0f);
    g.fillRoundedRectangle(juce::Rectangle<int>(2, h - 94, w - 4, 40).toFloat(), 1.0f);
    g.fillRoundedRectangle(juce::Rectangle<int>(w - 85, 177, 83, h - 273).toFloat(), 1.0f);
    g.fillRect(w - 62, 172, 35, 18);
    g.fillRect(w - 62, h - 110, 35, 18);

    g.setColour(juce::Colour(0xFF8996A0));
    g.fillRect(0, h - 52, w, 2);

    // A gap in the line where the title sits.
    g.setColour(juce::Colour(0xFF4E4E56));
    // Repaints the panel grey over the line. The 35-pixel gap runs from w/2 - 17 to w/2 + 18, and
    // its 9-pixel height covers the 2-pixel line with room above and below.
    g.fillRect(w / 2 - 17, h - 54, 35, 9);

    g.setColour(juce::Colours::black);
    const auto& badge = pictures.makerBadge;
    g.drawImage(badge, 130, h - 18, 31, 14, 0, 0, badge.getWidth(), badge.getHeight());
}

juce::Rectangle<int> face(juce::Rectangle<int> r)
{
    // jmax keeps a frame under 2 pixels wide or high from giving a negative size: a 1 by 5 frame
    // gives 0 by 3.
    return { r.getX() + 1, r.getY() + 1, juce::jmax(0, r.getWidth() - 2), juce::jmax(0, r.getHeight() - 2) };
}
} // namespace MyPanelBackground
