// The Tolvane panel as a table: its widgets bottom to top with their parameters and places, and the
// design facts.

#include "TolvaneComponent.h"

#include "TolvaneParameters.h"

#include "ZarqImages.h"
#include "editor/MySlider2DBinding.h"
#include "engine/MyEffect.h"

using namespace MyLayout;

MyEffectPanel::Design TolvaneComponent::design()
{
    // The title picture sits at x = W / 2 - 82 with width 165, so it is centred. At 580 x 380 it
    // spans 208..373 across and 344..367 down, 13 pixels above the bottom.
    Design d("TolvaneComponent", designedWidth, designedHeight, "zqt", ZarqImages::tolvaneTitle_png,
             ZarqImages::tolvaneTitle_pngSize, { W / 2 - 82, H - 36, 165, 23 });
    d.pictureKnobs = true;
    d.places.undoFromRight = 81;
    d.midiSettingsMenu = true;
    return d;
}

void TolvaneComponent::addWidgets(MyWidgetTable& t)
{
    using namespace TolvaneParam;
    // The modulation groups of the right-hand column start at these heights.
    const auto r1 = scaled(H - 96, 0.2852f);
    const auto r2 = scaled(H - 96, 0.5387f);
    const auto r3 = scaled(H - 96, 0.7676f);

    // Spans W - 371 to W - 313 and H - 216 to H - 99, exactly around the value and selector
    // columns of the six left rows, from H - 212 down to gain2's H - 118 + 14.
    t.darkFrame(cadreLabel2, "cadreLabel2", { W - 371, H - 216, 58, 117 });
    t.lightFrame(cadreDisplay, "cadreDisplay", { 1, 1, W - 310, H - 96 });
    // A left row lines up slider, value and selector. At W = 580 the slider spans 60..205, the
    // value 209..259 and the selector 259..267, so the value and selector touch.
    t.selector(gain2Agit, gain2, { W - 321, H - 118, 8, 14 });
    t.value(gain2Label, "second output gain", gain2, { W - 371, H - 118, 50, 14 });
    t.slider(gain2Slider, "second output gain", gain2, { 60, H - 118, W - 435, 14 });
    t.caption(gain2Caption, "gain", { 9, H - 118, 37, 14 }, gain2);
    t.lightFrame(cadreValeurs, "cadreValeurs", { W - 309, 1, 223, H - 96 });
    t.value(delay2Label, "second delay", delay2, { W - 371, H - 135, 50, 14 });
    t.darkFrame(cadreLabel1, "cadreLabel1", { W - 148, 5, 58, H - 104 });

    // These shared controls come from the table itself, with no place given here.
    t.presetStrip();
    t.interpolationControls();
    t.superPreset();
    t.superSlider();

    // Rows step by 17 pixels within a voice, with 26 between the first voice's gain and the second
    // voice's transposition. At H = 380 the rows sit at 168, 185 and 202, then at 228, 245 and
    // gain2's 262.
    t.slider(transpose1Slider, "first transposition", transpose1, { 60, H - 212, W - 435, 14 });
    t.slider(delay1Slider, "first delay", delay1, { 60, H - 195, W - 435, 14 });
    t.slider(gain1Slider, "first output gain", gain1, { 60, H - 178, W - 435, 14 });
    t.slider(transpose2Slider, "second transposition", transpose2, { 60, H - 152, W - 435, 14 });
    t.slider(delay2Slider, "second delay", delay2, { 60, H - 135, W - 435, 14 });
    // The right column runs caption at W - 298, slider at W - 237 (87 wide), value at W - 147 (49
    // wide) and selector at W - 98. At W = 580 that is 282, 343..430, 433..482 and 482..490.
    t.slider(periodicFreqSlider, "frequency of periodic modulation", periodicFrequency, { W - 237, 22, 87, 14 });
    t.slider(periodicAmplSlider, "amplitude of periodic modulation", periodicAmplitude, { W - 237, 38, 87, 14 });
    t.slider(periodicPhaseSlider, "phase difference between modulations", periodicPhase, { W - 237, 54, 87, 14 });
    // The random rows hang from r1 at +14, +31 and +49; the groups below use +8, +25 and +42.
    t.slider(randomFreqSlider, "frequency of random modulation", randomFrequency, { W - 237, r1 + 14, 87, 14 });
    t.slider(randomAmplSlider, "amplitude of random modulation", randomAmplitude, { W - 237, r1 + 31, 87, 14 });
    t.slider(randomSmoothSlider, "smoothness of random modulation", randomSmooth, { W - 237, r1 + 49, 87, 14 });
    t.slider(feedbackSlider, "feedback", feedback, { W - 237, r2 + 8, 87, 14 });
    t.slider(stereoSlider, "stereo width", stereo, { W - 237, r2 + 25, 87, 14 });
    t.slider(directSlider, "direct sound input gain", direct, { W - 237, r2 + 42, 87, 14 });
    t.slider(xfadeSlider, "window overlap", xfade, { W - 237, r3 + 8, 87, 14 });
    t.slider(windowSlider, "window duration", window, { W - 237, r3 + 25, 87, 14 });

    t.value(transpose1Label, "first transposition", transpose1, { W - 371, H - 212, 50, 14 });
    t.value(delay1Label, "first delay", delay1, { W - 371, H - 195, 50, 14 });
    t.value(gain1Label, "first output gain", gain1, { W - 371, H - 178, 50, 14 });
    t.value(transpose2Label, "second transposition", transpose2, { W - 371, H - 152, 50, 14 });
    t.value(periodicFreqLabel, "frequency of periodic modulation", periodicFrequency, { W - 147, 22, 49, 14 });
    t.value(periodicAmplLabel, "amplitude of periodic modulation", periodicAmplitude, { W - 147, 38, 49, 14 });
    t.value(periodicPhaseLabel, "phase difference between modulations", periodicPhase, { W - 147, 54, 49, 14 });
    t.value(randomFreqLabel, "frequency of random modulation", randomFrequency, { W - 147, r1 + 14, 49, 14 });
    t.value(randomAmplLabel, "amplitude of random modulation", randomAmplitude, { W - 147, r1 + 31, 49, 14 });
    // This label's tooltip differs from its slider's by a trailing blank.
    t.value(randomSmoothLabel, "smoothness of random modulation ", randomSmooth, { W - 147, r1 + 49, 49, 14 });
    t.value(feedbackLabel, "feedback", feedback, { W - 147, r2 + 8, 49, 14 });
    t.value(stereoLabel, "stereo width", stereo, { W - 147, r2 + 25, 49, 14 });
    t.value(directLabel, "direct sound input gain", direct, { W - 147, r2 + 42, 49, 14 });
    t.value(xfadeLabel, "window overlap", xfade, { W - 147, r3 + 8, 49, 14 });
    t.value(windowLabel, "window duration", window, { W - 147, r3 + 25, 49, 14 });

    // The pad drives transpose and transposeDifference and fills (W - 319) x (H - 226) from 6, 6.
    // At 580 x 380 that is 261 x 154 pixels, ending at y 160 inside the display frame, above the
    // first row at 168.
    t.pad(transposePad, std::make_unique<MyJuceSlider2D>("new component"), "new component", transpose,
          transposeDifference, { 6, 6, W - 319, H - 226 })
        .withoutHighlight();
    // The pad's ground is a fixed dark colour, set once the pad exists.
    t.ground(*transposePad, juce::Colour::fromRGB(32, 36, 35));
    // The pitch detector toggle takes the third row of the window group, r3 + 41, beside
    // detectorCaption.
    t.toggle(detectorButton, "Pitch Detect", "Pitch Detect", "pitch detector on/off", pitchDetector,
             { W - 223, r3 + 41, 59, 14 });
    t.fileButtons();
    t.agitationControls();

    t.caption(transpose1Caption, "transpose", { 9, H - 212, 49, 14 }, transpose1);
    t.caption(delay1Caption, "delay", { 9, H - 195, 40, 14 }, delay1);
    t.caption(gain1Caption, "gain", { 9, H - 178, 42, 14 }, gain1);
    t.caption(transpose2Caption, "transpose", { 9, H - 152, 49, 14 }, transpose2);
    t.caption(delay2Caption, "delay", { 9, H - 135, 40, 14 }, delay2);
    t.caption(periodicFreqCaption, "frequency", { W - 298, 22, 59, 14 }, periodicFrequency);
    t.caption(periodicAmplCaption, "amplitude", { W - 298, 38, 59, 14 }, periodicAmplitude);
    t.caption(periodicPhaseCaption, "phase", { W - 298, 54, 59, 14 }, periodicPhase);
    t.caption(randomFreqCaption, "frequency", { W - 298, r1 + 14, 59, 14 }, randomFrequency);
    t.caption(randomAmplCaption, "amplitude", { W - 298, r1 + 31, 59, 14 }, randomAmplitude);
    t.caption(randomSmoothCaption, "smooth", { W - 298, r1 + 49, 59, 14 }, randomSmooth);
    t.caption(feedbackCaption, "feedback", { W - 298, r2 + 8, 59, 14 }, feedback);
    t.caption(stereoCaption, "mono/stereo", { W - 298, r2 + 25, 60, 14 }, stereo);
    t.caption(directCaption, "direct", { W - 298, r2 + 42, 51, 14 }, direct);
    t.caption(xfadeCaption, "crossfade", { W - 298, r3 + 8, 59, 14 }, xfade);
    t.caption(windowCaption, "window", { W - 298, r3 + 25, 59, 14 }, window);
    // These three captions name a group rather than a parameter, so they are made without one.
    t.caption(detectorCaption, "pitch detector", { W - 298, r3 + 41, 74, 14 });
    t.caption(periodicCaption, "periodic modulation", { W - 260, 7, 136, 14 });
    t.caption(randomCaption, "random modulation", { W - 256, r1 + 2, 108, 14 });

    // Each selector sits right after its row's value field and shares its parameter.
    t.selector(transpose1Agit, transpose1, { W - 321, H - 212, 8, 14 });
    t.selector(delay1Agit, delay1, { W - 321, H - 195, 8, 14 });
    t.selector(gain1Agit, gain1, { W - 321, H - 178, 8, 14 });
    t.selector(transpose2Agit, transpose2, { W - 321, H - 152, 8, 14 });
    t.selector(delay2Agit, delay2, { W - 321, H - 135, 8, 14 });
    t.selector(periodicFreqAgit, periodicFrequency, { W - 98, 22, 8, 14 });
    t.selector(periodicAmplAgit, periodicAmplitude, { W - 98, 38, 8, 14 });
    t.selector(periodicPhaseAgit, periodicPhase, { W - 98, 54, 8, 14 });
    t.selector(randomFreqAgit, randomFrequency, { W - 98, r1 + 14, 8, 14 });
    t.selector(randomAmplAgit, randomAmplitude, { W - 98, r1 + 31, 8, 14 });
    t.selector(randomSmoothAgit, randomSmooth, { W - 98, r1 + 49, 8, 14 });
    t.selector(feedbackAgit, feedback, { W - 98, r2 + 8, 8, 14 });
    t.selector(stereoAgit, stereo, { W - 98, r2 + 25, 8, 14 });
    t.selector(directAgit, direct, { W - 98, r2 + 42, 8, 14 });
    t.selector(xfadeAgit, xfade, { W - 98, r3 + 8, 8, 14 });
    t.selector(windowAgit, window, { W - 98, r3 + 25, 8, 14 });

    t.logoButton(false);
    t.midiPanel();
    t.groupSelector();
    // The popup is created with only its shown text; the five waveform names are added at the end
    // of addWidgets.
    t.popup(waveformSelector, "modulation waveform", "sinus", modulationWaveform, { W - 147, 6, 56, 14 });
    t.midiAndOscButtons("midi configuration");
    t.historyButtons();
    t.manualButton();
    t.oscPanel();

    // The caption calls pass no tooltip, so this one is set on the label after the table has made
    // it.
    randomSmoothCaption->setTooltip("random variation smoothness");
    // Items are added in this order, sinus first.
    for (auto* name : { "sinus", "square", "triangle", "saw down", "saw up" })
        waveformSelector->addItemText(name);
}

void TolvaneComponent::takePictures()
{
    // The image is kept in padBackground as well as being handed to the pad.
    padBackground = picture(ZarqImages::tolvanePad_png, ZarqImages::tolvanePad_pngSize);
    transposePad->setBackground(padBackground);
}
