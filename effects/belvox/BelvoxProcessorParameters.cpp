// Belvox's indexed parameters: the table gives names, flags, texts, where values live, the band's
// coupling and the bank's DSP slots; these are the special cases.

#include "Belvox.h"

#include "BelvoxValues.h"

#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"
#include "engine/NormalisedValue.h"

#include <algorithm>
#include <cstring>

using namespace BelvoxParam;

//==================================================================================================
// Texts

juce::String Belvox::getIndexedParameterTextFromValue(int index, float value, int maxLength)
{
    const float v = sanitiseNormalised(value);
    char text[kMaxValueText] = {};
    if (index != BelvoxParam::random && index != sampleHoldRate)
        return MyEffect::getIndexedParameterTextFromValue(index, v, maxLength);
    // The leading digit is dropped: ".260"; 1 keeps it, as "1.00".
    belvox::FloatToRandomStr(v, text);
    if (std::strcmp(text, "1.000") == 0)
        return "1.00";
    return juce::String::fromUTF8(text + 1);
}

juce::String Belvox::getIndexedParameterText(int index)
{
    if (index != BelvoxParam::random && index != sampleHoldRate)
        return MyEffect::getIndexedParameterText(index);
    char text[kMaxValueText] = {};
    belvox::FloatToRandomStr(getIndexedParameter(index), text);
    return juce::String::fromUTF8(text);
}

//==================================================================================================
// MIDI keys

float Belvox::convertKeyBoardValue(int index, int data, int)
{
    return belvoxKeyboardValue(index, data);
}
