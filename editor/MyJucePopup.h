#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A label showing the current item of a list; a press opens a menu of the items (empty texts
    are separators). Choosing an item, even the ticked one, selects it and sends a change
    message; dismissing the menu does nothing. A disabled popup only sends a change message.
    Its value is the item index (raw) or that index scaled to 0..1. Keys go to the parent. */
class MyJucePopup : public juce::Label,
                    public juce::ChangeBroadcaster
{
public:
    MyJucePopup(const juce::String& name, const juce::String& text);
    ~MyJucePopup() override;

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }

    /** Appends an item without an image slot. */
    void addItemText(const juce::String& text);
    /** Appends an item and its image slot; `image` may be null, the popup takes ownership. An
        image belongs to the item of the same index only while every earlier item was added
        with `addItem`. */
    void addItem(const juce::String& text, juce::Image* image);
    int getNumItems() const noexcept { return items.size(); }
    const juce::StringArray& getItems() const noexcept { return items; }
    juce::String getCurrentText() const;
    int getCurrentIndex() const noexcept { return current; }

    /** raw: the index; otherwise index / (items - 1), 0 with fewer than two items. */
    float getValue(bool raw) const;
    /** raw: index = int(value); otherwise the nearest item of value 0..1. Shows the item's
        text (empty outside the list); sends no message. */
    void setValue(float value, bool raw);
    /** Colour index 0..3 from the host highlight table; repaints. */
    void SetControlHighliteInfo(bool isHighlighted, short colourIndex);
    juce::Colour getHighlightColour() const noexcept { return highlightColour; }

    /** The menu a press opens (item ids are index + 1). */
    juce::PopupMenu buildMenu() const;
    /** What a menu result does: r = 0 nothing, else select item r - 1 and send a message. */
    void menuItemChosen(int result);

    juce::Colour menuBackground { juce::Colours::black };
    juce::Colour itemTextColour { 0xFFFFD79D };

private:
    juce::StringArray items;
    juce::Array<bool> itemEnabled;
    juce::OwnedArray<juce::Image> itemImages;
    int current = 0;
    juce::Colour highlightColour { juce::Colours::transparentBlack };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJucePopup)
};
