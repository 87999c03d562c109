/*
 * Keeps three parallel lists (texts, enabled flags, owned images) and a current index. `getValue`
 * and `setValue` map that index to a raw number or to 0..1, and `buildMenu` turns the lists into a
 * menu. A press shows that menu asynchronously and `menuItemChosen` applies the result. `paint`
 * draws the current item's image through the look-and-feel's menu-item drawing when it has a valid
 * one, else as a plain label, and then frames any highlight.
 */
#include "MyJucePopup.h"

#include "MyHighlightColours.h"
#include "MyMenuLookAndFeel.h"

MyJucePopup::MyJucePopup(const juce::String& name, const juce::String& text) : juce::Label(name, text)
{
    setWantsKeyboardFocus(false);
}

MyJucePopup::~MyJucePopup() = default;

void MyJucePopup::addItemText(const juce::String& text)
{
    items.add(text);
    // Each append rebuilds the flags, all true, to the new item count.
    itemEnabled.clear();
    itemEnabled.insertMultiple(0, true, items.size());
}

void MyJucePopup::addItem(const juce::String& text, juce::Image* image)
{
    items.add(text);
    itemImages.add(image);
    itemEnabled.clear();
    itemEnabled.insertMultiple(0, true, items.size());
}

juce::String MyJucePopup::getCurrentText() const
{
    return items[current];
}

float MyJucePopup::getValue(bool raw) const
{
    if (raw)
        return (float) current;
    // A list of one item (or none) has a single position: 0.
    if (items.size() < 2)
        return 0.0f;
    // With 5 items and current 2, this gives 2 / 4 = 0.5.
    return (float) current / (float) (items.size() - 1);
}

void MyJucePopup::setValue(float value, bool raw)
{
    if (raw)
        current = (int) value;
    else
        current = (int) ((double) ((float) (items.size() - 1) * value) + 0.5);
    setText(items[current], juce::dontSendNotification);
}

void MyJucePopup::SetControlHighliteInfo(bool isHighlighted, short colourIndex)
{
    MyHighlightColours::apply(highlightColour, isHighlighted, colourIndex);
    repaint();
}

juce::PopupMenu MyJucePopup::buildMenu() const
{
    juce::PopupMenu menu;
    for (int i = 0; i < items.size(); ++i)
    {
        if (items[i].isEmpty())
        {
            menu.addSeparator();
            continue;
        }
        juce::PopupMenu::Item item(items[i]);
        // Offset by one because a dismissed menu returns 0.
        item.itemID = i + 1;
        item.isEnabled = itemEnabled[i];
        item.isTicked = i == current;
        // `OwnedArray` yields null past its end, so items added with `addItemText` beyond the
        // image slots get no icon.
        if (auto* image = itemImages[i]; image != nullptr && image->isValid())
        {
            auto icon = std::make_unique<juce::DrawableImage>();
            icon->setImage(*image);
            item.image = std::move(icon);
        }
        menu.addItem(std::move(item));
    }
    return menu;
}

void MyJucePopup::menuItemChosen(int result)
{
    if (result == 0)
        return;
    // Undoes the +1 offset of the item ids.
    current = result - 1;
    setText(items[current], juce::dontSendNotification);
    sendChangeMessage();
}

void MyJucePopup::mouseDown(const juce::MouseEvent&)
{
    if (!isEnabled())
    {
        // A disabled popup still notifies its listener but opens no menu.
        sendChangeMessage();
        return;
    }

    auto menu = buildMenu();
    // The look lives as long as the menu's callback; the menu itself only holds a weak reference.
    auto look = std::make_shared<MyMenuLookAndFeel>(menuBackground, itemTextColour);
    menu.setLookAndFeel(look.get());

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(this)
                             .withItemThatMustBeVisible(current + 1)
                             .withMinimumWidth(0)
                             .withMaximumNumColumns(4)
                             .withStandardItemHeight(16);
    // The label may be deleted while the menu is open; the callback then does nothing.
    juce::Component::SafePointer<MyJucePopup> self(this);
    menu.showMenuAsync(options, [self, look](int result) {
        if (self != nullptr)
            self->menuItemChosen(result);
    });
}

void MyJucePopup::paint(juce::Graphics& g)
{
    // A null or invalid image here, including a current index past the image slots, falls back to
    // the label's own painting.
    auto* image = itemImages[current];
    if (image != nullptr && image->isValid())
    {
        g.fillAll(juce::Colours::black);
        g.setFont(getFont());
        g.setColour(itemTextColour);
        juce::DrawableImage icon;
        icon.setImage(*image);
        // The area reaches one pixel above the top edge, with the bottom edge kept.
        const juce::Rectangle<int> area(0, -1, getWidth(), getHeight() + 1);
        // Drawn as an active item that is neither highlighted, ticked nor a submenu, in
        // `itemTextColour`.
        getLookAndFeel().drawPopupMenuItem(g, area, false, true, false, false, false,
                                           getCurrentText(), {}, &icon, &itemTextColour);
    }
    else
    {
        juce::Label::paint(g);
    }

    if (MyHighlightColours::isOn(highlightColour))
    {
        g.setColour(highlightColour);
        g.drawRect(getLocalBounds(), 1);
    }
}
