/*
 * Connects one agitation selector both ways: its clicks and menu messages become parameter writes
 * through the base binding, and the base's refresh and highlight calls are passed on to it.
 * Listeners are added in the constructor and removed in the destructor, so the selector must
 * outlive the binding.
 */
#include "MyAgitSelectorBinding.h"

#include "MyEffect.h"
#include "MySelectAgitButton.h"

#include <cstdio>
#include <cstring>

MyAgitSelectorBinding::MyAgitSelectorBinding(MyEditor& editor, MySelectAgitButton& boundSelector, int selectorIndex)
    : MyParameterBinding(editor, boundSelector, selectorIndex), selector(boundSelector)
{
    // The selector names its parameter in the messages its menu sends.
    selector.parameterIndex = selectorIndex;
    selector.addListener(this);
    selector.addActionListener(this);
}

MyAgitSelectorBinding::~MyAgitSelectorBinding()
{
    selector.removeActionListener(this);
    selector.removeListener(this);
}

void MyAgitSelectorBinding::refresh()
{
    selector.setValue(getValue());
}

void MyAgitSelectorBinding::showHighlight(bool isHighlighted, short colourIndex)
{
    selector.SetControlHighliteInfo(isHighlighted, colourIndex);
}

void MyAgitSelectorBinding::buttonClicked(juce::Button*)
{
    writeInGesture(selector.getAgitationID());
}

void MyAgitSelectorBinding::actionListenerCallback(const juce::String& message)
{
    if (! message.startsWith("ChangeAgitation"))
        return;

    // Read from the first 99 bytes, as the selector writes them.
    char text[100] = {};
    // The zeroed buffer and a copy limit one below its size keep the text terminated whatever the
    // message length.
    std::strncpy(text, message.toRawUTF8(), 99);
    int index = -1;
    float value = 0.0f;
    if (std::sscanf(text, "ChangeAgitation %d %f", &index, &value) != 2)
        return;
    // The index is read from the message, so only its range is checked.
    if (index < 0 || index >= getEffect().getMyNumParameters())
        return;
    write(index, value);
}
