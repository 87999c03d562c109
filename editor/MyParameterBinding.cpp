/*
 * Holds the part shared by every widget binding: it reads the bound parameter's value and text
 * through the editor's effect, and writes back as begin, set-and-notify, end on the parameter the
 * binding drives now. Host highlight requests and host queries pass through the two opt-out flags,
 * and highlights also pass through the parameter's own `covers` test. The enable rule runs only
 * when `refreshEnabled` is called. Subclasses supply `refresh` and `showHighlight`.
 */
#include "MyParameterBinding.h"

#include "MyEditor.h"
#include "MyEffect.h"

MyParameterBinding::MyParameterBinding(MyEditor& ownerEditor, juce::Component& boundWidget, MyBoundParameter bound)
    : editor(ownerEditor), widget(boundWidget), parameter(std::move(bound))
{
}

MyParameterBinding::~MyParameterBinding() = default;

MyEffect& MyParameterBinding::getEffect() const
{
    // The editor's effect pointer is dereferenced as it is, so the editor must hold an effect
    // whenever a binding reads or writes.
    return *editor.getEffect();
}

float MyParameterBinding::getValue() const
{
    return getEffect().getIndexedParameter(getParameterIndex());
}

juce::String MyParameterBinding::getValueText() const
{
    return getEffect().getIndexedParameterText(getParameterIndex());
}

bool MyParameterBinding::highlight(int index, bool isHighlighted, short colourIndex)
{
    // `covers` decides membership, not equality with the current index, so the request can match a
    // parameter the widget is not driving at the moment.
    if (! showsHighlight || ! parameter.covers(index))
        return false;
    showHighlight(isHighlighted, colourIndex);
    return true;
}

void MyParameterBinding::refreshEnabled()
{
    if (! enabledRule)
        return;
    const bool enabled = enabledRule();
    // Compared first, so the widget is touched only when the rule's answer differs from its
    // present state.
    if (widget.isEnabled() != enabled)
        widget.setEnabled(enabled);
}

int MyParameterBinding::hostIndexOf(const juce::Component& component) const
{
    // Compares addresses, so only the bound widget itself matches; any other component, a child of
    // the widget included, gets -1.
    return answersHost && &component == &widget ? getParameterIndex() : -1;
}

void MyParameterBinding::beginGesture(int index) const
{
    // A negative index, such as -1 from the bound parameter, keeps all three calls away from the
    // effect.
    if (index >= 0)
        getEffect().beginParameterChangeGesture(index);
}

void MyParameterBinding::write(int index, float value) const
{
    if (index >= 0)
        getEffect().setParameterNotifyingHost(index, value);
}

void MyParameterBinding::endGesture(int index) const
{
    if (index >= 0)
        getEffect().endParameterChangeGesture(index);
}

void MyParameterBinding::writeInGesture(float value) const
{
    // Read once, so begin, write and end all name the same parameter.
    const int index = getParameterIndex();
    beginGesture(index);
    write(index, value);
    endGesture(index);
}
