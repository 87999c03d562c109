// Belvox's indexed parameters: the table gives names, flags, texts and where values live; these
// are the special cases and what each value refills in the bank's tables.

#include "Belvox.h"

#include "BelvoxValues.h"

#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"
#include "engine/NormalisedValue.h"

#include <algorithm>
#include <cstring>

using namespace BelvoxParam;

//==================================================================================================
// Values

void Belvox::storeBand(float lowValue, float highValue, bool centreAndWidthToo)
{
    storeParameterValue(low, lowValue);
    storeParameterValue(high, highValue);
    storeProgramValue(low, lowValue);
    storeProgramValue(high, highValue);
    if (centreAndWidthToo)
    {
        // Views of the band for the panel and the host; the program keeps what was set through them.
        storeParameterValue(center, (lowValue + highValue) * 0.5f);
        storeParameterValue(width, highValue - lowValue);
    }
}

void Belvox::setIndexedParameter(int index, float value)
{
    const float v = sanitiseNormalised(value);
    if (setProgramControl(index, v))
        return;
    switch (index)
    {
        case low:
        case high:
        {
            // Low never passes High, nor High Low.
            NonInterpolateParameter(index, true);
            const float l = index == low ? std::min(v, getIndexedParameter(high)) : getIndexedParameter(low);
            const float h = index == high ? std::max(v, getIndexedParameter(low)) : getIndexedParameter(high);
            storeBand(l, h, true);
            resetAgitation(index);
            respread();
            // The host keeps its own copy of the band's other view.
            notifyHostOfParameterChange(center);
            notifyHostOfParameterChange(width);
            break;
        }

        case center:
        case width:
        {
            // The band moves as a whole; Low and High are clipped, Center and Width keep what was set.
            NonInterpolateParameter(index, true);
            storeParameterValue(index, v);
            storeProgramValue(index, v);
            const double c = getIndexedParameter(center);
            const double w = getIndexedParameter(width);
            storeBand((float) std::clamp(c - w * 0.5, 0.0, 1.0), (float) std::clamp(c + w * 0.5, 0.0, 1.0), false);
            resetAgitation(low);
            resetAgitation(high);
            respread();
            notifyHostOfParameterChange(low);
            notifyHostOfParameterChange(high);
            break;
        }

        case type:
        {
            NonInterpolateParameter(index, true);
            const float q = belvox::quantisedMode(v);
            storeParameterValue(type, q);
            storeProgramValue(type, q);
            break;
        }

        default:
            MyEffect::setIndexedParameter(index, v);
            switch (index)
            {
                case gain:
                    controls.gainTarget.store(FloatToGain24(v, nullptr), std::memory_order_relaxed);
                    break;
                case distribution: respread(); break;
                case BelvoxParam::random:
                    controls.detuneAmount.store(belvox::FloatToRandom(v), std::memory_order_relaxed);
                    break;
                case sampleHoldRate:
                    controls.holdProbability.store(belvox::FloatToRandom(v), std::memory_order_relaxed);
                    break;
                case filterCount:
                    controls.filtersPerChannel.store(belvox::FloatToLoop(v), std::memory_order_relaxed);
                    respread();
                    rescaleLevels();
                    break;
                case resonance: rescaleLevels(); break;
                case stereo: redrawPlacements(); break;
                default: break;
            }
            return;
    }
    updateEditor();
}

//==================================================================================================
// Texts

juce::String Belvox::getIndexedParameterTextFromValue(int index, float value, int maxLength)
{
    const float v = sanitiseNormalised(value);
    char text[kMaxValueText] = {};
    switch (index)
    {
        case gain:
            if (v == 0.0f)
                return "-INF";
            break;
        case BelvoxParam::random:
        case sampleHoldRate:
            // The leading digit is dropped: ".260"; 1 keeps it, as "1.00".
            belvox::FloatToRandomStr(v, text);
            if (std::strcmp(text, "1.000") == 0)
                return "1.00";
            return juce::String::fromUTF8(text + 1);
        case interSpeed:
            if (GetSyncMode(index))
            {
                SyncToDelaiStr(index, text);
                return juce::String::fromUTF8(text);
            }
            break;
        default:
            break;
    }
    return MyEffect::getIndexedParameterTextFromValue(index, v, maxLength);
}

juce::String Belvox::getIndexedParameterText(int index)
{
    char text[kMaxValueText] = {};
    switch (index)
    {
        case gain: belvox::FloatToGainStr(getIndexedParameter(index), text); break;
        case BelvoxParam::random:
        case sampleHoldRate: belvox::FloatToRandomStr(getIndexedParameter(index), text); break;
        default: return MyEffect::getIndexedParameterText(index);
    }
    return juce::String::fromUTF8(text);
}

//==================================================================================================
// MIDI keys

float Belvox::convertKeyBoardValue(int index, int data, int)
{
    return belvoxKeyboardValue(index, data);
}
