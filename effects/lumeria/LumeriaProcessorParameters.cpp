// Lumeria's indexed parameters: the table gives names, flags, texts and where values live; these
// are the special cases.

#include "Lumeria.h"

#include "engine/NormalisedValue.h"

using namespace LumeriaParam;

void Lumeria::setIndexedParameter(int index, float value)
{
    const float v = sanitiseNormalised(value);
    if (setProgramControl(index, v))
        return;
    if (lumeriaCoupling::isMember(index))
    {
        writeCoupled(index, v);
        return;
    }
    MyEffect::setIndexedParameter(index, v);
    // A program's values arrive through setAllParameter: their Mix is taken at once.
    if (index == mix && settingAllParameters)
        mixAtOnce.store(true);
}

void Lumeria::writeCoupled(int index, float v)
{
    using namespace lumeriaCoupling;
    NonInterpolateParameter(index, true);
    float values[size];
    for (int k = 0; k < size; ++k)
        values[k] = getIndexedParameter(first + k);
    // A program's value list sets both channels, each its own values: Link repeats hand edits only.
    const uint32_t moved = write(index - first, v, values, ! settingAllParameters);

    const auto& table = *getParameterTable();
    for (int k = 0; k < size; ++k)
    {
        if ((moved & (uint32_t { 1 } << k)) == 0)
            continue;
        const int i = first + k;
        if (i != index)
            NonInterpolateParameter(i, true);
        storeParameterValue(i, values[k]);
        if (table[i].isInRecord())
            storeProgramValue(i, values[k]);
        if (table.selectorOf(i) >= 0)
            resetAgitation(i);
        // The host keeps its own copy of every parameter, the written one included when the
        // coupling stored another value for it.
        if (i != index || values[k] != v)
            notifyHostOfParameterChange(i);
    }
    updateEditor();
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
