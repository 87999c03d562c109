// Lumeria's indexed parameters: the table gives names, flags, texts and where values live; these
// are the special cases.

#include "Lumeria.h"

#include "engine/NormalisedValue.h"

using namespace LumeriaParam;

void Lumeria::setTableParameter(int index, float v)
{
    if (! isSettingAllParameters())
    {
        MyEffect::setIndexedParameter(index, v);
        return;
    }
    // A program's values arrive through setAllParameter, both channels' each its own; their Mix is
    // taken at once.
    const lumeriaCoupling::ValueListScope valueList;
    MyEffect::setIndexedParameter(index, v);
    if (index == mix)
        mixAtOnce.store(true);
}

void Lumeria::setCurrentProgram(int n)
{
    MyEffect::setCurrentProgram(n);
    for (int i : { copyLeftToRight, copyRightToLeft, flip })
        if (getIndexedParameter(i) != 0.0f)
        {
            storeParameterValue(i, 0.0f);
            notifyHostOfParameterChange(i);
        }
}

juce::String Lumeria::getIndexedParameterTextFromValue(int index, float value, int maxLength)
{
    if (index == agitation)
        return sanitiseNormalised(value) > 0.5f ? "on" : "off";
    return MyEffect::getIndexedParameterTextFromValue(index, value, maxLength);
}

juce::String Lumeria::getIndexedParameterText(int index)
{
    if (index == loadSpeed)
        return " ";
    return MyEffect::getIndexedParameterText(index);
}

float Lumeria::convertKeyBoardValue(int index, int data, int)
{
    return lumeriaKeyboardValue(index, data, getValueContext());
}
