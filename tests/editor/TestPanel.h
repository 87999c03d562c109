/*
 * Builds a test editor for the test effect: TestEditor owns a TestPanel holding a gain slider, a
 * two-axis pad and a delay label, and hands the panel to the base editor's openWithPanel. Widget
 * callbacks travel through the panel to the effect as begin/end gesture calls and host-notifying
 * writes, while label steps go back to the editor's IncrParametre and DecrParametre, which move a
 * value by 0.05 clamped to 0..1. updateParametersFromFilter runs the other way, copying effect
 * values into the widgets. The panel logs label change kinds, typed-text results and refresh
 * counts in public members for tests to inspect, and EditorTestEffect returns a TestEditor from
 * createEditor.
 */
#pragma once

#include "MyEditor.h"
#include "MyJuceLabel.h"
#include "MyJuceSlider.h"
#include "MyJuceSlider2D.h"
#include "TestEffect.h"

#include <vector>

namespace zarqtest
{
/** A small panel wired to the test effect the way effect panels wire their widgets: slider and
    pad gestures become change gestures and value writes, label change kinds become gestures,
    steps and sync toggles, typed text goes through the editor. */
class TestPanel : public juce::Component,
                  public juce::Slider::Listener,
                  public juce::ChangeListener,
                  public juce::Label::Listener
{
public:
    // Size set at the end of the constructor, before any layout runs.
    static constexpr int designedWidth = 500;
    static constexpr int designedHeight = 400;

    TestPanel(MyEditor& ownerEditor, TestEffect& fx) : editor(ownerEditor), effect(fx)
    {
        // Defaults are read from the effect's indexed defaults; the pad's x axis carries delay and
        // its y axis agitSpeed, the same mapping sliderValueChanged and updateParametersFromFilter
        // use.
        gainSlider.defaultValue = effect.getIndexedDefaultValue(TestEffect::gain);
        gainSlider.addListener(this);
        addAndMakeVisible(gainSlider);

        pad.defaultX = effect.getIndexedDefaultValue(TestEffect::delay);
        pad.defaultY = effect.getIndexedDefaultValue(TestEffect::agitSpeed);
        pad.addListener(this);
        addAndMakeVisible(pad);

        // Edits open on double click only, and losing focus keeps the typed text; the panel
        // listens as ChangeListener for the label's change kinds and as Label::Listener for typed
        // text.
        delayLabel.setEditable(false, true, false);
        delayLabel.setSyncable(true);
        delayLabel.addChangeListener(this);
        delayLabel.addListener(this);
        addAndMakeVisible(delayLabel);

        setSize(designedWidth, designedHeight);
    }

    void resized() override
    {
        gainSlider.setBounds(10, 10, 200, 20);
        pad.setBounds(10, 40, 216, 116);
        delayLabel.setBounds(10, 170, 60, 16);
    }

    // Drawn after the children, so it sits on top of every widget.
    void paintOverChildren(juce::Graphics& g) override { gainSlider.DrawElas(g); }

    // refreshes counts calls so a test can see the editor forwarded its refresh. The label is
    // rewritten only when the effect reports delay changed, and with dontSendNotification so
    // labelTextChanged does not fire and write the text back as a typed value.
    void updateParametersFromFilter()
    {
        ++refreshes;
        gainSlider.setValue(effect.getIndexedParameter(TestEffect::gain), false);
        pad.setXValue(effect.getIndexedParameter(TestEffect::delay));
        pad.setYValue(effect.getIndexedParameter(TestEffect::agitSpeed));
        if (effect.isParameterChanged(TestEffect::delay))
            delayLabel.setText(effect.getIndexedParameterText(TestEffect::delay), juce::dontSendNotification);
    }

    // Gestures bracket the writes of a drag: gain covers one index, while a pad drag opens and
    // closes two gestures, delay and agitSpeed.
    void sliderDragStarted(juce::Slider* s) override
    {
        for (int index : indicesOf(s))
            effect.beginParameterChangeGesture(index);
    }
    void sliderDragEnded(juce::Slider* s) override
    {
        for (int index : indicesOf(s))
            effect.endParameterChangeGesture(index);
    }
    void sliderValueChanged(juce::Slider* s) override
    {
        // Any slider other than gainSlider is taken as the pad, so both axes are written on every
        // pad move, even when only one moved.
        if (s == &gainSlider)
            effect.setParameterNotifyingHost(TestEffect::gain, (float) gainSlider.getValue());
        else
        {
            effect.setParameterNotifyingHost(TestEffect::delay, (float) pad.getXValue());
            effect.setParameterNotifyingHost(TestEffect::agitSpeed, (float) pad.getYValue());
        }
    }

    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        // Every kind is logged before acting on it. Press and release bracket a gesture, steps go
        // through the editor so its 0.05 step and clamping apply, and any other kind is taken as a
        // sync toggle.
        const float kind = delayLabel.getChangeKind();
        labelKinds.push_back(kind);
        if (kind == MyJuceLabel::press)
            effect.beginParameterChangeGesture(TestEffect::delay);
        else if (kind == MyJuceLabel::stepUp)
            editor.IncrParametre(TestEffect::delay);
        else if (kind == MyJuceLabel::stepDown)
            editor.DecrParametre(TestEffect::delay);
        else if (kind == MyJuceLabel::release)
            effect.endParameterChangeGesture(TestEffect::delay);
        else
            effect.SetSyncMode(TestEffect::delay, delayLabel.getSyncMode());
    }

    void labelTextChanged(juce::Label* label) override
    {
        // The editor parses the typed text; its result is logged, so a refused text shows up as
        // false in typedAccepted.
        typedAccepted.push_back(editor.setParameter(TestEffect::delay, label->getText()));
    }

    MyEditor& editor;
    TestEffect& effect;
    MyJuceSlider gainSlider { "gain" };
    MyJuceSlider2D pad { "pad" };
    MyJuceLabel delayLabel { "delay", "0.25" };
    std::vector<float> labelKinds;
    std::vector<bool> typedAccepted;
    int refreshes = 0;

private:
    // Indices a slider's gesture covers; as in sliderValueChanged, anything that is not gainSlider
    // counts as the pad.
    std::vector<int> indicesOf(juce::Slider* s)
    {
        if (s == &gainSlider)
            return { TestEffect::gain };
        return { TestEffect::delay, TestEffect::agitSpeed };
    }
};

/** The editor of the test effect: owns the panel, steps parameters by 0.05. */
class TestEditor : public MyEditor
{
public:
    /** `padKeepsRatio`: a Shift-resize keeps the pad's proportions rather than the panel's. */
    explicit TestEditor(TestEffect& fx, bool padKeepsRatio = false) : MyEditor(&fx), effect(fx), panel(*this, fx)
    {
        addAndMakeVisible(panel);
        // With padKeepsRatio the pad is passed as the component whose proportions a Shift-resize
        // keeps; nullptr keeps the panel's.
        openWithPanel(panel, padKeepsRatio ? &panel.pad : nullptr);
    }

    void resized() override { layoutPanel(panel); }
    void updateParametersFromFilter() override { panel.updateParametersFromFilter(); }
    juce::ComponentBoundsConstrainer* getConstrainer() override { return &boundsConstrainer; }

    // Steps act on the normalized value; the long index of the base interface is narrowed to int.
    void IncrParametre(long index) override { step((int) index, 0.05f); }
    void DecrParametre(long index) override { step((int) index, -0.05f); }
    // Counts timer callbacks, so a test can see the editor's timer running.
    void timerCallback() override { ++ticks; }

    TestEffect& effect;
    TestPanel panel;
    int ticks = 0;

private:
    void step(int index, float by)
    {
        // Clamped to 0..1: from 0.98 a step up gives 1.03 and writes 1.0; from 0.02 a step down
        // writes 0.
        effect.setParameterNotifyingHost(index, juce::jlimit(0.0f, 1.0f, effect.getIndexedParameter(index) + by));
    }
};
} // namespace zarqtest

namespace zarqtest
{
/** The test effect with TestEditor as its editor, so the engine's timer sees it as active. */
class EditorTestEffect : public TestEffect
{
public:
    // Runs before the TestEffect base destructor, so background activity stops while the whole
    // derived object still exists.
    ~EditorTestEffect() override { stopBackgroundActivity(); }

    // A fresh TestEditor with the default padKeepsRatio of false; per
    // juce::AudioProcessor::createEditor, the caller takes ownership.
    juce::AudioProcessorEditor* createEditor() override { return new TestEditor(*this); }
};
} // namespace zarqtest
