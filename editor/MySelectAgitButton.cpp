/*
 * A toggle button that also carries an agitation group from 1 to 4, with state and group packed
 * into one parameter value by the value functions. `setValue` unpacks a value into the toggle and
 * the group number, and `getAgitationID` packs them back. Right-click or Ctrl-click opens a menu
 * of groups; a choice updates the number and, when an index is set, sends an action message
 * carrying the packed value. Painting colours the face by the group.
 */
#include "MySelectAgitButton.h"

#include "MyMenuLookAndFeel.h"
#include "MyNumeric.h"
#include "MyValueFunctions.h"

MySelectAgitButton::MySelectAgitButton(const juce::String& name) : MyTextButtonBase(name)
{
}

MySelectAgitButton::~MySelectAgitButton() = default;

juce::Colour MySelectAgitButton::groupColour(int group)
{
    switch (group)
    {
        // These colours serve both the face and the menu swatches.
        case 1: return juce::Colours::red;
        case 2: return juce::Colours::yellow;
        case 3: return juce::Colours::green;
        case 4: return juce::Colours::cornflowerblue;
        default: return juce::Colours::white;
    }
}

void MySelectAgitButton::setValue(float value)
{
    // `dontSendNotification` keeps an update from the parameter from reaching the button's click
    // listeners.
    setToggleState(StateFromAgitationIDValue(value), juce::dontSendNotification);
    // The value functions count groups from 0 and this button from 1.
    agitationNumber = AgitationIDFromAgitationIDValue(value) + 1;
    repaint();
}

float MySelectAgitButton::getAgitationID() const
{
    // Clamping keeps the packed ID in 0..3: a number of 0 packs as group 1.
    return AgitationIDValueFromStateAndID(getToggleState(), juce::jlimit(1, 4, agitationNumber) - 1);
}

juce::PopupMenu MySelectAgitButton::buildMenu() const
{
    juce::PopupMenu menu;
    for (int group = 1; group <= 4; ++group)
    {
        // Group 1 is always listed. A `groupCount` of 2 lists groups 1 and 2.
        if (group > 1 && groupCount < group)
            break;
        juce::PopupMenu::Item item("Agitation " + juce::String(group));
        item.itemID = group;
        item.isEnabled = true;
        item.isTicked = group == agitationNumber;
        // The ticked item shows its tick instead of a colour swatch.
        if (!item.isTicked)
        {
            juce::Image swatch(juce::Image::ARGB, 20, 20, true);
            juce::Graphics(swatch).fillAll(groupColour(group));
            auto icon = std::make_unique<juce::DrawableImage>();
            icon->setImage(swatch);
            item.image = std::move(icon);
        }
        menu.addItem(std::move(item));
    }
    return menu;
}

void MySelectAgitButton::menuItemChosen(int result)
{
    // Rejects results outside 1..4, such as the 0 of a dismissed menu.
    if (result < 1 || result > 4)
        return;
    agitationNumber = result;
    // With a negative index only the local number changes; nothing is sent.
    if (parameterIndex >= 0)
    {
        char value[kMaxValueText];
        // `%f` prints six decimals, so index 7 sends "ChangeAgitation 7 " followed by the value,
        // such as 0.250000.
        mySprintf(value, "%f", getAgitationID());
        sendActionMessage("ChangeAgitation " + juce::String(parameterIndex) + " " + juce::String(value));
    }
}

void MySelectAgitButton::mouseDown(const juce::MouseEvent& e)
{
    // A plain left click keeps the normal toggle behaviour.
    if (!e.mods.isRightButtonDown() && !e.mods.isCtrlDown())
    {
        juce::Button::mouseDown(e);
        return;
    }

    auto menu = buildMenu();
    // The look lives as long as the menu's callback; the menu itself only holds a weak reference.
    auto look = std::make_shared<MyMenuLookAndFeel>();
    menu.setLookAndFeel(look.get());

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(this)
                             .withItemThatMustBeVisible(1)
                             .withMinimumWidth(0)
                             .withMaximumNumColumns(4)
                             .withStandardItemHeight(16);
    juce::Component::SafePointer<MySelectAgitButton> self(this);
    // The `SafePointer` drops the choice when the button is deleted while the menu is open.
    menu.showMenuAsync(options, [self, look](int result) {
        if (self != nullptr)
            self->menuItemChosen(result);
    });
}

void MySelectAgitButton::paintButton(juce::Graphics& g, bool, bool)
{
    // Outside 1..4 the previous colours stay.
    if (agitationNumber >= 1 && agitationNumber <= 4)
    {
        onColour = groupColour(agitationNumber);
        offColour = onColour.darker(0.8f);
    }

    // A disabled button paints the brightened off colour whatever its toggle state.
    const auto background = isEnabled() ? stateColour(offColour, onColour) : offColour.brighter(0.8f);
    paintFace(g, background, getToggleState() ? textOnColour : textOffColour);
}
