/*
 * Reads and edits the effect's per-row binding records without keeping a copy: each cell's text,
 * ticked item and menu are worked out from the record whenever asked. A click builds that cell's
 * menu and shows it asynchronously. The chosen id is range-checked again, written straight into
 * the record, and the table is repainted. Item ids match the values they set, except in the number
 * column, where id k stands for number k - 1 so that 0 can mean no choice.
 */
#include "MidiViewComponent.h"

#include "MidiBinding.h"
#include "MyEffect.h"

namespace
{
// Text for each binding kind, shared by the kind column and its menu; typeNone or any unknown
// value shows '-'.
juce::String kindName(int type)
{
    switch (type)
    {
        case MidiBinding::typeController: return "Control Change";
        case MidiBinding::typeNote: return "Keyboard";
        case MidiBinding::typePitchWheel: return "Pitch Wheel";
        case MidiBinding::typeProgramChange: return "Program Change";
        default: return "-";
    }
}

/** The number a binding carries, or null when its kind has none. */
const int32_t* boundNumber(const MidiBinding& b)
{
    if (b.type == MidiBinding::typeController)
        return &b.controller;
    if (b.type == MidiBinding::typeNote)
        return &b.note;
    return nullptr;
}
} // namespace

// A null effect gives zero rows, and every cell method then returns early.
MidiViewComponent::MidiViewComponent(MyEffect* e)
    : effect(e), numRows(e != nullptr ? e->getParameters().size() : 0), table("midi table", this)
{
    addAndMakeVisible(table);
    table.setOutlineThickness(1);
    table.setColour(juce::ListBox::outlineColourId, juce::Colours::grey);

    auto& header = table.getHeader();
    const auto flags = juce::TableHeaderComponent::defaultFlags;
    // The widths add up to 380 pixels, inside the width the 418-wide window leaves after the
    // 8-pixel margins; each column has a minimum of 30 and no maximum.
    header.addColumn("Parameter", columnParameter, 150, 30, -1, flags);
    header.addColumn("Channel", columnChannel, 60, 30, -1, flags);
    header.addColumn("Controler", columnKind, 100, 30, -1, flags);
    header.addColumn("Parameter", columnNumber, 70, 30, -1, flags);
    table.updateContent();
}

MidiViewComponent::~MidiViewComponent() = default;

void MidiViewComponent::resized()
{
    table.setBounds(getLocalBounds().reduced(8));
}

void MidiViewComponent::paintRowBackground(juce::Graphics& g, int, int, int, bool rowIsSelected)
{
    // Unselected rows are not painted, so the list's own background shows through.
    if (rowIsSelected)
        g.fillAll(juce::Colours::lightgrey);
}

void MidiViewComponent::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    if (effect == nullptr || effect->getMidiBinding(row) == nullptr)
        return;
    g.setColour(juce::Colours::black);
    g.setFont((float) height * 0.7f);
    // The text is inset two pixels on each side; the final true shortens text that does not fit
    // with an ellipsis.
    g.drawText(getCellText(row, columnId), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

juce::String MidiViewComponent::getCellText(int row, int columnId) const
{
    // Rows outside 0 to numRows - 1 give an empty cell without asking the effect.
    if (effect == nullptr || ! juce::isPositiveAndBelow(row, numRows))
        return {};
    const auto* binding = effect->getMidiBinding(row);
    if (binding == nullptr)
        return {};

    switch (columnId)
    {
        case columnParameter: return effect->getIndexedParameterName(row);
        // An unbound row keeps its stored channel but shows '-'.
        case columnChannel: return binding->type == MidiBinding::typeNone ? "-" : juce::String(binding->channel);
        case columnKind: return kindName(binding->type);
        case columnNumber:
        {
            const auto* number = boundNumber(*binding);
            return number != nullptr ? juce::String(*number) : "-";
        }
        default: return {};
    }
}

// Returns a menu item id, not a value: for controller 7 the number column gives 8, and 0 means
// there is nothing to tick or scroll to.
int MidiViewComponent::getCurrentItem(int row, int columnId) const
{
    if (effect == nullptr || ! juce::isPositiveAndBelow(row, numRows))
        return 0;
    const auto* binding = effect->getMidiBinding(row);
    if (binding == nullptr)
        return 0;

    switch (columnId)
    {
        case columnChannel: return binding->type == MidiBinding::typeNone ? 0 : binding->channel;
        case columnKind: return binding->type == MidiBinding::typeNone ? noControllerItem : binding->type;
        case columnNumber:
        {
            const auto* number = boundNumber(*binding);
            return number != nullptr ? *number + 1 : 0;
        }
        default: return 0;
    }
}

juce::PopupMenu MidiViewComponent::createCellMenu(int row, int columnId) const
{
    juce::PopupMenu menu;
    if (effect == nullptr || ! juce::isPositiveAndBelow(row, numRows))
        return menu;
    const auto* binding = effect->getMidiBinding(row);
    if (binding == nullptr)
        return menu;

    const int current = getCurrentItem(row, columnId);
    switch (columnId)
    {
        case columnChannel:
            for (int channel = 1; channel <= 16; ++channel)
                menu.addItem(channel, juce::String(channel), true, channel == current);
            break;

        case columnKind:
            // The kind loop uses each type from typeController to typeProgramChange as its own
            // item id, after the unbound item.
            menu.addItem(noControllerItem, "No Controler", true, current == noControllerItem);
            for (int type = MidiBinding::typeController; type <= MidiBinding::typeProgramChange; ++type)
                menu.addItem(type, kindName(type), true, type == current);
            break;

        case columnNumber:
            // There are 128 items: id 1 shows 0 and id 128 shows 127. Pitch wheel, program change
            // and unbound rows get no items.
            if (boundNumber(*binding) != nullptr)
                for (int id = 1; id <= 128; ++id)
                    menu.addItem(id, juce::String(id - 1), true, id == current);
            break;

        default: break;
    }
    return menu;
}

void MidiViewComponent::cellMenuItemChosen(int row, int columnId, int result)
{
    // 0 is what the menu reports when it is dismissed without a choice.
    if (result == 0 || effect == nullptr || ! juce::isPositiveAndBelow(row, numRows))
        return;
    auto* binding = effect->getMidiBinding(row);
    if (binding == nullptr)
        return;

    switch (columnId)
    {
        case columnChannel:
            if (result >= 1 && result <= 16)
                binding->channel = result;
            break;

        case columnKind:
            // Only the kind changes: channel and numbers stay for a later change back.
            if (result == noControllerItem)
                binding->type = MidiBinding::typeNone;
            else if (result >= MidiBinding::typeController && result <= MidiBinding::typeProgramChange)
                binding->type = result;
            break;

        case columnNumber:
            // Id 8 sets the number to 7, in the field of the current kind; for any other kind the
            // choice is dropped.
            if (result >= 1 && result <= 128)
            {
                if (binding->type == MidiBinding::typeController)
                    binding->controller = result - 1;
                else if (binding->type == MidiBinding::typeNote)
                    binding->note = result - 1;
            }
            break;

        default: break;
    }
    // Only a repaint is needed, because edits never change the number of rows.
    table.repaint();
}

void MidiViewComponent::cellClicked(int row, int columnId, const juce::MouseEvent&)
{
    auto menu = createCellMenu(row, columnId);
    // No menu opens when there is nothing to choose.
    if (menu.getNumItems() == 0)
        return;

    // The deletion check dismisses the menu if this component goes away while it is open. The
    // visible item scrolls the 128-entry number menu to the ticked one.
    auto options = juce::PopupMenu::Options().withDeletionCheck(*this);
    if (const int current = getCurrentItem(row, columnId); current != 0)
        options = options.withItemThatMustBeVisible(current);

    // Shown without a modal loop; the table may be closed before the choice arrives.
    juce::Component::SafePointer<MidiViewComponent> safeThis(this);
    menu.showMenuAsync(options, [safeThis, row, columnId](int result) {
        if (auto* view = safeThis.getComponent())
            view->cellMenuItemChosen(row, columnId, result);
    });
}
