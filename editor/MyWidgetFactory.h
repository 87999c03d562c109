#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MyJuceLabel;
class MyJucePopup;
class MyJuceSimpleTextButton;
class MyJuceSlider;
class MySelectAgitButton;

/** The kit's widgets made the way every panel shows them, each added visible to `parent`. They
    are created unbound: a MyParameterBinding ties a widget to its parameter; `listener`, where
    given, hears a button that drives no parameter. */
namespace MyWidgetFactory
{
/** Value text colour of labels and list popups. */
const juce::Colour valueTextColour(0xFFFFD79D);

/** A horizontal or vertical value slider 0..1 without text box. */
std::unique_ptr<MyJuceSlider> makeSlider(juce::Component& parent, const juce::String& tooltip, bool vertical);
/** A value label: bold 11-point Arial, centred at the bottom, typed entry on double-click. */
std::unique_ptr<MyJuceLabel> makeValueLabel(juce::Component& parent, const juce::String& tooltip, bool syncable);
/** The plain text beside a row. */
std::unique_ptr<juce::Label> makeCaption(juce::Component& parent, const juce::String& text);
/** A row's agitation selector: square, white text on and black off. */
std::unique_ptr<MySelectAgitButton> makeAgitSelector(juce::Component& parent);
/** A flat text button firing on press; `toggles` makes it an on/off button. */
std::unique_ptr<MyJuceSimpleTextButton> makeTextButton(juce::Component& parent, juce::Button::Listener* listener,
                                                       const juce::String& text, const juce::String& onText,
                                                       bool toggles, const juce::String& tooltip);
/** Undo and redo: a button text only, the kit's colours, firing on release. */
std::unique_ptr<MyJuceSimpleTextButton> makeHistoryButton(juce::Component& parent, juce::Button::Listener* listener,
                                                          const juce::String& text);
/** A rotary knob 0..1 drawn by `look` (which must outlive it, or be taken off first). */
std::unique_ptr<juce::Slider> makeKnob(juce::Component& parent, const juce::String& tooltip, juce::LookAndFeel& look);
/** A value list shown as a value label (the items are the owner's). */
std::unique_ptr<MyJucePopup> makeValuePopup(juce::Component& parent, const juce::String& tooltip,
                                            const juce::String& text);
/** A list of groups with colour swatches, on a grey ground (the items are the owner's). */
std::unique_ptr<MyJucePopup> makeGroupPopup(juce::Component& parent, const juce::String& tooltip);
/** An empty component that only marks an area for painting and layout. */
std::unique_ptr<juce::Component> makeFrame(juce::Component& parent, const juce::String& name);
/** A 20 x 20 swatch for a popup item; the popup takes ownership. */
juce::Image* makeSwatch(juce::Colour colour);
} // namespace MyWidgetFactory
