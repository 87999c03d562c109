/*
 * Builds each kind of widget the panels use with one fixed look. Every creator except makeSwatch
 * adds the widget visible to `parent` first, then styles it, and hands ownership back in a
 * unique_ptr. The parent only holds a pointer to its child, so whoever keeps the returned pointer
 * must outlive the parent's use of it or remove it first. Nothing here ties a widget to a
 * parameter; the caller binds it or hears it through `listener`.
 */
#include "MyWidgetFactory.h"

#include "MyArialFont.h"
#include "MyJuceLabel.h"
#include "MyJucePopup.h"
#include "MyJuceSimpleTextButton.h"
#include "MyJuceSlider.h"
#include "MySelectAgitButton.h"

namespace MyWidgetFactory
{
namespace
{
const juce::Colour sliderThumbColour(0xFFDCFDFD);
}

std::unique_ptr<MyJuceSlider> makeSlider(juce::Component& parent, const juce::String& tooltip, bool vertical)
{
    auto slider = std::make_unique<MyJuceSlider>("new slider");
    parent.addAndMakeVisible(slider.get());
    slider->setTooltip(tooltip);
    // An interval of 0 leaves the value continuous over 0..1.
    slider->setRange(0.0, 1.0, 0.0);
    slider->setSliderStyle(vertical ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal);
    // With NoTextBox the read-only flag and the 80 x 20 box size have no visible effect.
    slider->setTextBoxStyle(juce::Slider::NoTextBox, true, 80, 20);
    slider->setColour(juce::Slider::thumbColourId, sliderThumbColour);
    return slider;
}

std::unique_ptr<MyJuceLabel> makeValueLabel(juce::Component& parent, const juce::String& tooltip, bool syncable)
{
    // The text "123" only fills the label until something sets its real text.
    auto label = std::make_unique<MyJuceLabel>("new label", "123");
    parent.addAndMakeVisible(label.get());
    label->setTooltip(tooltip);
    label->setFont(MyArialFont::getArialFont(11.0f, true));
    label->setJustificationType(juce::Justification::centredBottom);
    // The flags mean no editing on a single click, an editor on a double click, and typed text
    // kept when focus is lost.
    label->setEditable(false, true, false);
    label->setColour(juce::Label::backgroundColourId, juce::Colours::black);
    // The Label colours style the resting text; the TextEditor colours below style only the editor
    // a double click opens.
    label->setColour(juce::Label::textColourId, valueTextColour);
    label->setColour(juce::TextEditor::textColourId, juce::Colours::white);
    label->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00999999));
    label->setColour(juce::TextEditor::highlightColourId, juce::Colour(0xFFC8C8C8));
    label->setSyncable(syncable);
    return label;
}

std::unique_ptr<juce::Label> makeCaption(juce::Component& parent, const juce::String& text)
{
    auto caption = std::make_unique<juce::Label>("new label", text);
    parent.addAndMakeVisible(caption.get());
    caption->setFont(MyArialFont::getArialFont(11.0f, false));
    caption->setJustificationType(juce::Justification::centredLeft);
    // All three flags are false, so a caption can never be edited.
    caption->setEditable(false, false, false);
    caption->setColour(juce::TextEditor::textColourId, juce::Colours::black);
    caption->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
    return caption;
}

std::unique_ptr<MySelectAgitButton> makeAgitSelector(juce::Component& parent)
{
    auto selector = std::make_unique<MySelectAgitButton>("new button");
    parent.addAndMakeVisible(selector.get());
    selector->setParams({}, {}, true, true);
    selector->textOnColour = juce::Colours::white;
    selector->textOffColour = juce::Colours::black;
    // A corner size of 0 draws the selector square.
    selector->cornerSize = 0.0f;
    return selector;
}

std::unique_ptr<MyJuceSimpleTextButton> makeTextButton(juce::Component& parent, juce::Button::Listener* listener,
                                                       const juce::String& text, const juce::String& onText,
                                                       bool toggles, const juce::String& tooltip)
{
    auto button = std::make_unique<MyJuceSimpleTextButton>("new button");
    parent.addAndMakeVisible(button.get());
    button->setTooltip(tooltip);
    button->setParams(text, onText, toggles, true);
    button->textOnColour = juce::Colours::white;
    button->textOffColour = juce::Colours::black;
    // A null listener is allowed; the button is then heard only through whatever is attached to it
    // later.
    if (listener != nullptr)
        button->addListener(listener);
    return button;
}

std::unique_ptr<MyJuceSimpleTextButton> makeHistoryButton(juce::Component& parent, juce::Button::Listener* listener,
                                                          const juce::String& text)
{
    auto button = std::make_unique<MyJuceSimpleTextButton>("new button");
    parent.addAndMakeVisible(button.get());
    // Unlike makeTextButton this sets neither setParams nor colours, so the button keeps its class
    // defaults apart from its text.
    button->setButtonText(text);
    if (listener != nullptr)
        button->addListener(listener);
    return button;
}

std::unique_ptr<juce::Slider> makeKnob(juce::Component& parent, const juce::String& tooltip, juce::LookAndFeel& look)
{
    auto knob = std::make_unique<juce::Slider>("new slider");
    parent.addAndMakeVisible(knob.get());
    knob->setTooltip(tooltip);
    knob->setRange(0.0, 1.0, 0.0);
    knob->setSliderStyle(juce::Slider::RotaryVerticalDrag);
    knob->setTextBoxStyle(juce::Slider::NoTextBox, true, 80, 20);
    knob->setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0x91202020));
    // Without keyboard focus, a click on the knob leaves focus where it was.
    knob->setWantsKeyboardFocus(false);
    // setLookAndFeel stores only a pointer, which is why `look` must outlive the knob or be taken
    // off.
    knob->setLookAndFeel(&look);
    return knob;
}

std::unique_ptr<MyJucePopup> makeValuePopup(juce::Component& parent, const juce::String& tooltip,
                                            const juce::String& text)
{
    auto popup = std::make_unique<MyJucePopup>("new label", text);
    parent.addAndMakeVisible(popup.get());
    popup->setTooltip(tooltip);
    popup->setFont(MyArialFont::getArialFont(11.0f, true));
    popup->setJustificationType(juce::Justification::centredBottom);
    // Not editable in any way, unlike a value label.
    popup->setEditable(false, false, false);
    popup->setColour(juce::Label::backgroundColourId, juce::Colours::black);
    popup->setColour(juce::Label::textColourId, valueTextColour);
    popup->setColour(juce::TextEditor::textColourId, juce::Colours::black);
    popup->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00999999));
    popup->setColour(juce::TextEditor::highlightColourId, juce::Colours::aqua);
    return popup;
}

std::unique_ptr<MyJucePopup> makeGroupPopup(juce::Component& parent, const juce::String& tooltip)
{
    auto popup = std::make_unique<MyJucePopup>("new label", "123");
    parent.addAndMakeVisible(popup.get());
    popup->setTooltip(tooltip);
    popup->setFont(MyArialFont::getArialFont(11.0f, true));
    popup->setJustificationType(juce::Justification::centredBottom);
    // A group popup, unlike a value popup, opens an editor on a double click.
    popup->setEditable(false, true, false);
    popup->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF5C5C5C));
    return popup;
}

std::unique_ptr<juce::Component> makeFrame(juce::Component& parent, const juce::String& name)
{
    auto frame = std::make_unique<juce::Component>(name);
    parent.addAndMakeVisible(frame.get());
    return frame;
}

juce::Image* makeSwatch(juce::Colour colour)
{
    // The true flag clears the new image before it is filled. The image is returned raw, so the
    // receiver takes on deleting it.
    auto* image = new juce::Image(juce::Image::RGB, 20, 20, true);
    // The temporary Graphics is destroyed at the end of this statement, which finishes the fill
    // before the image is returned.
    juce::Graphics(*image).fillAll(colour);
    return image;
}
} // namespace MyWidgetFactory
