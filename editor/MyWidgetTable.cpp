/*
 * Creates, owns, places and paints the widgets of one MyEffectPanel. Each panel-widget call makes
 * its widget through MyWidgetFactory, or adopts one the panel made, and passes it to keep. keep
 * fills the MyWidget name, records a Placed entry with a setBounds thunk and moves ownership into
 * `widgets`. Calls with a parameter also note the widget in `rows` and add a binding to
 * panel.bindings, which needs the panel's editor pointer set. The shared-widget calls store into
 * the panel's own members and leave placing and binding to the panel. layOut, paintGrounds,
 * drawElasticLines and rowOf only read the lists those calls filled.
 */
#include "MyWidgetTable.h"

#include "MyAgitSelectorBinding.h"
#include "MyEditor.h"
#include "MyEffect.h"
#include "MyEffectPanel.h"
#include "MyJuceSlider2D.h"
#include "MyKnobLookAndFeel.h"
#include "MyMomentaryButtonBinding.h"
#include "MyPanelBackground.h"
#include "MyPopupBinding.h"
#include "MySlider2DBinding.h"
#include "MySliderBinding.h"
#include "MyToggleButtonBinding.h"
#include "MyValueLabelBinding.h"
#include "MyWidgetFactory.h"

// Only a reference is kept, so the panel must outlive the table.
MyWidgetTable::MyWidgetTable(MyEffectPanel& owner) : panel(owner) {}

MyWidgetTable::~MyWidgetTable() = default;

// The header only forward-declares MyEffectPanel, so the template adopt cannot convert the panel
// to a Component there; this out-of-line accessor does it where the full type is known.
juce::Component& MyWidgetTable::panelComponent() const
{
    return panel;
}

void MyWidgetTable::keepPlaced(std::unique_ptr<juce::Component> widget, const MyPlace& place, SetBounds setBounds)
{
    // The raw pointer is taken before the move below, after which `widget` is null.
    places.push_back({ widget.get(), place, setBounds });
    widgets.push_back(std::move(widget));
}

//==================================================================================================
// The panel's own widgets

void MyWidgetTable::frame(MyWidget<juce::Component>& widget, const juce::String& name, const MyPlace& place)
{
    // A plain frame is placed but painted by nothing; only lightFrame and darkFrame give it a
    // face.
    keep(widget, MyWidgetFactory::makeFrame(panel, name), place);
}

void MyWidgetTable::lightFrame(MyWidget<juce::Component>& widget, const juce::String& name, const MyPlace& place)
{
    frame(widget, name, place);
    // frame has already filled `widget`, so get() returns the new frame here.
    lightFaces.push_back(widget.get());
}

void MyWidgetTable::darkFrame(MyWidget<juce::Component>& widget, const juce::String& name, const MyPlace& place)
{
    frame(widget, name, place);
    darkFaces.push_back(widget.get());
}

MySliderBinding& MyWidgetTable::slider(MyWidget<MyJuceSlider>& widget, const juce::String& tooltip, int parameter,
                                       const MyPlace& place)
{
    keep(widget, MyWidgetFactory::makeSlider(panel, tooltip, false), place);
    return bindSlider(widget, parameter);
}

MySliderBinding& MyWidgetTable::verticalSlider(MyWidget<MyJuceSlider>& widget, const juce::String& tooltip,
                                               int parameter, const MyPlace& place)
{
    keep(widget, MyWidgetFactory::makeSlider(panel, tooltip, true), place);
    return bindSlider(widget, parameter);
}

MySliderBinding& MyWidgetTable::bindSlider(MyWidget<MyJuceSlider>& widget, int parameter)
{
    // operator[] creates the row on first use; a second slider listed on the same parameter
    // replaces the row's slider pointer.
    rows[parameter].slider = widget.get();
    // Kept so drawElasticLines can draw this slider's line.
    elasticSliders.push_back(widget.get());
    return panel.bindings.add<MySliderBinding>(*panel.editor, *widget, parameter);
}

MyValueLabelBinding& MyWidgetTable::value(MyWidget<MyJuceLabel>& widget, const juce::String& tooltip, int parameter,
                                          const MyPlace& place)
{
    const auto* parameters = panel.effect().getParameterTable();
    // Without a parameter table the label is never syncable; otherwise the row's canSync decides.
    const bool syncable = parameters != nullptr && (*parameters)[parameter].canSync();
    keep(widget, MyWidgetFactory::makeValueLabel(panel, tooltip, syncable), place);
    rows[parameter].label = widget.get();
    return panel.bindings.add<MyValueLabelBinding>(*panel.editor, *widget, parameter);
}

void MyWidgetTable::caption(MyWidget<juce::Label>& widget, const juce::String& text, const MyPlace& place,
                            int parameter)
{
    keep(widget, MyWidgetFactory::makeCaption(panel, text), place);
    // The default of -1 leaves the caption out of every row.
    if (parameter >= 0)
        rows[parameter].caption = widget.get();
}

MyAgitSelectorBinding& MyWidgetTable::selector(MyWidget<MySelectAgitButton>& widget, int parameter,
                                               const MyPlace& place)
{
    const auto* parameters = panel.effect().getParameterTable();
    // The index is -1 when there is no table; the assertion below checks it only in debug builds.
    const int selectorIndex = parameters != nullptr ? parameters->selectorOf(parameter) : -1;
    jassert(selectorIndex >= 0); // the parameter table files this parameter under no selector
    keep(widget, MyWidgetFactory::makeAgitSelector(panel), place);
    rows[parameter].agit = widget.get();
    return panel.bindings.add<MyAgitSelectorBinding>(*panel.editor, *widget, selectorIndex);
}

MyToggleButtonBinding& MyWidgetTable::toggle(MyWidget<MyJuceSimpleTextButton>& widget, const juce::String& offText,
                                             const juce::String& onText, const juce::String& tooltip, int parameter,
                                             const MyPlace& place, bool onAboveHalf)
{
    // No listener is passed; the toggle binding is what hears the button.
    keep(widget, MyWidgetFactory::makeTextButton(panel, nullptr, offText, onText, true, tooltip), place);
    return panel.bindings.add<MyToggleButtonBinding>(*panel.editor, *widget, parameter, onAboveHalf);
}

MyToggleButtonBinding& MyWidgetTable::pushButton(MyWidget<MyJuceSimpleTextButton>& widget, const juce::String& text,
                                                 const juce::String& tooltip, int parameter, const MyPlace& place)
{
    // A non-toggling button shows the same text in both states, and momentary() switches the
    // binding to its press-and-release mode.
    keep(widget, MyWidgetFactory::makeTextButton(panel, nullptr, text, text, false, tooltip), place);
    return panel.bindings.add<MyToggleButtonBinding>(*panel.editor, *widget, parameter).momentary();
}

MyMomentaryButtonBinding& MyWidgetTable::momentary(MyWidget<MyJuceSimpleTextButton>& widget,
                                                   const juce::String& text, const juce::String& tooltip,
                                                   int parameter, const MyPlace& place)
{
    keep(widget, MyWidgetFactory::makeTextButton(panel, nullptr, text, text, false, tooltip), place);
    // Same button as pushButton, but bound by MyMomentaryButtonBinding rather than the toggle
    // binding's momentary mode.
    return panel.bindings.add<MyMomentaryButtonBinding>(*panel.editor, *widget, parameter);
}

MyPopupBinding& MyWidgetTable::popup(MyWidget<MyJucePopup>& widget, const juce::String& tooltip,
                                     const juce::String& text, int parameter, const MyPlace& place)
{
    keep(widget, MyWidgetFactory::makeValuePopup(panel, tooltip, text), place);
    return panel.bindings.add<MyPopupBinding>(*panel.editor, *widget, parameter);
}

MySlider2DBinding& MyWidgetTable::bindPad(MyJuceSlider2D& pad, int x, int y)
{
    // Pads join the elastic-line list only; they get no entry in `rows`.
    elasticPads.push_back(&pad);
    return panel.bindings.add<MySlider2DBinding>(*panel.editor, pad, x, y);
}

void MyWidgetTable::ground(const juce::Component& widget, juce::Colour colour)
{
    // Only a pointer is stored, so `widget` must stay alive while the panel paints; a ground is
    // painted but never placed.
    grounds.push_back({ &widget, colour });
}

//==================================================================================================
// What the shared panel does with the table

void MyWidgetTable::layOut(int width, int height) const
{
    // The thunk stored by keep calls the widget's own setBounds with the rectangle MyPlace
    // computes for this size, in listing order.
    for (const auto& placed : places)
        placed.setBounds(*placed.widget, placed.place.at(width, height));
}

void MyWidgetTable::paintGrounds(juce::Graphics& g) const
{
    g.setColour(juce::Colour(0xFFEDEDED));
    // Light faces fill the rectangle MyPanelBackground::face derives from the frame's bounds,
    // while dark faces below fill the bounds as they are.
    for (const auto* frame : lightFaces)
        g.fillRect(MyPanelBackground::face(frame->getBounds()));

    g.setColour(juce::Colours::black);
    for (const auto* frame : darkFaces)
        g.fillRect(frame->getBounds());

    // Grounds come last, so a ground over a frame paints over that frame's face. Bounds are
    // relative to the panel, so `g` must be the panel's context.
    for (const auto& ground : grounds)
    {
        g.setColour(ground.colour);
        g.fillRect(ground.widget->getBounds());
    }
}

void MyWidgetTable::drawElasticLines(juce::Graphics& g) const
{
    for (auto* slider : elasticSliders)
        slider->DrawElas(g);
    for (auto* pad : elasticPads)
        pad->DrawElas(g, 0, 0);
}

const MyWidgetRow& MyWidgetTable::rowOf(int parameter) const
{
    // A static empty row, all pointers null, answers for any unlisted parameter. find is used
    // rather than operator[], so asking never adds a row.
    static const MyWidgetRow none;
    const auto found = rows.find(parameter);
    return found != rows.end() ? found->second : none;
}

//==================================================================================================
// The shared widgets

void MyWidgetTable::presetStrip()
{
    // The shared widgets go into the panel's own members, not `widgets` or `places`, so layOut
    // never moves them.
    panel.presets = std::make_unique<MyJucePresets>("preset");
    panel.presets->setName("new preset");
    panel.addAndMakeVisible(panel.presets.get());
}

void MyWidgetTable::interpolationControls()
{
    using namespace MyWidgetFactory;
    panel.interSpeedSlider = makeSlider(panel, "interpolation time", true);
    // The interpolation-time label is made syncable.
    panel.interSpeedLabel = makeValueLabel(panel, "interpolation time", true);
    panel.loadSpeedButton = makeTextButton(panel, nullptr, "M", "M", true, "interpolation time memory recall");
}

void MyWidgetTable::superPreset()
{
    panel.superPreset = std::make_unique<MyJuceSuperPreset>("superpreset");
    panel.superPreset->setName("new superpreset");
    panel.addAndMakeVisible(panel.superPreset.get());
    // The panel hears the super preset's change messages.
    panel.superPreset->addChangeListener(&panel);
}

void MyWidgetTable::superSlider()
{
    panel.superSlider = MyWidgetFactory::makeSlider(panel, "interpolation between presets", false);
}

void MyWidgetTable::fileButtons()
{
    using MyWidgetFactory::makeTextButton;
    // The panel is the listener for both file buttons.
    panel.saveButton = makeTextButton(panel, &panel, "Save", "Save", false, "save configuration");
    panel.loadButton = makeTextButton(panel, &panel, "Load", "Load", false, "load configuration");
}

void MyWidgetTable::agitationControls()
{
    using namespace MyWidgetFactory;
    // Without the family's picture the knobs are drawn by the editor's default look.
    auto* knobLook = panel.knobLook.get();
    // Falls back to the default look so makeKnob always gets a reference to pass on.
    auto& look = knobLook != nullptr ? static_cast<juce::LookAndFeel&>(*knobLook)
                                     : juce::LookAndFeel::getDefaultLookAndFeel();
    const auto centreOnGrey = [](MyJuceLabel& label) {
        label.setJustificationType(juce::Justification::centred);
        label.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF5C5C5C));
    };

    panel.agitDepthKnob = makeKnob(panel, "agitation depth", look);
    // Taking the look off again makes the knob follow its parent's look rather than staying pinned
    // to the global default.
    if (knobLook == nullptr)
        panel.agitDepthKnob->setLookAndFeel(nullptr);
    panel.agitationButton = makeTextButton(panel, nullptr, "Off", "On", true, "agitation on/off");
    // The depth label cannot sync, while the speed label below can.
    panel.agitDepthLabel = makeValueLabel(panel, "agitation depth", false);
    centreOnGrey(*panel.agitDepthLabel);
    panel.agitSpeedKnob = makeKnob(panel, "agitation speed", look);
    if (knobLook == nullptr)
        panel.agitSpeedKnob->setLookAndFeel(nullptr);
    // Only the speed knob gets this thumb colour.
    panel.agitSpeedKnob->setColour(juce::Slider::thumbColourId, juce::Colour(0xFFF2F2F2));
    panel.agitSpeedLabel = makeValueLabel(panel, "agitation speed", true);
    centreOnGrey(*panel.agitSpeedLabel);
}

void MyWidgetTable::logoButton(bool onEveryState)
{
    const juce::Image none;
    const auto& logo = panel.makerLogo;
    // `other` is the logo itself or an empty image, and serves for both the over and the down
    // state.
    const auto& other = onEveryState ? logo : none;
    panel.logoButton = std::make_unique<juce::ImageButton>("new button");
    auto& button = *panel.logoButton;
    panel.addAndMakeVisible(button);
    button.setImages(false, true, true, logo, 1.0f, juce::Colours::transparentBlack, other, 1.0f,
                     juce::Colours::transparentBlack, other, 1.0f, juce::Colours::transparentBlack);
    button.setWantsKeyboardFocus(false);
    // The panel hears the logo's clicks.
    button.addListener(&panel);
}

void MyWidgetTable::midiPanel()
{
    panel.midiPanel = std::make_unique<MidiBindComponent>(panel.editor);
    panel.midiPanel->setName("new component");
    // Added hidden, unlike the other shared widgets; the panel decides when it shows.
    panel.addChildComponent(panel.midiPanel.get());
}

void MyWidgetTable::groupSelector()
{
    using MyWidgetFactory::makeSwatch;
    panel.agitGroupSelector = MyWidgetFactory::makeGroupPopup(panel, "output panning of the selected player");
    auto& selector = *panel.agitGroupSelector;
    // Each swatch is passed raw to addItem, which takes ownership of it.
    selector.addItem("Agitation 1", makeSwatch(juce::Colours::red));
    selector.addItem("Agitation 2", makeSwatch(juce::Colours::yellow));
    selector.addItem("Agitation 3", makeSwatch(juce::Colours::green));
    selector.addItem("Agitation 4", makeSwatch(juce::Colours::cornflowerblue));
    // The panel hears which group is chosen.
    selector.addChangeListener(&panel);
}

void MyWidgetTable::midiAndOscButtons(const juce::String& oscTooltip)
{
    using MyWidgetFactory::makeTextButton;
    panel.midiButton = makeTextButton(panel, &panel, "Midi", "Midi", false, "midi configuration");
    // The OSC tooltip comes from the caller, while the Midi one is fixed.
    panel.oscButton = makeTextButton(panel, &panel, "OSC", "OSC", false, oscTooltip);
    // The OSC button exists for the activity light only; nothing shows it.
    panel.oscButton->setVisible(false);
}

void MyWidgetTable::historyButtons()
{
    // Both history buttons report to the panel.
    panel.undoButton = MyWidgetFactory::makeHistoryButton(panel, &panel, "undo");
    panel.redoButton = MyWidgetFactory::makeHistoryButton(panel, &panel, "redo");
}

void MyWidgetTable::manualButton()
{
    panel.manualButton = std::make_unique<juce::ImageButton>("new button");
    auto& button = *panel.manualButton;
    panel.addAndMakeVisible(button);
    button.setTooltip("open documentation");
    // Every state gets an empty image at opacity 0 here.
    button.setImages(false, true, true, {}, 0.0f, juce::Colours::transparentBlack, {}, 0.0f,
                     juce::Colours::transparentBlack, {}, 0.0f, juce::Colours::transparentBlack);
    button.setWantsKeyboardFocus(false);
    button.addListener(&panel);
}

void MyWidgetTable::oscPanel()
{
    panel.oscPanel = std::make_unique<OSCConfigComponent>(panel.editor);
    panel.oscPanel->setName("new component");
    // Like the midi panel, it is added hidden.
    panel.addChildComponent(panel.oscPanel.get());
}
