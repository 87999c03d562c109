// The Stilmo panel as a table: its widgets bottom to top with their parameters and places, the
// design facts, and the waveform view's feed.

#include "StilmoComponent.h"

#include "StilmoDisplayFeed.h"
#include "StilmoParameters.h"
#include "StilmoViewBinding.h"

#include "ZarqImages.h"
#include "editor/MyAgitSelectorBinding.h"
#include "editor/MyValueLabelBinding.h"
#include "editor/MySliderBinding.h"
#include "engine/MyEffect.h"

using namespace MyLayout;

namespace
{
/** The left group's width, and the right group's (each about half of the area left of the
    preset column). */
const MyLength P = scaled(W - 87, 0.499f);
const MyLength Q = scaled(W - 87, 0.501f);
} // namespace

// The title image sits at x W / 2 - 52 with width 105, so it is centred on the panel (about W / 2
// + 0.5); the history buttons are placed 113 pixels up from the bottom.
MyEffectPanel::Design StilmoComponent::design()
{
    Design d("StilmoComponent", designedWidth, designedHeight, "zqs", ZarqImages::stilmoTitle_png,
             ZarqImages::stilmoTitle_pngSize, { W / 2 - 52, H - 39, 105, 26 });
    d.places.historyFromBottom = 113;
    return d;
}

// Frames are added first so that the labels, sliders and buttons added after them lie over them.
// Both groups share the width W - 87 left of the preset column, the left one P wide and the right
// one Q.
void StilmoComponent::addWidgets(MyWidgetTable& t)
{
    using namespace StilmoParam;

    // The display frame stops at H - 174, one pixel above the value frame, which starts at H - 173
    // and is 78 high.
    t.lightFrame(cadreDisplay, "cadreDisplay", { 1, 1, W - 87, H - 174 });
    t.frame(cadreValeurs, "cadreValeurs", { 1, H - 173, W - 87, 78 });
    // x = W - Q - 86 puts this frame's right edge at W - 86, the same right edge as cadreValeurs
    // (1 + W - 87).
    t.lightFrame(rightFrame, "new component", { W - Q - 86, H - 173, Q, 78 });
    t.darkFrame(rightLabelFrame, "cadreLabel", { W - 144, H - 170, 53, 71 });
    t.value(mixLabel, "dry/wet", mix, { W - 144, H - 113, 45, 14 });
    t.lightFrame(leftFrame, "new component", { 1, H - 173, P, 78 });
    t.darkFrame(leftLabelFrame, "cadreLabel", { P - 58, H - 170, 55, 71 });
    t.value(gainLabel, "output gain", gain, { P - 57, H - 113, 45, 14 });
    t.presetStrip();
    t.interpolationControls();
    t.superPreset();
    t.superSlider();

    // The rows step by 18 pixels (H - 170, H - 152, H - 134), and Begin and End sit 14 apart above
    // the value frame.
    t.value(beginLabel, "start loop time", begin, { 39, H - 204, 49, 14 });
    t.value(endLabel, "end loop time", end, { 39, H - 190, 49, 14 });
    t.value(pitchLabel, "first loop transposition", pitch, { P - 57, H - 170, 45, 14 });
    t.value(pitchOffsetLabel, "pitch offset between loops", pitchOffset, { P - 57, H - 152, 45, 14 });
    t.value(randomPitchLabel, "random pitch amount for each loop", randomPitch, { P - 57, H - 134, 45, 14 });
    t.value(randomDurLabel, "random duration variation for each loop", randomDur, { W - 144, H - 152, 45, 14 });
    t.value(loopsLabel, "number of loops", loops, { W - 144, H - 170, 45, 14 });
    t.value(stereoLabel, "stereo width", stereo, { W - 144, H - 134, 45, 14 });

    t.slider(gainSlider, "output gain", gain, { 71, H - 112, Q - 134, 12 });
    // Right-group sliders run from W - Q - 23 for Q - 124 pixels, ending at W - 147, just left of
    // their values at W - 144.
    t.slider(mixSlider, "dry/wet", mix, { W - Q - 23, H - 112, Q - 124, 12 });
    // Left-group sliders start at 71, after the captions, and are P - 134 wide, ending at P - 63,
    // just left of their values at P - 57.
    t.slider(pitchSlider, "first loop transposition", pitch, { 71, H - 169, P - 134, 12 });
    t.slider(pitchOffsetSlider, "pitch offset between loops", pitchOffset, { 71, H - 151, P - 134, 12 });
    t.slider(randomPitchSlider, "random pitch amount for each loop", randomPitch, { 71, H - 133, P - 134, 12 });
    t.slider(randomDurSlider, "random duration variation for each loop", randomDur,
             { W - Q - 23, H - 152, Q - 124, 12 });
    t.slider(loopsSlider, "number of loops", loops, { W - Q - 23, H - 169, Q - 124, 12 });
    // Stereo width means nothing with one input and one output.
    t.slider(stereoSlider, "stereo width", stereo, { W - Q - 23, H - 134, Q - 124, 12 })
        .enabledWhen([this] { return ! effect().isMono(); });

    // The hold toggle spans x 193 to W - 266, filling the gap between Reset Phases (106 to 186)
    // and Random Phases (from W - 259) with 7 pixels on each side.
    t.toggle(holdButton, "Stilmo", "Stilmo", "start/stop stilmoing", hold, { 193, H - 198, W - 459, 14 });
    t.momentary(resetPhasesButton, "Reset Phases", "resync all the loops", resetPhases, { 106, H - 198, 80, 14 });
    t.momentary(randomPhasesButton, "Random Phases", "randomize all the loops", randomPhases,
                { W - 259, H - 198, 80, 14 });
    t.fileButtons();
    t.agitationControls();

    t.caption(beginCaption, "begin", { 7, H - 204, 34, 14 }, begin);
    t.caption(endCaption, "end", { 8, H - 190, 31, 14 }, end);
    t.caption(gainCaption, "gain", { 6, H - 113, 32, 14 }, gain);
    t.caption(mixCaption, "mix", { W - Q - 83, H - 113, 32, 14 }, mix);
    t.caption(pitchCaption, "pitch", { 7, H - 170, 32, 14 }, pitch);
    t.caption(pitchOffsetCaption, "pitch offset", { 7, H - 152, 55, 14 }, pitchOffset);
    t.caption(randomPitchCaption, "random pitch", { 7, H - 134, 63, 14 }, randomPitch);
    t.caption(randomDurCaption, "random dur", { W - Q - 83, H - 153, 57, 14 }, randomDur);
    t.caption(loopsCaption, "nr of loops", { W - Q - 83, H - 170, 53, 14 }, loops);
    t.caption(stereoCaption, "mono/stereo", { W - Q - 83, H - 135, 60, 14 }, stereo);

    // Each selector is 8 pixels wide and starts where its value label ends, for example Begin's
    // label at 39 to 88 and its selector at 88.
    t.selector(beginAgit, begin, { 88, H - 204, 8, 14 });
    t.selector(endAgit, end, { 88, H - 190, 8, 14 });
    t.selector(gainAgit, gain, { P - 12, H - 113, 8, 14 });
    t.selector(mixAgit, mix, { W - 99, H - 113, 8, 14 });
    t.selector(pitchAgit, pitch, { P - 12, H - 170, 8, 14 });
    t.selector(offsetAgit, pitchOffset, { P - 12, H - 152, 8, 14 });
    t.selector(randomPitchAgit, randomPitch, { P - 12, H - 134, 8, 14 });
    t.selector(randomDurAgit, randomDur, { W - 99, H - 152, 8, 14 });
    t.selector(loopsAgit, loops, { W - 99, H - 170, 8, 14 });
    t.selector(stereoAgit, stereo, { W - 99, H - 134, 8, 14 });

    // The view is inset within the display frame: x 6 to W - 90 inside a frame that spans 1 to W -
    // 86.
    t.view(view, std::make_unique<StilmoView>(), "stilmoView", { 6, 6, W - 96, H - 214 });
    t.ground(*view, juce::Colours::black);
    // The binding takes the view by reference, so it can be added only after the view exists.
    bindings.add<StilmoViewBinding>(*editor, *view, begin, end, center, duration);

    t.logoButton(false);
    t.midiPanel();
    t.groupSelector();

    // Center and Duration: shown and lit by the host's highlight, but offered to no parameter query.
    t.value(centerLabel, "start loop time", center, { W - 144, H - 204, 46, 14 }).withoutHostQuery();
    t.value(durationLabel, "end loop time", duration, { W - 144, H - 190, 46, 14 }).withoutHostQuery();
    t.caption(centerCaption, "center", { W - 179, H - 204, 38, 14 }, center);
    // The caption reading "width" is tied to the duration parameter.
    t.caption(widthCaption, "width", { W - 178, H - 190, 35, 14 }, duration);
    t.selector(centerAgit, center, { W - 98, H - 204, 8, 14 }).withoutHostQuery();
    t.selector(durationAgit, duration, { W - 98, H - 190, 8, 14 }).withoutHostQuery();

    t.midiAndOscButtons({});
    t.oscPanel();
    t.historyButtons();
    t.manualButton();

    // The selectors' own colours, under the group colours they show once set.
    const juce::Colour magenta(226, 1, 123);
    // All twelve selectors, Center's and Duration's included, get the same colours: magenta when
    // on, and magenta darkened by 1.5 when off.
    for (auto* selector : { beginAgit.get(), endAgit.get(), gainAgit.get(), mixAgit.get(), pitchAgit.get(),
                            offsetAgit.get(), randomPitchAgit.get(), randomDurAgit.get(), loopsAgit.get(),
                            stereoAgit.get(), centerAgit.get(), durationAgit.get() })
    {
        selector->offColour = magenta.darker(1.5f);
        selector->onColour = magenta;
    }
}

void StilmoComponent::takePictures()
{
    selectionPicture = picture(ZarqImages::stilmoSelection_png, ZarqImages::stilmoSelection_pngSize);
    // The view's copy shares the panel's image data, because JUCE images are reference-counted.
    view->selectionImage = selectionPicture;
}

void StilmoComponent::updateStilmoView()
{
    auto& e = effect();
    // Hold counts as on when its normalised value is above 0.5.
    view->held = e.getIndexedParameter(StilmoParam::hold) > 0.5f;
    // The feed is reached by a cast from the engine's effect type. An effect without a feed leaves
    // the wave and phases as they were, but the hold state still updates and the view still
    // repaints.
    if (auto* feed = dynamic_cast<StilmoDisplayFeed*>(&e))
    {
        feed->getWave(view->getWavePoints());
        // The array is the one the processor keeps, and the loop count tells the view how many of
        // its entries to draw.
        view->setPhases(feed->getPhases(), feed->getNumLoop());
    }
    view->doRepaint();
}

void StilmoComponent::paintOverChildren(juce::Graphics& g)
{
    // The kit's lines are drawn first, so the view's elastic lines lie over them. The null check
    // covers a paint that comes before the view has been created.
    MyEffectPanel::paintOverChildren(g);
    if (view != nullptr)
        view->drawElastic(g, 0, 0);
}
