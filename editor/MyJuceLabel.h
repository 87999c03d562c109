#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>

/** A parameter's value text. Double-click types a new value (digits, "-" and "." only; the
    panel hands the text to MyEditor::setParameter); a vertical drag makes one step per 5 pixels
    up or down; Shift-click on a `syncable` label toggles tempo sync, shown by the text colour.

    Every gesture step is a change message whose kind the listener reads with `getChangeKind()`:
    `press` (open a change gesture), `stepUp`/`stepDown` (IncrParametre / DecrParametre),
    `release` (close the gesture), `syncToggle` (apply `getSyncMode()`). Messages are delivered
    asynchronously on the message thread, one per step, in order and never merged, so each press
    is answered by its release. Pending messages die with the label. Keys go to the parent. */
class MyJuceLabel : public juce::Label,
                    public juce::ChangeBroadcaster,
                    private juce::AsyncUpdater
{
public:
    /** Change kinds. */
    static constexpr float press = 2.0f;
    static constexpr float stepUp = 1.0f;
    static constexpr float stepDown = -1.0f;
    static constexpr float release = -2.0f;
    static constexpr float syncToggle = 0.0f;

    /** Text colour while sync is off, and of a syncable label while sync is on. */
    static juce::Colour normalColour;
    static juce::Colour synchroColour;

    MyJuceLabel(const juce::String& name, const juce::String& text);
    ~MyJuceLabel() override;

    /** Colours, border and focus of a value label; the constructor calls it. */
    void init();

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }

    /** Only when `text` differs from the text shown (an edit in progress is left alone). */
    void setText(const juce::String& text, juce::NotificationType notify);
    /** The panel's refresh: the effect's sync state of the parameter. */
    void setSyncMode(bool on) { syncMode = on; }
    bool getSyncMode() const noexcept { return syncMode; }
    void setSyncable(bool canSync) { syncable = canSync; }
    bool isSyncable() const noexcept { return syncable; }
    /** Colour index 0..3 from the host highlight table; repaints. */
    void SetControlHighliteInfo(bool isHighlighted, short colourIndex);
    juce::Colour getHighlightColour() const noexcept { return highlightColour; }

    /** The kind of the change message being delivered (after delivery: the last delivered). */
    float getChangeKind() const noexcept { return deliveredKind; }
    /** Pixels of vertical drag per step. */
    float dragStep = 5.0f;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    void postChange(float kind);
    void handleAsyncUpdate() override;

    /** Gesture state: the kind of the latest step made. */
    float changeKind = press;
    float lastDragY = 0.0f;
    juce::Colour highlightColour { juce::Colours::transparentBlack };
    bool syncMode = false;
    bool syncable = false;
    juce::LookAndFeel_V2 editorLook;
    std::deque<float> pendingKinds;
    float deliveredKind = press;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJuceLabel)
};
