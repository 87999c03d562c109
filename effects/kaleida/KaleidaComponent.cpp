// The Kaleida panel as a table: its widgets bottom to top with their parameters and places, the
// design facts, and the fragment views' feed.

#include "KaleidaComponent.h"

#include "KaleidaDisplayFeed.h"
#include "KaleidaParameters.h"

#include "ZarqImages.h"
#include "editor/MySlider2DBinding.h"
#include "editor/MySliderBinding.h"
#include "editor/MyToggleButtonBinding.h"
#include "editor/MyWidgetFactory.h"
#include "engine/MyEffect.h"

using namespace MyLayout;

namespace
{
/** The nine parameter rows, top to bottom (the pause switch is the tenth row). */
constexpr int rowParameters[KaleidaComponent::numRows - 1] = {
    KaleidaParam::fragment,    KaleidaParam::envelope, KaleidaParam::delay,
    KaleidaParam::initialPitch, KaleidaParam::finalPitch, KaleidaParam::randomPitch,
    KaleidaParam::feedback,    KaleidaParam::density,  KaleidaParam::stereo,
};

/** The top of row `r` (0..9): its place as a fraction of the panel's height less the strips above
    and below the rows (single-precision factors). */
MyLength rowY(int r)
{
    static constexpr float places[KaleidaComponent::numRows] = { 0.0127f, 0.1139f, 0.211f,  0.308f,  0.4051f,
                                                                 0.5063f, 0.6034f, 0.7046f, 0.8101f, 0.9072f };
    return scaled(H - 143, places[r]) + 44;
}

/** The selectors' magenta: full while on, a little darker while off (until the group colours
    take over when painted). */
const juce::Colour selectorColour = juce::Colour::fromRGB(226, 1, 123);
} // namespace

MyEffectPanel::Design KaleidaComponent::design()
{
    Design d("KaleidaComponent", designedWidth, designedHeight, "zqk", ZarqImages::kaleidaTitle_png,
             ZarqImages::kaleidaTitle_pngSize, { W / 2 - 74, H - 37, 148, 24 });
    d.places.undoFromRight = 79;
    d.places.sidePanelsLeftOfCentre = 127;
    d.places.groupSelectorTop = 180;
    return d;
}

int KaleidaComponent::rowParameter(int r)
{
    return r >= 0 && r < numRows - 1 ? rowParameters[r] : -1;
}

void KaleidaComponent::addWidgets(MyWidgetTable& t)
{
    using namespace KaleidaParam;

    t.lightFrame(cadreValeurs, "cadreValeurs", { W - 312, 0, 226, H - 95 });
    t.darkFrame(cadreLabel, "cadreLabel", { W - 152, 42, 60, H - 145 });
    t.lightFrame(cadreDisplay, "cadreDisplay", { 1, 1, W - 313, H - 96 });
    t.presetStrip();
    t.interpolationControls();
    t.superPreset();
    t.superSlider();

    t.slider(gainSlider, "output gain", gain, { 33, 8, W - 413, 12 });
    t.slider(mixSlider, "dry/wet", mix, { 33, 24, W - 413, 12 });
    t.slider(fragmentSlider, "fragment duration", fragment, { W - 237, rowY(0), 81, 14 });
    t.slider(envelopeSlider, "envelope shape", envelope, { W - 237, rowY(1), 81, 14 });
    t.slider(delaySlider, "maximum delay", delay, { W - 237, rowY(2), 81, 14 });
    // With Shift held the two pitches move together; the gesture names only the dragged one.
    t.slider(initialPitchSlider, "pitch at fragment start", initialPitch, { W - 237, rowY(3), 81, 14 })
        .withShiftPartner(finalPitch);
    t.slider(finalPitchSlider, "pitch at fragment end", finalPitch, { W - 237, rowY(4), 81, 14 })
        .withShiftPartner(initialPitch);
    t.slider(feedbackSlider, "feedback", feedback, { W - 237, rowY(6), 81, 14 });
    t.slider(densitySlider, "fragment density", density, { W - 237, rowY(7), 81, 14 });

    t.value(gainLabel, "output gain", gain, { W - 374, 7, 49, 14 });
    t.value(mixLabel, "dry/wet", mix, { W - 374, 23, 49, 14 });
    t.value(fragmentLabel, "fragment duration", fragment, { W - 151, rowY(0), 50, 14 });
    t.value(envelopeLabel, "envelope shape", envelope, { W - 151, rowY(1), 50, 14 });
    t.value(delayLabel, "maximum delay", delay, { W - 151, rowY(2), 50, 14 });
    t.value(initialPitchLabel, "pitch at fragment start", initialPitch, { W - 151, rowY(3), 50, 14 });
    t.value(finalPitchLabel, "pitch at fragment end", finalPitch, { W - 151, rowY(4), 50, 14 });
    t.value(randomPitchLabel, "random pitch variation ", randomPitch, { W - 151, rowY(5), 50, 14 });
    t.value(feedbackLabel, "feedback", feedback, { W - 151, rowY(6), 50, 14 });
    t.value(densityLabel, "fragment density", density, { W - 151, rowY(7), 50, 14 });
    t.value(stereoLabel, "stereo width", stereo, { W - 151, rowY(8), 50, 14 });

    // Fragment (y) opens its gesture first; every move writes Delay (x), then Fragment. The host's
    // highlight of either goes to the rows, not the pad.
    t.pad(pad, std::make_unique<MyJuceSlider2D>("Slider2DLeft"), "new component", delay, fragment,
          { 6, 44, W - 323, H - 143 })
        .openingYFirst()
        .withoutHighlight();
    t.ground(*pad, juce::Colours::black);
    t.view(kaleidaViewLeft, std::make_unique<KaleidaView>("kaleidaViewLeft"), "kaleidaViewLeft",
           { W - 302, 6, 209, 15 });
    t.view(kaleidaViewRight, std::make_unique<KaleidaView>("kaleidaViewRight"), "kaleidaViewRight",
           { W - 302, 22, 209, 15 });

    t.fileButtons();
    t.agitationControls();

    t.caption(gainCaption, "gain", { 5, 8, 25, 14 }, gain);
    t.caption(mixCaption, "mix", { 5, 24, 25, 14 }, mix);
    t.caption(fragmentCaption, "fragment", { W - 302, rowY(0), 56, 14 }, fragment);
    t.caption(envelopeCaption, "envelope", { W - 302, rowY(1), 56, 14 }, envelope);
    t.caption(delayCaption, "delay", { W - 302, rowY(2), 56, 14 }, delay);
    t.caption(initialPitchCaption, "initial pitch", { W - 302, rowY(3), 62, 14 }, initialPitch);
    t.caption(finalPitchCaption, "final pitch", { W - 302, rowY(4), 61, 14 }, finalPitch);
    t.caption(randomPitchCaption, "random pitch", { W - 302, rowY(5), 69, 14 }, randomPitch);
    t.caption(feedbackCaption, "feedback", { W - 302, rowY(6), 56, 14 }, feedback);
    t.caption(densityCaption, "density", { W - 302, rowY(7), 56, 14 }, density);
    t.caption(stereoCaption, "mono/stereo", { W - 302, rowY(8), 63, 14 }, stereo);

    t.slider(randomPitchSlider, "random pitch variation ", randomPitch, { W - 237, rowY(5), 81, 14 });
    t.slider(stereoSlider, "stereo width", stereo, { W - 237, rowY(8), 81, 14 });

    t.selector(gainAgit, gain, { W - 325, 7, 8, 14 });
    t.selector(mixAgit, mix, { W - 325, 23, 8, 14 });
    t.selector(fragmentAgit, fragment, { W - 101, rowY(0), 8, 14 });
    t.selector(envelopeAgit, envelope, { W - 101, rowY(1), 8, 14 });
    t.selector(delayAgit, delay, { W - 101, rowY(2), 8, 14 });
    t.selector(initialPitchAgit, initialPitch, { W - 101, rowY(3), 8, 14 });
    t.selector(finalPitchAgit, finalPitch, { W - 101, rowY(4), 8, 14 });
    t.selector(randomPitchAgit, randomPitch, { W - 101, rowY(5), 8, 14 });
    t.selector(feedbackAgit, feedback, { W - 101, rowY(6), 8, 14 });
    t.selector(densityAgit, density, { W - 101, rowY(7), 8, 14 });
    t.selector(stereoAgit, stereo, { W - 101, rowY(8), 8, 14 });

    // The pause switch's tooltip is the agitation switch's, as it always was; the host's query
    // does not find its parameter under the mouse.
    t.toggle(pauseButton, "Active", "Paused", "agitation on/off", KaleidaParam::pause, { W - 237, rowY(9), 81, 14 }, true)
        .withoutHostQuery();
    t.caption(pauseCaption, "kaleidle", { W - 302, rowY(9), 63, 14 });

    t.logoButton(false);
    t.midiPanel();
    t.groupSelector();
    t.midiAndOscButtons("midi configuration");
    t.historyButtons();
    t.manualButton();
    t.oscPanel();

    for (auto* selector : { gainAgit.get(), mixAgit.get(), fragmentAgit.get(), envelopeAgit.get(), delayAgit.get(),
                            initialPitchAgit.get(), finalPitchAgit.get(), randomPitchAgit.get(), feedbackAgit.get(),
                            densityAgit.get(), stereoAgit.get() })
    {
        selector->onColour = selectorColour;
        selector->offColour = selectorColour.darker(0.9f);
    }

    // The group selector reads as the agitation values beside it.
    auto& group = *agitGroupSelector;
    group.setColour(juce::Label::backgroundColourId, juce::Colours::black);
    group.setColour(juce::Label::textColourId, MyWidgetFactory::valueTextColour);
    group.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    group.setColour(juce::TextEditor::highlightColourId, juce::Colour(0xFFC8C8C8));
}

void KaleidaComponent::takePictures()
{
    padBackground = picture(ZarqImages::kaleidaPad_png, ZarqImages::kaleidaPad_pngSize);
    viewBackground = picture(ZarqImages::kaleidaView_png, ZarqImages::kaleidaView_pngSize);
    pad->setBackground(padBackground);
    kaleidaViewLeft->setImage(viewBackground);
    kaleidaViewRight->setImage(viewBackground);
    // The editor lays the panel out once it is sized, which rescales both views' pictures.
}

void KaleidaComponent::updateKaleidaView()
{
    const auto* feed = dynamic_cast<const KaleidaDisplayFeed*>(&effect());
    if (feed == nullptr)
        return;
    KaleidaView* views[] = { kaleidaViewLeft.get(), kaleidaViewRight.get() };
    for (int channel = 0; channel < 2; ++channel)
    {
        float start = 0.0f, end = 1.0f, envelope = 0.0f;
        const bool mainSource = feed->getPhaseParam(channel, &start, &end, &envelope);
        views[channel]->setValues(start, end, envelope, ! mainSource);
    }
}
