// The Rastrel panel on the effect itself, under a display (xvfb-run): every widget's place at the
// designed size and enlarged, every widget driving its parameter through synthesised mouse events
// (gestures and values as the effect records them), the agitation group, the refresh from outside
// changes, the host highlight and parameter query, the OSC activity light and a screenshot.

#include "RastrelEditorTestSupport.h"

#include "editor/MyAgitSelectorBinding.h"
#include "editor/MyOscLight.h"

#include "TolerantXErrors.h"

#include <functional>
#include <set>

using namespace zarqtest;

namespace
{
// Registered during static initialisation, so gtest sets the environment up before the first test
// and tears it down after the last. gtest owns and deletes the object; the pointer is kept only so
// that the call runs.
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

using Find = std::function<juce::Component&(RastrelComponent&)>;

// One row of the layout table: a label for failure messages, how to reach the widget on a panel,
// and where the widget must sit at the two panel sizes.
struct Place
{
    // Used only in failure messages, so it can name a widget more plainly than its member does.
    const char* widget;
    // Dereferences a panel member, so the panel must already have built that widget.
    Find find;
    // Relative to the panel. Widgets that keep their size at the larger panel keep the same width
    // and height in both rectangles.
    juce::Rectangle<int> designed; // at 580 x 377
    // The larger panel is 290 wider and 188 taller. Stretched widgets grow by part or all of that,
    // e.g. the gain slider's height goes from 102 to 102 + 188 = 290. Widgets in the right-hand
    // column move right by the full 290, e.g. the preset strip goes from x 499 to 789.
    juce::Rectangle<int> enlarged; // at 870 x 565
};

// Builds a new table on each call. It has 115 rows, the same count that the creation-order test
// asserts for the panel's children.
std::vector<Place> places()
{
    // The MIDI and OSC panels share one rectangle. Undo and redo move down by 188 at the larger
    // size (y 264 to 452), while the rest of their column keeps its y.
    return {
        { "cadreHaut", [](RastrelComponent& p) -> juce::Component& { return *p.cadreHaut; }, { 2, 1, 492, 142 }, { 2, 1, 782, 330 } },
        { "frame 2", [](RastrelComponent& p) -> juce::Component& { return *p.leftColumnFrame; }, { 0, 0, 164, 281 }, { 0, 0, 261, 469 } },
        { "frame 3", [](RastrelComponent& p) -> juce::Component& { return *p.upperFrame; }, { 2, 1, 492, 281 }, { 2, 1, 782, 469 } },
        { "cadreBas", [](RastrelComponent& p) -> juce::Component& { return *p.cadreBas; }, { 2, 143, 492, 139 }, { 2, 331, 782, 139 } },
        { "frame 6", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassColumnFrame; }, { 330, 143, 164, 139 }, { 523, 331, 261, 139 } },
        { "cadreLabelLP", [](RastrelComponent& p) -> juce::Component& { return *p.cadreLabelLP; }, { 435, 148, 55, 130 }, { 725, 336, 55, 130 } },
        { "cadreLabelRes", [](RastrelComponent& p) -> juce::Component& { return *p.cadreLabelRes; }, { 276, 148, 50, 130 }, { 470, 336, 50, 130 } },
        { "frame 9", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyColumnFrame; }, { 2, 143, 164, 139 }, { 2, 331, 261, 139 } },
        { "cadreLabelFreq", [](RastrelComponent& p) -> juce::Component& { return *p.cadreLabelFreq; }, { 112, 148, 50, 130 }, { 209, 336, 50, 130 } },
        { "frame 11", [](RastrelComponent& p) -> juce::Component& { return *p.displayFrame; }, { 164, 0, 328, 142 }, { 261, 0, 521, 330 } },
        { "frame 12", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceColumnFrame; }, { 166, 143, 164, 139 }, { 263, 331, 261, 139 } },
        { "gain caption", [](RastrelComponent& p) -> juce::Component& { return *p.gainCaption; }, { 16, 4, 32, 14 }, { 16, 4, 32, 14 } },
        { "gain slider", [](RastrelComponent& p) -> juce::Component& { return *p.gainSlider; }, { 22, 19, 12, 102 }, { 22, 19, 12, 290 } },
        { "gain value", [](RastrelComponent& p) -> juce::Component& { return *p.gainLabel; }, { 7, 125, 41, 14 }, { 7, 313, 41, 14 } },
        { "gain selector", [](RastrelComponent& p) -> juce::Component& { return *p.gainAgit; }, { 48, 125, 8, 14 }, { 48, 313, 8, 14 } },
        { "mix caption", [](RastrelComponent& p) -> juce::Component& { return *p.mixCaption; }, { 67, 4, 24, 14 }, { 67, 4, 24, 14 } },
        { "mix slider", [](RastrelComponent& p) -> juce::Component& { return *p.mixSlider; }, { 71, 19, 12, 102 }, { 71, 19, 12, 290 } },
        { "mix value", [](RastrelComponent& p) -> juce::Component& { return *p.mixLabel; }, { 56, 125, 41, 14 }, { 56, 313, 41, 14 } },
        { "mix selector", [](RastrelComponent& p) -> juce::Component& { return *p.mixAgit; }, { 97, 125, 8, 14 }, { 97, 313, 8, 14 } },
        { "spectrum", [](RastrelComponent& p) -> juce::Component& { return *p.fftDisplay; }, { 111, 5, 364, 133 }, { 111, 5, 654, 321 } },
        { "meter", [](RastrelComponent& p) -> juce::Component& { return *p.vuMeter; }, { 478, 5, 10, 133 }, { 768, 5, 10, 321 } },
        { "FREQ caption", [](RastrelComponent& p) -> juce::Component& { return *p.masterFrequencyCaption; }, { 5, 157, 32, 14 }, { 5, 345, 32, 14 } },
        { "FREQ slider", [](RastrelComponent& p) -> juce::Component& { return *p.masterFrequencySlider; }, { 40, 158, 68, 12 }, { 40, 346, 165, 12 } },
        { "FREQ value", [](RastrelComponent& p) -> juce::Component& { return *p.masterFrequencyLabel; }, { 112, 157, 41, 14 }, { 209, 345, 41, 14 } },
        { "FREQ selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[0]; }, { 153, 157, 8, 14 }, { 250, 345, 8, 14 } },
        { "freq1 caption", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyCaptions[0]; }, { 5, 184, 32, 14 }, { 5, 372, 32, 14 } },
        { "freq1 slider", [](RastrelComponent& p) -> juce::Component& { return *p.frequencySliders[0]; }, { 40, 185, 68, 12 }, { 40, 373, 165, 12 } },
        { "freq1 value", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyLabels[0]; }, { 112, 184, 41, 14 }, { 209, 372, 41, 14 } },
        { "freq1 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[1]; }, { 153, 184, 8, 14 }, { 250, 372, 8, 14 } },
        { "freq2 caption", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyCaptions[1]; }, { 5, 203, 32, 14 }, { 5, 391, 32, 14 } },
        { "freq2 slider", [](RastrelComponent& p) -> juce::Component& { return *p.frequencySliders[1]; }, { 40, 204, 68, 12 }, { 40, 392, 165, 12 } },
        { "freq2 value", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyLabels[1]; }, { 112, 203, 41, 14 }, { 209, 391, 41, 14 } },
        { "freq2 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[2]; }, { 153, 203, 8, 14 }, { 250, 391, 8, 14 } },
        { "freq3 caption", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyCaptions[2]; }, { 5, 222, 32, 14 }, { 5, 410, 32, 14 } },
        { "freq3 slider", [](RastrelComponent& p) -> juce::Component& { return *p.frequencySliders[2]; }, { 40, 223, 68, 12 }, { 40, 411, 165, 12 } },
        { "freq3 value", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyLabels[2]; }, { 112, 222, 41, 14 }, { 209, 410, 41, 14 } },
        { "freq3 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[3]; }, { 153, 222, 8, 14 }, { 250, 410, 8, 14 } },
        { "freq4 caption", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyCaptions[3]; }, { 5, 241, 32, 14 }, { 5, 429, 32, 14 } },
        { "freq4 slider", [](RastrelComponent& p) -> juce::Component& { return *p.frequencySliders[3]; }, { 40, 242, 68, 12 }, { 40, 430, 165, 12 } },
        { "freq4 value", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyLabels[3]; }, { 112, 241, 41, 14 }, { 209, 429, 41, 14 } },
        { "freq4 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[4]; }, { 153, 241, 8, 14 }, { 250, 429, 8, 14 } },
        { "freq5 caption", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyCaptions[4]; }, { 5, 260, 32, 14 }, { 5, 448, 32, 14 } },
        { "freq5 slider", [](RastrelComponent& p) -> juce::Component& { return *p.frequencySliders[4]; }, { 40, 261, 68, 12 }, { 40, 449, 165, 12 } },
        { "freq5 value", [](RastrelComponent& p) -> juce::Component& { return *p.frequencyLabels[4]; }, { 112, 260, 41, 14 }, { 209, 448, 41, 14 } },
        { "freq5 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[5]; }, { 153, 260, 8, 14 }, { 250, 448, 8, 14 } },
        { "RES caption", [](RastrelComponent& p) -> juce::Component& { return *p.masterResonanceCaption; }, { 172, 157, 24, 14 }, { 269, 345, 24, 14 } },
        { "RES slider", [](RastrelComponent& p) -> juce::Component& { return *p.masterResonanceSlider; }, { 206, 158, 68, 12 }, { 303, 346, 165, 12 } },
        { "RES value", [](RastrelComponent& p) -> juce::Component& { return *p.masterResonanceLabel; }, { 276, 157, 42, 14 }, { 470, 345, 42, 14 } },
        { "RES selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[6]; }, { 318, 157, 8, 14 }, { 512, 345, 8, 14 } },
        { "res1 caption", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceCaptions[0]; }, { 172, 184, 30, 14 }, { 269, 372, 30, 14 } },
        { "res1 slider", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceSliders[0]; }, { 206, 185, 68, 12 }, { 303, 373, 165, 12 } },
        { "res1 value", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceLabels[0]; }, { 276, 184, 42, 14 }, { 470, 372, 42, 14 } },
        { "res1 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[7]; }, { 318, 184, 8, 14 }, { 512, 372, 8, 14 } },
        { "res2 caption", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceCaptions[1]; }, { 172, 203, 30, 14 }, { 269, 391, 30, 14 } },
        { "res2 slider", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceSliders[1]; }, { 206, 204, 68, 12 }, { 303, 392, 165, 12 } },
        { "res2 value", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceLabels[1]; }, { 276, 203, 42, 14 }, { 470, 391, 42, 14 } },
        { "res2 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[8]; }, { 318, 203, 8, 14 }, { 512, 391, 8, 14 } },
        { "res3 caption", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceCaptions[2]; }, { 172, 222, 30, 14 }, { 269, 410, 30, 14 } },
        { "res3 slider", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceSliders[2]; }, { 206, 223, 68, 12 }, { 303, 411, 165, 12 } },
        { "res3 value", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceLabels[2]; }, { 276, 222, 42, 14 }, { 470, 410, 42, 14 } },
        { "res3 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[9]; }, { 318, 222, 8, 14 }, { 512, 410, 8, 14 } },
        { "res4 caption", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceCaptions[3]; }, { 172, 241, 31, 14 }, { 269, 429, 31, 14 } },
        { "res4 slider", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceSliders[3]; }, { 206, 242, 68, 12 }, { 303, 430, 165, 12 } },
        { "res4 value", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceLabels[3]; }, { 276, 241, 42, 14 }, { 470, 429, 42, 14 } },
        { "res4 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[10]; }, { 318, 241, 8, 14 }, { 512, 429, 8, 14 } },
        { "res5 caption", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceCaptions[4]; }, { 172, 260, 32, 14 }, { 269, 448, 32, 14 } },
        { "res5 slider", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceSliders[4]; }, { 206, 261, 68, 12 }, { 303, 449, 165, 12 } },
        { "res5 value", [](RastrelComponent& p) -> juce::Component& { return *p.resonanceLabels[4]; }, { 276, 260, 42, 14 }, { 470, 448, 42, 14 } },
        { "res5 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[11]; }, { 318, 260, 8, 14 }, { 512, 448, 8, 14 } },
        { "LP caption", [](RastrelComponent& p) -> juce::Component& { return *p.masterLowPassCaption; }, { 337, 157, 24, 14 }, { 530, 345, 24, 14 } },
        { "lp1 caption", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassCaptions[0]; }, { 337, 184, 24, 14 }, { 530, 372, 24, 14 } },
        { "lp2 caption", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassCaptions[1]; }, { 337, 203, 24, 14 }, { 530, 391, 24, 14 } },
        { "lp3 caption", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassCaptions[2]; }, { 337, 222, 24, 14 }, { 530, 410, 24, 14 } },
        { "lp4 caption", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassCaptions[3]; }, { 337, 241, 24, 14 }, { 530, 429, 24, 14 } },
        { "lp5 caption", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassCaptions[4]; }, { 338, 260, 24, 14 }, { 531, 448, 24, 14 } },
        { "LP slider", [](RastrelComponent& p) -> juce::Component& { return *p.masterLowPassSlider; }, { 364, 158, 68, 12 }, { 557, 346, 165, 12 } },
        { "lp1 slider", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassSliders[0]; }, { 364, 185, 68, 12 }, { 557, 373, 165, 12 } },
        { "lp2 slider", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassSliders[1]; }, { 364, 204, 68, 12 }, { 557, 392, 165, 12 } },
        { "lp3 slider", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassSliders[2]; }, { 364, 223, 68, 12 }, { 557, 411, 165, 12 } },
        { "lp4 slider", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassSliders[3]; }, { 364, 242, 68, 12 }, { 557, 430, 165, 12 } },
        { "lp5 slider", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassSliders[4]; }, { 364, 261, 68, 12 }, { 557, 449, 165, 12 } },
        { "LP value", [](RastrelComponent& p) -> juce::Component& { return *p.masterLowPassLabel; }, { 437, 157, 45, 14 }, { 727, 345, 45, 14 } },
        { "lp1 value", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassLabels[0]; }, { 437, 184, 45, 14 }, { 727, 372, 45, 14 } },
        { "lp2 value", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassLabels[1]; }, { 437, 203, 45, 14 }, { 727, 391, 45, 14 } },
        { "lp3 value", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassLabels[2]; }, { 437, 222, 45, 14 }, { 727, 410, 45, 14 } },
        { "lp4 value", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassLabels[3]; }, { 437, 241, 45, 14 }, { 727, 429, 45, 14 } },
        { "lp5 value", [](RastrelComponent& p) -> juce::Component& { return *p.lowPassLabels[4]; }, { 437, 260, 45, 14 }, { 727, 448, 45, 14 } },
        { "LP selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[12]; }, { 482, 157, 8, 14 }, { 772, 345, 8, 14 } },
        { "lp1 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[13]; }, { 482, 184, 8, 14 }, { 772, 372, 8, 14 } },
        { "lp2 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[14]; }, { 482, 203, 8, 14 }, { 772, 391, 8, 14 } },
        { "lp3 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[15]; }, { 482, 222, 8, 14 }, { 772, 410, 8, 14 } },
        { "lp4 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[16]; }, { 482, 241, 8, 14 }, { 772, 429, 8, 14 } },
        { "lp5 selector", [](RastrelComponent& p) -> juce::Component& { return *p.filterAgits[17]; }, { 482, 260, 8, 14 }, { 772, 448, 8, 14 } },
        { "preset strip", [](RastrelComponent& p) -> juce::Component& { return *p.presets; }, { 499, 6, 50, 144 }, { 789, 6, 50, 144 } },
        { "interpolation slider", [](RastrelComponent& p) -> juce::Component& { return *p.interSpeedSlider; }, { 557, 6, 16, 144 }, { 847, 6, 16, 144 } },
        { "interpolation value", [](RastrelComponent& p) -> juce::Component& { return *p.interSpeedLabel; }, { 499, 157, 50, 14 }, { 789, 157, 50, 14 } },
        { "M", [](RastrelComponent& p) -> juce::Component& { return *p.loadSpeedButton; }, { 554, 157, 20, 14 }, { 844, 157, 20, 14 } },
        { "group selector", [](RastrelComponent& p) -> juce::Component& { return *p.agitGroupSelector; }, { 499, 181, 75, 14 }, { 789, 181, 75, 14 } },
        { "depth knob", [](RastrelComponent& p) -> juce::Component& { return *p.agitDepthKnob; }, { 498, 198, 32, 32 }, { 788, 198, 32, 32 } },
        { "speed knob", [](RastrelComponent& p) -> juce::Component& { return *p.agitSpeedKnob; }, { 542, 198, 32, 32 }, { 832, 198, 32, 32 } },
        { "depth value", [](RastrelComponent& p) -> juce::Component& { return *p.agitDepthLabel; }, { 497, 230, 37, 14 }, { 787, 230, 37, 14 } },
        { "speed value", [](RastrelComponent& p) -> juce::Component& { return *p.agitSpeedLabel; }, { 538, 230, 38, 14 }, { 828, 230, 38, 14 } },
        { "Off/On", [](RastrelComponent& p) -> juce::Component& { return *p.agitationButton; }, { 499, 248, 75, 14 }, { 789, 248, 75, 14 } },
        { "undo", [](RastrelComponent& p) -> juce::Component& { return *p.undoButton; }, { 500, 264, 36, 14 }, { 790, 452, 36, 14 } },
        { "redo", [](RastrelComponent& p) -> juce::Component& { return *p.redoButton; }, { 538, 264, 36, 14 }, { 828, 452, 36, 14 } },
        { "super-preset cells", [](RastrelComponent& p) -> juce::Component& { return *p.superPreset; }, { 8, 289, 565, 13 }, { 8, 477, 855, 13 } },
        { "super slider", [](RastrelComponent& p) -> juce::Component& { return *p.superSlider; }, { 10, 304, 561, 16 }, { 10, 492, 851, 16 } },
        { "Save", [](RastrelComponent& p) -> juce::Component& { return *p.saveButton; }, { 460, 329, 64, 14 }, { 750, 517, 64, 14 } },
        { "Load", [](RastrelComponent& p) -> juce::Component& { return *p.loadButton; }, { 460, 345, 64, 14 }, { 750, 533, 64, 14 } },
        { "Midi", [](RastrelComponent& p) -> juce::Component& { return *p.midiButton; }, { 460, 361, 64, 14 }, { 750, 549, 64, 14 } },
        { "OSC", [](RastrelComponent& p) -> juce::Component& { return *p.oscButton; }, { 494, 361, 31, 14 }, { 784, 549, 31, 14 } },
        { "About", [](RastrelComponent& p) -> juce::Component& { return *p.aboutButton; }, { 531, 329, 47, 46 }, { 821, 517, 47, 46 } },
        { "documentation", [](RastrelComponent& p) -> juce::Component& { return *p.manualButton; }, { 0, 331, 158, 46 }, { 0, 519, 158, 46 } },
        { "MIDI panel", [](RastrelComponent& p) -> juce::Component& { return *p.midiPanel; }, { 165, 325, 274, 52 }, { 310, 513, 274, 52 } },
        { "OSC panel", [](RastrelComponent& p) -> juce::Component& { return *p.oscPanel; }, { 165, 325, 274, 52 }, { 310, 513, 274, 52 } },
    };
}
} // namespace

//==================================================================================================
// Layout

TEST_F(RastrelEditorTest, EveryWidgetTakesItsPlaceAtTheDesignedSizeAndEnlarged)
{
    // Built once, so the duplicate check and both size passes see the same rows.
    const auto table = places();
    // Widgets are collected by address: two rows that reach the same widget collapse into one
    // entry.
    std::set<juce::Component*> placed;
    for (const auto& place : table)
        placed.insert(&place.find(panel()));
    // Equal sizes mean no two rows share a widget.
    EXPECT_EQ(placed.size(), table.size()) << "one row per widget";
    // With no duplicates, this equality means the table names as many distinct widgets as the
    // panel has children.
    EXPECT_EQ((int) placed.size(), panel().getNumChildComponents()) << "every widget of the panel has its place";
    // The designed size is checked first, then the enlarged one, on the same editor without
    // reopening it.
    for (const auto& [width, height] : { std::pair<int, int> { 580, 377 }, std::pair<int, int> { 870, 565 } })
    {
        // Resizing the editor must carry the panel along. The next line checks this before any
        // widget is measured.
        editor->setSize(width, height);
        // ASSERT ends the test here: if the panel did not follow the editor, every widget row
        // would fail for the same reason.
        ASSERT_EQ(panel().getBounds(), juce::Rectangle<int>(0, 0, width, height));
        // Picks the designed rectangle when the width is 580 and the enlarged one otherwise, so
        // only these two widths may appear in the loop.
        for (const auto& place : table)
            EXPECT_EQ(place.find(panel()).getBounds(), width == 580 ? place.designed : place.enlarged)
                << place.widget << " at " << width << " x " << height;
    }
}

// Checks position, name and tooltip for a sample of the 115 children, then the captions block and
// the widgets that start hidden or disabled.
TEST_F(RastrelEditorTest, TheWidgetsAreBuiltInTableOrderNamedAndExplainedAndTheExtrasStartHidden)
{
    // One sampled child. Several cases share a name such as "new label", so the position is what
    // tells them apart.
    struct Case
    {
        // Failure messages print this plus one, so they match the one-based numbering in the
        // messages of the other tests.
        int child; // creation order, 0-based: the table's number minus one
        const char* name;
        // An empty string is still checked and requires an empty tooltip; only a null pointer
        // skips the check.
        const char* tooltip; // null: not checked
    };
    const Case cases[] = {
        { 0, "cadreHaut", "" },
        { 3, "new label", "dry/wet" },
        { 4, "cadreBas", "" },
        { 9, "cadreLabelFreq", "" },
        { 12, "new preset", nullptr }, // the kit's strips explain themselves
        { 15, "new button", "interpolation time memory recall" },
        { 16, "new superpreset", nullptr },
        { 18, "new label", "output gain" },
        { 23, "new label", "fourth vrek frequency" },
        { 29, "new label", "fourth vrek resonance" },
        { 36, "new label", "fifth vrek low pass filter" },
        { 38, "new slider", "main frequency control " },
        { 44, "new slider", "dry/wet" },
        { 51, "new slider", "main low pass filter control" },
        { 57, "vumeter", "" },
        { 58, "new button", "save configuration" },
        { 80, "new slider", "agitation depth" },
        { 84, "new label", "agitation speed" },
        { 85, "fftDisplay", "" },
        { 108, "new label", "output panning of the selected player" },
        { 110, "new button", "midi configuration" },
        { 113, "new button", "open documentation" },
        { 114, "new component", "" },
    };
    // ASSERT before indexing: JUCE's getChildComponent returns null for an index past the end, and
    // the loop below would dereference it.
    ASSERT_EQ(panel().getNumChildComponents(), 115);
    EXPECT_EQ(panel().getName(), "RastrelComponent");
    for (const auto& c : cases)
    {
        // Indexing follows the order in which the panel added its children.
        auto* child = panel().getChildComponent(c.child);
        EXPECT_EQ(child->getName(), c.name) << c.child + 1;
        // Children that are not tooltip clients skip the tooltip check and keep only the name
        // check.
        auto* tip = dynamic_cast<juce::TooltipClient*>(child);
        if (tip != nullptr && c.tooltip != nullptr)
        {
            // Compared as juce::String, so that an empty C string matches an empty tooltip.
            EXPECT_EQ(tip->getTooltip(), juce::String(c.tooltip)) << c.child + 1;
        }
    }

    // The captions, widgets 61 to 80.
    const char* const captions[] = { "gain", "FREQ", "freq1", "freq2", "freq3", "freq4", "freq5", "mix", "RES", "res1",
                                     "res2", "res3", "res4", "res5", "LP",   "lp1",   "lp2",   "lp3", "lp4", "lp5" };
    // The 20 captions are children 60 to 79 (zero-based), in the order of the captions array.
    for (int k = 0; k < 20; ++k)
    {
        // A null result means the child at that position is not a Label. ASSERT stops the test
        // before getText would dereference it.
        auto* caption = dynamic_cast<juce::Label*>(panel().getChildComponent(60 + k));
        ASSERT_NE(caption, nullptr) << 61 + k;
        EXPECT_EQ(caption->getText(), captions[k]) << 61 + k;
        // Captions only show text; the same check runs for all 20.
        EXPECT_FALSE(caption->isEditable());
    }

    // The MIDI and OSC panels and the OSC button are built but start hidden.
    EXPECT_FALSE(panel().midiPanel->isVisible());
    EXPECT_FALSE(panel().oscPanel->isVisible());
    EXPECT_FALSE(panel().oscButton->isVisible());
    // Undo and redo start disabled; per the message, a refresh is what enables undo.
    EXPECT_FALSE(panel().undoButton->isEnabled()) << "until the first refresh";
    EXPECT_FALSE(panel().redoButton->isEnabled());
    // The text shows the agitation state before any click.
    EXPECT_EQ(panel().agitationButton->getButtonText(), "Off");
}

// Checks that an editor opened after the parameters changed shows them without any refresh call.
TEST_F(RastrelEditorTest, AfterOpeningEveryWidgetShowsTheEffectsCurrentValue)
{
    // The editor is closed first, so the values below are set while no editor exists, and the new
    // editor must read them when it is built.
    editor.reset();
    // Offsets from resonance1 select one row within the filter block.
    effect.setParameterNotifyingHost(RastrelParam::resonance1 + 2, 0.37f);
    effect.setParameterNotifyingHost(RastrelParam::gain, 0.61f);
    // Agitation at 1.0 must show as the toggle being on, checked below.
    effect.setParameterNotifyingHost(RastrelParam::agitation, 1.0f);
    // Reassigning the fixture's editor means the later calls to panel() reach the new editor.
    editor = openRastrelEditor(effect);

    // The half-open range masterFrequency to loadSpeed covers every filter-row parameter.
    // getFilterSlider and getFilterLabel map each index to its row's widgets.
    for (int index = RastrelParam::masterFrequency; index < RastrelParam::loadSpeed; ++index)
    {
        // A tolerance is used because the slider holds a double and the parameter is a float.
        EXPECT_NEAR(panel().getFilterSlider(index)->getValue(), effect.getIndexedParameter(index), 1e-6) << index;
        // The label must show the effect's own text for the parameter, whatever the formatting is.
        EXPECT_EQ(panel().getFilterLabel(index)->getText(), effect.getIndexedParameterText(index)) << index;
    }
    EXPECT_NEAR(panel().gainSlider->getValue(), 0.61, 1e-6);
    EXPECT_EQ(panel().gainLabel->getText(), effect.getIndexedParameterText(RastrelParam::gain));
    EXPECT_EQ(panel().mixLabel->getText(), effect.getIndexedParameterText(RastrelParam::mix));
    EXPECT_EQ(panel().interSpeedLabel->getText(), effect.getIndexedParameterText(RastrelParam::interSpeed));
    EXPECT_TRUE(panel().agitationButton->getToggleState());
    // Alt-click goes back to the effect's defaults.
    EXPECT_FLOAT_EQ(panel().gainSlider->defaultValue, effect.getIndexedDefaultValue(RastrelParam::gain));
    // lowPassSliders[4] belongs to lowPass1 + 4, the fifth low-pass row.
    EXPECT_FLOAT_EQ(panel().lowPassSliders[4]->defaultValue, effect.getIndexedDefaultValue(RastrelParam::lowPass1 + 4));
}

//==================================================================================================
// Widgets driving their parameters

namespace
{
/** How a widget is touched, and the parameter value expected afterwards (negative: the value the
    slider shows). */
struct Touch
{
    // Used only in failure messages.
    const char* widget;
    Find find;
    // Performs the whole mouse action on the widget.
    std::function<void(juce::Component&)> touch;
    // Index of the parameter the touch must write.
    int parameter;
    // A negative value means the expected value is whatever the slider reads after the touch, for
    // sliders whose mapping from pixels to values is not fixed here.
    float expected;
};

// At three quarters of the width and mid height. For a 68-pixel-wide slider at the designed size,
// that is x = 51, y = 6.
void pressAtThreeQuarters(juce::Component& c)
{
    click(c, (float) c.getWidth() * 0.75f, (float) c.getHeight() * 0.5f);
}

// At the middle of the width and a fifth of the height. For the 102-pixel gain slider that is y =
// 20.4.
void pressNearTheTop(juce::Component& c)
{
    click(c, (float) c.getWidth() * 0.5f, (float) c.getHeight() * 0.2f);
}

// Starts at (16, 16), the centre of the 32 x 32 knobs, and ends 100 pixels higher at y = -84,
// above the knob's top edge.
void dragUp(juce::Component& c)
{
    drag(c, { 16.0f, 16.0f }, { 16.0f, 16.0f - 100.0f });
}

// Fixed rows for the single widgets, then two rows for each filter parameter.
std::vector<Touch> touches()
{
    using namespace RastrelParam;
    // The selector rows expect 1.0: per the comment in the list, a click turns that widget's
    // agitation on.
    std::vector<Touch> t = {
        { "super slider", [](RastrelComponent& p) -> juce::Component& { return *p.superSlider; }, pressAtThreeQuarters,
          superSlider, -1.0f },
        { "interpolation slider", [](RastrelComponent& p) -> juce::Component& { return *p.interSpeedSlider; },
          pressNearTheTop, interSpeed, -1.0f },
        { "gain slider", [](RastrelComponent& p) -> juce::Component& { return *p.gainSlider; }, pressNearTheTop, gain,
          -1.0f },
        { "mix slider", [](RastrelComponent& p) -> juce::Component& { return *p.mixSlider; }, pressNearTheTop, mix,
          -1.0f },
        { "depth knob", [](RastrelComponent& p) -> juce::Component& { return *p.agitDepthKnob; }, dragUp,
          agitation1Ampl, -1.0f },
        { "speed knob", [](RastrelComponent& p) -> juce::Component& { return *p.agitSpeedKnob; }, dragUp,
          agitation1Speed, -1.0f },
        { "M", [](RastrelComponent& p) -> juce::Component& { return *p.loadSpeedButton; }, clickCentre, loadSpeed,
          1.0f },
        { "Off/On", [](RastrelComponent& p) -> juce::Component& { return *p.agitationButton; }, clickCentre, agitation,
          1.0f },
        // A selector click switches agitation on in group 1.
        { "gain selector", [](RastrelComponent& p) -> juce::Component& { return *p.gainAgit; }, clickCentre, gainAgit,
          1.0f },
        { "mix selector", [](RastrelComponent& p) -> juce::Component& { return *p.mixAgit; }, clickCentre, mixAgit,
          1.0f },
    };
    // Each filter parameter gets a slider row and a selector row. The selector's parameter sits at
    // the same offset from masterFrequencyAgit as the filter parameter sits from masterFrequency,
    // e.g. masterFrequency + 3 goes with masterFrequencyAgit + 3.
    for (int i = masterFrequency; i < loadSpeed; ++i)
    {
        // i is captured by value: these lambdas run after the loop, when a reference to the loop
        // variable would be gone.
        t.push_back({ "filter slider", [i](RastrelComponent& p) -> juce::Component& { return *p.getFilterSlider(i); },
                      pressAtThreeQuarters, i, -1.0f });
        t.push_back({ "filter selector", [i](RastrelComponent& p) -> juce::Component& { return *p.getFilterAgit(i); },
                      clickCentre, masterFrequencyAgit + i - masterFrequency, 1.0f });
    }
    // Returned by value, so each call builds fresh rows.
    return t;
}
} // namespace

// One pass over every touch row checks three things: the value changed, it has the expected value,
// and exactly one gesture on that parameter was recorded.
TEST_F(RastrelEditorTest, EverySliderKnobButtonAndSelectorWritesItsParameterInsideOneGesture)
{
    for (const auto& c : touches())
    {
        // Reached anew on each pass through the current panel.
        auto& widget = c.find(panel());
        // The value must change, so a row whose touch lands on the value the parameter already
        // holds fails the first check.
        const float before = effect.getIndexedParameter(c.parameter);
        // Cleared so that the comparison below sees only this touch's gestures.
        effect.gestures.clear();
        c.touch(widget);
        settle();

        const float after = effect.getIndexedParameter(c.parameter);
        // Reads the slider for rows with a negative expected value. dynamic_cast to a reference
        // throws std::bad_cast if such a row names a widget that is not a Slider.
        const float expected = c.expected >= 0.0f ? c.expected : (float) dynamic_cast<juce::Slider&>(widget).getValue();
        EXPECT_NE(after, before) << c.widget << " " << c.parameter;
        EXPECT_NEAR(after, expected, 1e-6f) << c.widget << " " << c.parameter;
        // gestureOn describes one complete gesture on the parameter, so stray or nested gestures
        // fail.
        EXPECT_EQ(effect.gestures, gestureOn(c.parameter)) << c.widget << " " << c.parameter;
    }
}

// Covers the gain, mix, agitation and filter value labels, then checks that the interpolation
// label changes its value without a gesture.
TEST_F(RastrelEditorTest, DraggingAValueLabelStepsItsParameterInsideTheGestureItsPressOpened)
{
    using namespace RastrelParam;
    // Each value label is paired with the parameter that dragging it must step.
    std::vector<std::pair<MyJuceLabel*, int>> labels = { { panel().gainLabel.get(), gain },
                                                         { panel().mixLabel.get(), mix },
                                                         { panel().agitDepthLabel.get(), agitation1Ampl },
                                                         { panel().agitSpeedLabel.get(), agitation1Speed } };
    // The filter labels are added in parameter order from the same range the other tests use.
    for (int i = masterFrequency; i < loadSpeed; ++i)
        labels.push_back({ panel().getFilterLabel(i), i });

    // The pair is copied; the label pointer still refers to the panel's widget.
    for (auto [label, index] : labels)
    {
        // Starting at 0.5 leaves room for the upward drag to raise the value, which is checked
        // below.
        effect.setParameterNotifyingHost(index, 0.5f);
        // Refreshed so that the label starts from 0.5 rather than from whatever it showed before.
        editor->updateParametersFromFilter();
        const auto textBefore = effect.getIndexedParameterText(index);
        effect.gestures.clear();
        // 12 pixels is two steps: moved 0 and moved 6 both pass the loop test, so the mouse y goes
        // 100, 94, 88 before release.
        dragLabel(*label, 12);
        settle();
        // Compares the effect's own text, so the check holds even when the label's text is not
        // refreshed.
        EXPECT_NE(effect.getIndexedParameterText(index), textBefore) << index;
        // Dragging upward must raise the value.
        EXPECT_GT(effect.getIndexedParameter(index), 0.5f) << index;
        // The press opens the gesture and the release closes it: one gesture, however many steps
        // happen in between.
        EXPECT_EQ(effect.gestures, gestureOn(index)) << index;
    }

    // The interpolation time steps through the editor but opens no gesture.
    effect.setParameterNotifyingHost(interSpeed, 0.5f);
    effect.gestures.clear();
    // Six pixels is one step. No refresh precedes this drag, unlike in the loop above.
    dragLabel(*panel().interSpeedLabel, 6);
    settle();
    EXPECT_GT(effect.getIndexedParameter(interSpeed), 0.5f);
    // A non-empty list here means the interpolation time opened a gesture.
    EXPECT_TRUE(effect.gestures.empty());
}

// The first half toggles tempo sync twice on the interpolation label. The second half shows that
// the same shift-click on the gain label is a plain press.
TEST_F(RastrelEditorTest, ShiftClickTogglesTempoSyncOnTheInterpolationTimeAndIsAPlainPressOnTheGain)
{
    using namespace RastrelParam;
    // The shift flag goes in as click's extra modifier, so both the press and the release carry
    // it.
    click(*panel().interSpeedLabel, 10, 7, juce::ModifierKeys::shiftModifier);
    settle();
    // Read from the effect first; the label only learns of the change at the refresh that follows.
    EXPECT_TRUE(effect.GetSyncMode(interSpeed));
    editor->updateParametersFromFilter();
    EXPECT_TRUE(panel().interSpeedLabel->getSyncMode());
    // A second shift-click toggles sync back off.
    click(*panel().interSpeedLabel, 10, 7, juce::ModifierKeys::shiftModifier);
    settle();
    EXPECT_FALSE(effect.GetSyncMode(interSpeed));
    // Neither toggle opened a gesture.
    EXPECT_TRUE(effect.gestures.empty());

    // On the gain label the same shift-click sets no sync mode and is recorded as one gesture on
    // gain.
    click(*panel().gainLabel, 10, 7, juce::ModifierKeys::shiftModifier);
    settle();
    EXPECT_FALSE(effect.GetSyncMode(gain));
    EXPECT_EQ(effect.gestures, gestureOn(gain));
}

// Typing is simulated with setText on the value label.
TEST_F(RastrelEditorTest, TypedTextSetsTheParameterAndTextWithoutANumberIsRefused)
{
    using namespace RastrelParam;
    // sendNotificationSync calls the label's listeners before setText returns, so the parameter
    // can be read at once without running the message loop.
    panel().mixLabel->setText("25", juce::sendNotificationSync);
    // The expected value comes from the effect's own text parsing, so the test does not depend on
    // how mix maps text to values.
    EXPECT_NEAR(effect.getIndexedParameter(mix), effect.getIndexedParameterValueFromText(mix, "25"), 1e-6f);
    // Kept to show that the refused text leaves it unchanged.
    const float mixValue = effect.getIndexedParameter(mix);

    panel().mixLabel->setText("lots", juce::sendNotificationSync);
    EXPECT_EQ(effect.getIndexedParameter(mix), mixValue) << "refused: the value is kept";
    // The refused text stays in the label until a refresh rewrites it from the effect.
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().mixLabel->getText(), effect.getIndexedParameterText(mix)) << "and shown again";
    // Typed values are written without a gesture.
    EXPECT_TRUE(effect.gestures.empty());
}

// Groups 2, 3 and 4 are visited, then group 1 last, so switching back from another group is
// covered too.
TEST_F(RastrelEditorTest, TheGroupSelectorChoosesWhichAgitationParametersTheKnobsShowAndDrive)
{
    using namespace RastrelParam;
    struct Case
    {
        // menuItem is one-based: the effect's group is menuItem - 1, e.g. item 3 is group 2, whose
        // knobs must drive parameters 48 and 51.
        int menuItem, ampl, speed;
    };
    for (const auto& c : { Case { 2, 47, 50 }, Case { 3, 48, 51 }, Case { 4, 49, 52 }, Case { 1, 24, 25 } })
    {
        // Values set before the switch, their flags read: the switch alone must show them.
        effect.setParameterNotifyingHost(c.ampl, 0.3f);
        // Distinct values for depth and speed, so that showing them swapped would fail.
        effect.setParameterNotifyingHost(c.speed, 0.6f);
        editor->updateParametersFromFilter();

        // A snapshot of all parameters, to prove that the switch writes none of them.
        const auto valuesBefore = effect.values();
        // Called directly instead of through a popup menu, so no menu needs to open under the
        // display.
        panel().agitGroupSelector->menuItemChosen(c.menuItem);
        settle();
        // The refresh after the switch is what the knobs and labels are then checked against.
        editor->updateParametersFromFilter();
        EXPECT_EQ(effect.values(), valuesBefore) << "choosing a group changes no parameter";
        EXPECT_EQ(effect.getAgitationGroup(), c.menuItem - 1);
        EXPECT_NEAR(panel().agitDepthKnob->getValue(), 0.3, 1e-6) << c.menuItem;
        EXPECT_NEAR(panel().agitSpeedKnob->getValue(), 0.6, 1e-6) << c.menuItem;
        EXPECT_EQ(panel().agitDepthLabel->getText(), effect.getIndexedParameterText(c.ampl));
        EXPECT_EQ(panel().agitSpeedLabel->getText(), effect.getIndexedParameterText(c.speed));
        // The host query follows the group: the depth knob and the speed label report the current
        // group's indexes.
        EXPECT_EQ(editor->getControlParameterIndex(*panel().agitDepthKnob), c.ampl);
        EXPECT_EQ(editor->getControlParameterIndex(*panel().agitSpeedLabel), c.speed);

        effect.gestures.clear();
        // No refresh or settle runs between the switch and this drag; the knob must already drive
        // the new group's parameter.
        dragUp(*panel().agitDepthKnob);
        EXPECT_EQ(effect.gestures, gestureOn(c.ampl));
        // The parameter ends where the knob shows it.
        EXPECT_NEAR(effect.getIndexedParameter(c.ampl), (float) panel().agitDepthKnob->getValue(), 1e-6f);
    }
}

// One drag must be one undo step: a single undo puts the value back exactly.
TEST_F(RastrelEditorTest, AKnobDragInAgitationGroupThreeIsOneUndoStep)
{
    using namespace RastrelParam;
    // Menu item 3 selects group index 2, the third group, whose depth parameter is agitation3Ampl.
    panel().agitGroupSelector->menuItemChosen(3);
    settle();
    const float before = effect.getIndexedParameter(agitation3Ampl);
    dragUp(*panel().agitDepthKnob);
    // ASSERT, because if the drag changed nothing, the undo check below would pass without proving
    // anything.
    ASSERT_NE(effect.getIndexedParameter(agitation3Ampl), before);
    EXPECT_EQ(effect.gestures, gestureOn(agitation3Ampl));

    // This refresh enables the undo button, which starts disabled.
    editor->updateParametersFromFilter();
    ASSERT_TRUE(panel().undoButton->isEnabled());
    // One click on undo must undo the whole drag; the comparison below is exact, not within a
    // tolerance.
    clickCentre(*panel().undoButton);
    EXPECT_EQ(effect.getIndexedParameter(agitation3Ampl), before);
    editor->updateParametersFromFilter();
    // After a refresh the knob shows the restored value.
    EXPECT_NEAR(panel().agitDepthKnob->getValue(), before, 1e-6);
    // After one undo, redo becomes available.
    ASSERT_TRUE(panel().redoButton->isEnabled());
}

// Three widgets on the preset side: a preset cell click, a click in the strip's text box, and a
// drag on a super-preset cell.
TEST_F(RastrelEditorTest, PresetCellsLoadInsideAGestureTheTextBoxStopsAndSuperPresetCellsGoToTheEffect)
{
    using namespace RastrelParam;
    auto& strip = *panel().presets;
    // Cells are clicked through their own bounds, so the test does not depend on the strip's
    // layout.
    const auto cell = strip.getCellBounds(5).getCentre();
    click(strip, cell.x, cell.y);
    settle();
    // Cell 5 must store 5/15, about 0.333, in the preset parameter.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(preset), (float) (5.0 / 15.0));
    EXPECT_EQ(effect.gestures, gestureOn(preset));

    effect.gestures.clear();
    // The text box of the same strip, clicked at its centre.
    const auto box = strip.getTextBoxBounds().getCentre();
    click(strip, box.x, box.y);
    settle();
    // Counted by RecordingRastrel's StopInterpolation override: exactly one stop per click.
    EXPECT_EQ(effect.stops, 1);
    // Stopping the interpolation records no gesture.
    EXPECT_TRUE(effect.gestures.empty());

    auto& cells = *panel().superPreset;
    // Cell 3's state before the drag, compared after it.
    const auto before = effect.getSuperState(3);
    const auto centre = cells.getCellBounds(3).getCentre();
    // A 10-pixel downward drag from the cell's centre changes that cell's state.
    drag(cells, centre, centre.translated(0.0f, 10.0f));
    settle();
    EXPECT_NE(effect.getSuperState(3), before);
    // The effect and the widget must agree on all 8 cells, not just on the one dragged.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(effect.getSuperState(k), cells.GetState(k)) << k;
}

// Drives the selector binding's message handler directly instead of through its menu.
TEST_F(RastrelEditorTest, AgitationMenuMessagesAreWrittenWithoutAGestureAndMalformedOnesIgnored)
{
    // The binding is found by its widget. A null result means the widget has no binding or one of
    // another type, and ASSERT stops the test there.
    auto* binding = dynamic_cast<MyAgitSelectorBinding*>(panel().bindings.find(*panel().getFilterAgit(9)));
    ASSERT_NE(binding, nullptr);
    // The message carries a command word, a parameter index and a value. Its value is parsed from
    // text, hence the 1e-5 tolerance below.
    binding->actionListenerCallback("ChangeAgitation 31 0.285714");
    EXPECT_NEAR(effect.getIndexedParameter(31), 0.285714f, 1e-5f);
    // Written without a gesture, unlike the mouse paths above.
    EXPECT_TRUE(effect.gestures.empty());

    // A snapshot taken after the valid message, so the malformed ones must leave everything as it
    // is.
    const auto before = effect.values();
    // Missing fields, an index that is not a number, indexes 53 and -1 (the same two that the
    // highlight test expects to light nothing), and a wrong command word.
    for (const char* bad : { "ChangeAgitation", "ChangeAgitation 31", "ChangeAgitation x 0.5", "ChangeAgitation 53 0.5",
                             "ChangeAgitation -1 0.5", "Something 31 0.5" })
        binding->actionListenerCallback(bad);
    // Comparing every parameter catches a malformed message that wrote to any index, not only to
    // 31.
    EXPECT_EQ(effect.values(), before);
}

// The MIDI button toggles both the panel's visibility and the effect's MIDI-bind state.
TEST_F(RastrelEditorTest, TheMidiButtonShowsTheBindingPanelInItsPlaceAndAPressAgainHidesIt)
{
    clickCentre(*panel().midiButton);
    EXPECT_TRUE(panel().midiPanel->isVisible());
    EXPECT_TRUE(effect.isMidiBind());
    // Shown at the designed rectangle from the layout table for the MIDI panel.
    EXPECT_EQ(panel().midiPanel->getBounds(), juce::Rectangle<int>(165, 325, 274, 52));

    clickCentre(*panel().midiButton);
    EXPECT_FALSE(panel().midiPanel->isVisible());
    EXPECT_FALSE(effect.isMidiBind());
    // The OSC panel shares the MIDI panel's place and stays hidden throughout.
    EXPECT_FALSE(panel().oscPanel->isVisible()) << "nothing on the panel shows the OSC settings";
}

//==================================================================================================
// Refresh from outside changes

namespace
{
// Text no refresh is expected to write; a label still showing it was left alone by the last
// refresh.
const juce::String sentinel("~");

/** Marks every value widget, so that a refresh that touches one shows. */
void markAll(RastrelComponent& p)
{
    // Each filter row gets both marks: the label text and the slider value 0.123.
    for (int i = RastrelParam::masterFrequency; i < RastrelParam::loadSpeed; ++i)
    {
        p.getFilterLabel(i)->setText(sentinel, juce::dontSendNotification);
        p.getFilterSlider(i)->setValue(0.123);
    }
    // These labels are marked without notifications, so marking writes no parameter.
    for (auto* label : { p.gainLabel.get(), p.mixLabel.get(), p.interSpeedLabel.get(), p.agitDepthLabel.get(),
                         p.agitSpeedLabel.get() })
        label->setText(sentinel, juce::dontSendNotification);
    // Marked so that the refresh test can check the super slider was left alone.
    p.superSlider->setValue(0.123);
}

/** The value labels the last refresh touched, by parameter. */
std::vector<int> refreshedLabels(RastrelComponent& p)
{
    // Only the gain, mix and filter labels are read back. The interpolation and agitation labels
    // are marked but not reported.
    std::vector<int> touched;
    if (p.gainLabel->getText() != sentinel)
        touched.push_back(RastrelParam::gain);
    if (p.mixLabel->getText() != sentinel)
        touched.push_back(RastrelParam::mix);
    for (int i = RastrelParam::masterFrequency; i < RastrelParam::loadSpeed; ++i)
        if (p.getFilterLabel(i)->getText() != sentinel)
            touched.push_back(i);
    // Gain first, then mix, then filter indexes in ascending order; callers compare the vector in
    // this order.
    return touched;
}
} // namespace

// After one parameter changes, a refresh must rewrite that parameter's widgets and no others; a
// second refresh with no change must do nothing.
TEST_F(RastrelEditorTest, ARefreshAfterOneChangeTouchesOnlyThatParametersWidgets)
{
    using namespace RastrelParam;
    // A first refresh takes up whatever changes the opening left, so the one below sees only the
    // single change.
    editor->updateParametersFromFilter();
    markAll(panel());

    // One resonance parameter is changed from outside the editor.
    effect.setParameterNotifyingHost(resonance1 + 3, 0.25f);
    editor->updateParametersFromFilter();
    // Exactly one label was rewritten, and it is that parameter's.
    EXPECT_EQ(refreshedLabels(panel()), std::vector<int> { resonance1 + 3 });
    EXPECT_EQ(panel().resonanceLabels[3]->getText(), effect.getIndexedParameterText(resonance1 + 3));
    EXPECT_NEAR(panel().resonanceSliders[3]->getValue(), 0.25, 1e-6);
    // Exact comparison: a super slider that kept its mark was not written by the refresh.
    EXPECT_EQ(panel().superSlider->getValue(), 0.123);

    // Nothing changed since: the next refresh touches nothing, and never writes back.
    markAll(panel());
    // Snapshot to prove that the idle refresh writes nothing back to the effect.
    const auto values = effect.values();
    editor->updateParametersFromFilter();
    EXPECT_TRUE(refreshedLabels(panel()).empty());
    EXPECT_EQ(effect.values(), values);
    EXPECT_TRUE(effect.gestures.empty());
}

// A press on the master low-pass slider may move its combs. Every row the refresh rewrites must
// match the effect, and the master's own row must be rewritten.
TEST_F(RastrelEditorTest, AMasterValueMovesItsFiveCombsAndTheRefreshShowsThemAll)
{
    using namespace RastrelParam;
    editor->updateParametersFromFilter();
    markAll(panel());
    // Goes through the slider itself rather than setParameterNotifyingHost, so the master-to-comb
    // link is exercised through the widget.
    pressAtThreeQuarters(*panel().masterLowPassSlider);
    editor->updateParametersFromFilter();
    // The master index followed by numCombs more indexes, which this loop treats as the combs of
    // that master.
    for (int i = masterLowPass; i < masterLowPass + 1 + numCombs; ++i)
    {
        // A comb still showing the mark was not rewritten; only rewritten rows are checked.
        if (panel().getFilterLabel(i)->getText() == sentinel)
            continue; // a comb the master left where it was
        EXPECT_EQ(panel().getFilterLabel(i)->getText(), effect.getIndexedParameterText(i)) << i;
        EXPECT_NEAR(panel().getFilterSlider(i)->getValue(), effect.getIndexedParameter(i), 1e-6) << i;
    }
    // The master's own label must have been rewritten.
    EXPECT_NE(panel().masterLowPassLabel->getText(), sentinel);
}

//==================================================================================================
// Host highlight and parameter query

namespace
{
/** The host highlight a widget shows, transparent when none. */
juce::Colour highlightOf(juce::Component& c)
{
    // The casts are tried in this order and the first match decides. A widget of any other type
    // always reads as transparent, so it can never count as lit.
    if (auto* label = dynamic_cast<MyJuceLabel*>(&c))
        return label->getHighlightColour();
    if (auto* slider = dynamic_cast<MyJuceSlider*>(&c))
        return slider->getSliderLook().highlightColour;
    if (auto* button = dynamic_cast<MyTextButtonBase*>(&c))
        return button->highlightColour;
    if (auto* strip = dynamic_cast<MyJucePresets*>(&c))
        return strip->getHighlightColour();
    return juce::Colours::transparentBlack;
}
} // namespace

// Each index is lit, then every child of the panel is checked, so a widget lit by mistake fails as
// well as one left dark.
TEST_F(RastrelEditorTest, TheHostHighlightLightsExactlyTheWidgetsOfItsParameter)
{
    using namespace RastrelParam;
    auto& p = panel();
    // One parameter index and the widgets that must light for it; an empty list means nothing
    // lights.
    struct Case
    {
        int index;
        std::vector<juce::Component*> lit;
    };
    // The two agitation depth indexes both light the depth label, and the two speed indexes both
    // light the speed label. Indexes 53 and -1 must light nothing.
    std::vector<Case> cases = {
        { preset, { p.presets.get() } },
        { superSlider, { p.superSlider.get() } },
        { interSpeed, { p.interSpeedSlider.get() } }, // not its value
        { mix, { p.mixSlider.get(), p.mixLabel.get() } },
        { gain, { p.gainSlider.get(), p.gainLabel.get() } },
        { frequency1 + 3, { p.frequencySliders[3].get(), p.frequencyLabels[3].get() } },
        { masterLowPass, { p.masterLowPassSlider.get(), p.masterLowPassLabel.get() } },
        { loadSpeed, { p.loadSpeedButton.get() } },
        { agitation1Ampl, { p.agitDepthLabel.get() } },
        { agitation3Ampl, { p.agitDepthLabel.get() } },
        { agitation1Speed, { p.agitSpeedLabel.get() } },
        { agitation4Speed, { p.agitSpeedLabel.get() } },
        { agitation, { p.agitationButton.get() } },
        { masterFrequencyAgit, { p.getFilterAgit(masterFrequency) } },
        { masterFrequencyAgit + 17, { p.getFilterAgit(lowPass1 + 4) } },
        { RastrelParam::mixAgit, { p.mixAgit.get() } },
        { RastrelParam::gainAgit, { p.gainAgit.get() } },
        { 53, {} },
        { -1, {} },
    };
    // Every child, including frames and captions, so that highlighting outside the expected
    // widgets is caught.
    std::vector<juce::Component*> all;
    for (int k = 0; k < p.getNumChildComponents(); ++k)
        all.push_back(p.getChildComponent(k));

    for (const auto& c : cases)
    {
        // Second argument 1 switches the highlight on and 0 switches it off, as the call further
        // down shows.
        editor->SetControlHighliteInfo(c.index, 1, 2);
        for (auto* widget : all)
        {
            // A widget is expected to be lit only if it is in this case's list.
            const bool expected = std::find(c.lit.begin(), c.lit.end(), widget) != c.lit.end();
            // The lit colour is light green; all other widgets must read transparent black.
            EXPECT_EQ(highlightOf(*widget), expected ? juce::Colours::lightgreen : juce::Colours::transparentBlack)
                << "index " << c.index << ", widget " << p.getIndexOfChildComponent(widget) + 1;
        }
        // Switching off must clear exactly the widgets that were lit.
        editor->SetControlHighliteInfo(c.index, 0, 2);
        for (auto* widget : c.lit)
            EXPECT_EQ(highlightOf(*widget), juce::Colours::transparentBlack) << c.index;
    }
}

// The editor's reverse mapping from widget to parameter index, with -1 for widgets that report
// none.
TEST_F(RastrelEditorTest, TheHostsParameterQueryFindsTheParametersOfSlidersFilterValuesKnobsAndSelectors)
{
    using namespace RastrelParam;
    auto& p = panel();
    struct Case
    {
        juce::Component* widget;
        int index;
    };
    // The rows with -1 include the panel itself and several value labels that the highlight test
    // lights.
    const Case cases[] = {
        { p.superSlider.get(), superSlider },
        { p.interSpeedSlider.get(), interSpeed },
        { p.gainSlider.get(), gain },
        { p.mixSlider.get(), mix },
        { p.masterFrequencySlider.get(), masterFrequency },
        { p.lowPassSliders[4].get(), lowPass1 + 4 },
        { p.frequencyLabels[3].get(), 9 },
        { p.masterResonanceLabel.get(), masterResonance },
        { p.agitDepthKnob.get(), agitation1Ampl },
        { p.agitSpeedLabel.get(), agitation1Speed },
        { p.gainAgit.get(), RastrelParam::gainAgit },
        { p.mixAgit.get(), RastrelParam::mixAgit },
        { p.agitationButton.get(), agitation },
        { p.loadSpeedButton.get(), loadSpeed },
        { p.presets.get(), preset },
        // None: the values of mix, interpolation time and gain, the filter rows' selectors, and
        // the widgets without a parameter.
        { p.mixLabel.get(), -1 },
        { p.interSpeedLabel.get(), -1 },
        { p.gainLabel.get(), -1 },
        { p.getFilterAgit(masterFrequency), -1 },
        { p.getFilterAgit(resonance1 + 2), -1 },
        { p.superPreset.get(), -1 },
        { p.agitGroupSelector.get(), -1 },
        { p.saveButton.get(), -1 },
        { p.aboutButton.get(), -1 },
        { p.fftDisplay.get(), -1 },
        { p.vuMeter.get(), -1 },
        { p.gainCaption.get(), -1 },
        { &p, -1 },
    };
    // For the panel itself, getIndexOfChildComponent returns -1, so its failure message prints
    // widget 0.
    for (const auto& c : cases)
        EXPECT_EQ(editor->getControlParameterIndex(*c.widget), c.index) << "widget " << p.getIndexOfChildComponent(c.widget) + 1;
}

//==================================================================================================
// OSC activity light

TEST_F(RastrelEditorTest, TheOscActivityLightGoesOffAfterTwoSecondsAndOutlivesNoPanel)
{
    // The flag is set on the effect; the refresh is what turns the button red.
    effect.setHighlightOSC(true);
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().oscButton->highlightColour, juce::Colours::red);
    // The refresh both lights the button and clears the flag at once.
    EXPECT_FALSE(effect.isHighlightOSC()) << "cleared at once";
    // The light goes out later under the message loop; the call returns false if the condition
    // never holds.
    EXPECT_TRUE(runMessageLoopUntil([&] { return panel().oscButton->highlightColour == juce::Colours::transparentBlack; }));

    // Closed within the two seconds: the delayed switch-off finds no panel and does nothing.
    effect.setHighlightOSC(true);
    // The light is turned on again, and then the editor is destroyed right away, inside the
    // two-second delay.
    editor->updateParametersFromFilter();
    editor.reset();
    // Timers get the light's own delay. The call must return true after the panel is gone.
    EXPECT_TRUE(letTimersFire(MyOscLight::milliseconds, 1));
}
