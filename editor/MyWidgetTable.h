#pragma once

#include "MyPlace.h"
#include "MyWidget.h"
#include "MyWidgetRow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

class MyAgitSelectorBinding;
class MyEffectPanel;
class MyJucePopup;
class MyJuceSimpleTextButton;
class MyJuceSlider2D;
class MyMomentaryButtonBinding;
class MyPopupBinding;
class MySlider2DBinding;
class MySliderBinding;
class MyToggleButtonBinding;
class MyValueLabelBinding;

/**
    A panel's widget table: the panel lists its widgets in the order they are created, which is also
    their stacking order, one call per widget with its name, kind, text, parameter and place (a
    formula of the panel's size, MyPlace). The table creates each widget the way the kit shows it,
    binds it to its parameter (MyParameterBinding), owns it, lays it out at every resize and paints
    the faces and grounds the panel asks for. The shared widgets (preset strip, agitation controls,
    buttons, side panels) are listed by name; the shared panel places and binds them.

    A value label can follow the tempo when its parameter's row can; a selector drives the selector
    the parameter table gives its parameter. Calls that bind return the binding, for its options
    (`withoutHostQuery()`...). Message thread only.
*/
class MyWidgetTable
{
public:
    explicit MyWidgetTable(MyEffectPanel& panel);
    ~MyWidgetTable();

    //==============================================================================================
    // The panel's own widgets

    /** An empty area that only marks a place for painting: nothing, a light face (a group of
        controls) or black (under value labels), painted before the widgets draw. */
    void frame(MyWidget<juce::Component>& widget, const juce::String& name, const MyPlace& place);
    void lightFrame(MyWidget<juce::Component>& widget, const juce::String& name, const MyPlace& place);
    void darkFrame(MyWidget<juce::Component>& widget, const juce::String& name, const MyPlace& place);
    MySliderBinding& slider(MyWidget<MyJuceSlider>& widget, const juce::String& tooltip, int parameter,
                            const MyPlace& place);
    MySliderBinding& verticalSlider(MyWidget<MyJuceSlider>& widget, const juce::String& tooltip, int parameter,
                                    const MyPlace& place);
    MyValueLabelBinding& value(MyWidget<MyJuceLabel>& widget, const juce::String& tooltip, int parameter,
                               const MyPlace& place);
    /** The text beside a row; `parameter` is the row's, where it names one. */
    void caption(MyWidget<juce::Label>& widget, const juce::String& text, const MyPlace& place, int parameter = -1);
    /** The agitation selector of `parameter`. */
    MyAgitSelectorBinding& selector(MyWidget<MySelectAgitButton>& widget, int parameter, const MyPlace& place);
    /** An on/off button; the refresh shows it on when the value is not 0, or with `onAboveHalf`
        when it is above 0.5. */
    MyToggleButtonBinding& toggle(MyWidget<MyJuceSimpleTextButton>& widget, const juce::String& offText,
                                  const juce::String& onText, const juce::String& tooltip, int parameter,
                                  const MyPlace& place, bool onAboveHalf = false);
    /** A push button on a command parameter: 1 while pressed, 0 on release (each its own gesture). */
    MyToggleButtonBinding& pushButton(MyWidget<MyJuceSimpleTextButton>& widget, const juce::String& text,
                                      const juce::String& tooltip, int parameter, const MyPlace& place);
    /** A push button holding `parameter` at 1 while pressed (MyMomentaryButtonBinding). */
    MyMomentaryButtonBinding& momentary(MyWidget<MyJuceSimpleTextButton>& widget, const juce::String& text,
                                        const juce::String& tooltip, int parameter, const MyPlace& place);
    /** A value list shown as a value label, `text` until its first refresh; the items are the
        panel's to add. */
    MyPopupBinding& popup(MyWidget<MyJucePopup>& widget, const juce::String& tooltip, const juce::String& text,
                          int parameter, const MyPlace& place);

    /** A two-axis pad on parameters `x` and `y`, made by the panel (a MyJuceSlider2D or one of its
        kind) and named `name`. */
    template <typename Pad>
    MySlider2DBinding& pad(MyWidget<Pad>& widget, std::unique_ptr<Pad> made, const juce::String& name, int x, int y,
                           const MyPlace& place)
    {
        auto& pad = adopt(widget, std::move(made), name, place);
        return bindPad(pad, x, y);
    }

    /** A display or other widget of the panel's own kind, drawn from the effect by the panel; no
        parameter. */
    template <typename View>
    void view(MyWidget<View>& widget, std::unique_ptr<View> made, const juce::String& name, const MyPlace& place)
    {
        adopt(widget, std::move(made), name, place);
    }

    /** `colour` painted over the bounds of `widget` before the widgets draw. */
    void ground(const juce::Component& widget, juce::Colour colour);

    //==============================================================================================
    // The shared widgets, at this point of the stacking order

    void presetStrip();
    /** The interpolation-time slider, its value label and the memory-recall button. */
    void interpolationControls();
    void superPreset();
    void superSlider();
    /** Save and Load. */
    void fileButtons();
    /** The depth knob, the agitation on/off button, the depth label, the speed knob and label. */
    void agitationControls();
    /** The maker's logo, which opens the about box; `onEveryState` draws the logo also while the
        mouse is over it or presses it. */
    void logoButton(bool onEveryState);
    void midiPanel();
    /** The agitation group selector with its four groups. */
    void groupSelector();
    /** Midi, and the OSC button that only serves as the activity light (hidden). */
    void midiAndOscButtons(const juce::String& oscTooltip);
    /** Undo and redo. */
    void historyButtons();
    void manualButton();
    void oscPanel();

    //==============================================================================================
    // What the shared panel does with the table

    /** Places every widget of the table for a panel of `width` x `height`. */
    void layOut(int width, int height) const;
    /** The faces of the frames, then the grounds. */
    void paintGrounds(juce::Graphics& g) const;
    /** The elastic lines of the table's sliders and pads (while a Ctrl-drag runs). */
    void drawElasticLines(juce::Graphics& g) const;
    /** The slider, value label, caption and selector listed with `parameter`; null where none. */
    const MyWidgetRow& rowOf(int parameter) const;

private:
    using SetBounds = void (*)(juce::Component&, juce::Rectangle<int>);

    template <typename Widget>
    Widget& adopt(MyWidget<Widget>& name, std::unique_ptr<Widget> made, const juce::String& componentName,
                  const MyPlace& place)
    {
        auto& widget = *made;
        widget.setName(componentName);
        panelComponent().addAndMakeVisible(widget);
        keep(name, std::move(made), place);
        return widget;
    }

    /** Owns a widget the factory made (already visible on the panel), fills its name and places it. */
    template <typename Widget>
    void keep(MyWidget<Widget>& name, std::unique_ptr<Widget> made, const MyPlace& place)
    {
        name.widget = made.get();
        // The widget's own setBounds, which some kinds hide to rescale their pictures.
        keepPlaced(std::move(made), place, [](juce::Component& c, juce::Rectangle<int> r) {
            static_cast<Widget&>(c).setBounds(r.getX(), r.getY(), r.getWidth(), r.getHeight());
        });
    }

    void keepPlaced(std::unique_ptr<juce::Component> widget, const MyPlace& place, SetBounds setBounds);
    juce::Component& panelComponent() const;
    MySlider2DBinding& bindPad(MyJuceSlider2D& pad, int x, int y);
    MySliderBinding& bindSlider(MyWidget<MyJuceSlider>& widget, int parameter);

    struct Placed
    {
        juce::Component* widget;
        MyPlace place;
        SetBounds setBounds;
    };
    struct Ground
    {
        const juce::Component* widget;
        juce::Colour colour;
    };

    MyEffectPanel& panel;
    std::vector<std::unique_ptr<juce::Component>> widgets;
    std::vector<Placed> places;
    std::vector<const juce::Component*> lightFaces;
    std::vector<const juce::Component*> darkFaces;
    std::vector<Ground> grounds;
    std::vector<MyJuceSlider*> elasticSliders;
    std::vector<MyJuceSlider2D*> elasticPads;
    std::map<int, MyWidgetRow> rows;

    JUCE_DECLARE_NON_COPYABLE(MyWidgetTable)
};
