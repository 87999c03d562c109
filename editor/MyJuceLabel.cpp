/*
 * Turns mouse gestures on a value label into an ordered queue of change kinds. The mouse handlers
 * set `changeKind`, and `postChange` appends it to `pendingKinds` and asks for an async update.
 * `handleAsyncUpdate` drains the queue, setting `deliveredKind` before each synchronous broadcast
 * so a listener reads the kind of that very message. `paint` brings the text colour in line with
 * the sync state before drawing, then frames any host highlight.
 */
#include "MyJuceLabel.h"

#include "MyHighlightColours.h"

// Static, so every label shares these two colours.
juce::Colour MyJuceLabel::normalColour { 0xFFFFD79D };
juce::Colour MyJuceLabel::synchroColour { 0xFF9DD1FF };

MyJuceLabel::MyJuceLabel(const juce::String& name, const juce::String& text)
    : juce::Label(name, text)
{
    init();
}

MyJuceLabel::~MyJuceLabel()
{
    // Drops any queued delivery so it never reaches a destroyed label.
    cancelPendingUpdate();
}

void MyJuceLabel::init()
{
    setColour(juce::Label::backgroundColourId, juce::Colours::black);
    setColour(juce::Label::textColourId, normalColour);
    // The editor a double-click opens takes these (white text on a clear background).
    setColour(juce::Label::textWhenEditingColourId, juce::Colours::white);
    // Alpha 0, so the editing background is fully transparent.
    setColour(juce::Label::backgroundWhenEditingColourId, juce::Colour(0x00999999));
    setColour(juce::TextEditor::textColourId, juce::Colours::white);
    setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00999999));
    setColour(juce::TextEditor::highlightColourId, juce::Colour(0xFFC8C8C8));

    auto border = getBorderSize();
    border.setLeft(1);
    border.setRight(1);
    setBorderSize(border);
    setWantsKeyboardFocus(false);
}

void MyJuceLabel::setText(const juce::String& text, juce::NotificationType notify)
{
    if (text != getText())
        juce::Label::setText(text, notify);
}

void MyJuceLabel::SetControlHighliteInfo(bool isHighlighted, short colourIndex)
{
    MyHighlightColours::apply(highlightColour, isHighlighted, colourIndex);
    repaint();
}

juce::TextEditor* MyJuceLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    // A length of 0 means no limit on the number of characters.
    editor->setInputRestrictions(0, "-0123456789.");
    editor->setScrollToShowCursor(false);
    editor->setIndents(2, 0);
    editor->setColour(juce::TextEditor::highlightColourId, findColour(juce::TextEditor::highlightColourId));
    editorLook.setColour(juce::CaretComponent::caretColourId, juce::Colours::grey);
    // `editorLook` is a member, so the look used by the editor lives as long as the label.
    editor->setLookAndFeel(&editorLook);
    return editor;
}

void MyJuceLabel::postChange(float kind)
{
    pendingKinds.push_back(kind);
    triggerAsyncUpdate();
}

void MyJuceLabel::handleAsyncUpdate()
{
    // A listener may delete the label during a synchronous send. Checking after each message stops
    // the loop before it touches freed members.
    juce::Component::SafePointer<MyJuceLabel> self(this);
    while (!pendingKinds.empty())
    {
        deliveredKind = pendingKinds.front();
        pendingKinds.pop_front();
        sendSynchronousChangeMessage();
        if (self == nullptr)
            return;
    }
}

void MyJuceLabel::mouseDown(const juce::MouseEvent& e)
{
    lastDragY = e.position.y;

    if (e.mods.isShiftDown() && syncable)
    {
        const bool wasOn = syncMode;
        syncMode = !syncMode;
        // Typed entry only while sync is off (a synced value is a note length, not a number).
        setEditable(false, wasOn, false);
        changeKind = syncToggle;
    }
    else
    {
        changeKind = press;
    }
    // Posted even for a sync toggle, whose listener then reads `getSyncMode()`.
    postChange(changeKind);
}

void MyJuceLabel::mouseDrag(const juce::MouseEvent& e)
{
    // A Shift-click toggle makes no steps, and mouseUp sends it no release.
    if (changeKind == syncToggle)
        return;

    const float y = e.position.y;
    // Each drag event makes at most one step. With lastDragY 100 and a step of 5, y = 94 sends
    // stepUp and moves the reference to 94, while y = 97 sends nothing.
    if (y < lastDragY - dragStep)
    {
        changeKind = stepUp;
        lastDragY = y;
        postChange(changeKind);
    }
    else if (y > lastDragY + dragStep)
    {
        changeKind = stepDown;
        lastDragY = y;
        postChange(changeKind);
    }
}

void MyJuceLabel::mouseUp(const juce::MouseEvent&)
{
    // No release follows a toggle, since that gesture sent no press.
    if (changeKind != syncToggle)
    {
        changeKind = release;
        postChange(changeKind);
    }
}

void MyJuceLabel::paint(juce::Graphics& g)
{
    const auto current = findColour(juce::Label::textColourId);
    // A non-syncable label with sync on matches neither branch and keeps its current colour.
    if (syncable && syncMode)
    {
        if (current != synchroColour)
            setColour(juce::Label::textColourId, synchroColour);
    }
    else if (!syncMode && current != normalColour)
    {
        setColour(juce::Label::textColourId, normalColour);
    }

    juce::Label::paint(g);

    // Drawn after the label, so the frame lies over the text.
    if (MyHighlightColours::isOn(highlightColour))
    {
        g.setColour(highlightColour);
        g.drawRect(getLocalBounds(), 1);
    }
}
