// The panel's layout for any size and its painted background. The three filter columns share the
// width left of the fixed right-hand column (88 pixels), a third each; everything else keeps its
// size and its distance from the right or the bottom edge.

#include "RastrelComponent.h"


#include <cmath>

namespace
{
/** Nearest integer to (w - 88) x k, the product in single precision. */
int column(int w, float k)
{
    return (int) std::nearbyint((float) (w - 88) * k);
}

/** Caption widths of "res1" to "res5". */
constexpr int resonanceCaptionWidths[RastrelParam::numCombs] = { 30, 30, 30, 31, 32 };
} // namespace

void RastrelComponent::resized()
{
    if (oscPanel == nullptr)
        return; // sized before the widgets exist

    const int w = getWidth();
    const int h = getHeight();
    const int r = column(w, 0.3333f);
    const int r2 = column(w, 0.6667f);

    cadreHaut->setBounds(2, 1, w - 88, h - 235);
    leftColumnFrame->setBounds(0, 0, r, h - 96);
    upperFrame->setBounds(2, 1, w - 88, h - 96);
    cadreBas->setBounds(2, h - 234, w - 88, 139);
    lowPassColumnFrame->setBounds(w - r - 86, h - 234, r, 139);
    cadreLabelLP->setBounds(w - 145, h - 229, 55, 130);
    cadreLabelRes->setBounds(2 * r - 52, h - 229, 50, 130);
    frequencyColumnFrame->setBounds(2, h - 234, r, 139);
    cadreLabelFreq->setBounds(r - 52, h - 229, 50, 130);
    displayFrame->setBounds(r, 0, r2, h - 235);
    resonanceColumnFrame->setBounds(r + 2, h - 234, r, 139);

    // Gain and mix faders beside the display.
    gainCaption->setBounds(16, 4, 32, 14);
    gainSlider->setBounds(22, 19, 12, h - 275);
    gainLabel->setBounds(7, h - 252, 41, 14);
    gainAgit->setBounds(48, h - 252, 8, 14);
    mixCaption->setBounds(67, 4, 24, 14);
    mixSlider->setBounds(71, 19, 12, h - 275);
    mixLabel->setBounds(56, h - 252, 41, 14);
    mixAgit->setBounds(97, h - 252, 8, 14);
    fftDisplay->setBounds(111, 5, w - 216, h - 244);
    vuMeter->setBounds(r2 + r - 14, 5, 10, h - 244);

    // The three filter columns: the master row, then one row per comb.
    using namespace RastrelParam;
    const int masterY = h - 220;
    masterFrequencyCaption->setBounds(5, masterY, 32, 14);
    masterFrequencySlider->setBounds(40, masterY + 1, r - 96, 12);
    masterFrequencyLabel->setBounds(r - 52, masterY, 41, 14);
    getFilterAgit(masterFrequency)->setBounds(r - 11, masterY, 8, 14);
    masterResonanceCaption->setBounds(r + 8, masterY, 24, 14);
    masterResonanceSlider->setBounds(r + 42, masterY + 1, r - 96, 12);
    masterResonanceLabel->setBounds(2 * r - 52, masterY, 42, 14);
    getFilterAgit(masterResonance)->setBounds(2 * r - 10, masterY, 8, 14);
    masterLowPassCaption->setBounds(w - r - 79, masterY, 24, 14);
    masterLowPassSlider->setBounds(w - r - 52, masterY + 1, r - 96, 12);
    masterLowPassLabel->setBounds(w - 143, masterY, 45, 14);
    getFilterAgit(masterLowPass)->setBounds(w - 98, masterY, 8, 14);
    for (int k = 0; k < numCombs; ++k)
    {
        const auto c = (size_t) k;
        const int y = h - 193 + 19 * k;
        frequencyCaptions[c]->setBounds(5, y, 32, 14);
        frequencySliders[c]->setBounds(40, y + 1, r - 96, 12);
        frequencyLabels[c]->setBounds(r - 52, y, 41, 14);
        getFilterAgit(frequency1 + k)->setBounds(r - 11, y, 8, 14);
        resonanceCaptions[c]->setBounds(r + 8, y, resonanceCaptionWidths[k], 14);
        resonanceSliders[c]->setBounds(r + 42, y + 1, r - 96, 12);
        resonanceLabels[c]->setBounds(2 * r - 52, y, 42, 14);
        getFilterAgit(resonance1 + k)->setBounds(2 * r - 10, y, 8, 14);
        // The last low-pass caption sits a pixel further right.
        lowPassCaptions[c]->setBounds(w - r - (k == numCombs - 1 ? 78 : 79), y, 24, 14);
        lowPassSliders[c]->setBounds(w - r - 52, y + 1, r - 96, 12);
        lowPassLabels[c]->setBounds(w - 143, y, 45, 14);
        getFilterAgit(lowPass1 + k)->setBounds(w - 98, y, 8, 14);
    }

    // The right-hand column and the bottom strip.
    MyEffectPanel::SharedPlaces shared;
    shared.historyFromBottom = 113;
    shared.superStripLeft = 8;
    shared.oscFromRight = 86;
    layOutSharedWidgets(shared);
}

void RastrelComponent::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    paintGround(g, { w / 2 - 88, h - 40, 177, 27 }, { cadreHaut.get(), cadreBas.get() });

    g.setColour(juce::Colours::black);
    g.fillRect(cadreLabelFreq->getBounds());
    g.fillRect(cadreLabelRes->getBounds());
    g.fillRect(cadreLabelLP->getBounds());

    g.setColour(juce::Colour::fromRGB(17, 31, 66));
    g.fillRect(fftDisplay->getBounds());
}

void RastrelComponent::paintOverChildren(juce::Graphics& g)
{
    for (auto* slider : { interSpeedSlider.get(), superSlider.get(), gainSlider.get(), mixSlider.get() })
        slider->DrawElas(g);
    for (int index = RastrelParam::masterFrequency; index < RastrelParam::loadSpeed; ++index)
        getFilterSlider(index)->DrawElas(g);
}
