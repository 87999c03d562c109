/*
 * Maps 0..1 linearly onto -96..0 dB for text, reading and steps, and exponentially onto a linear
 * gain factor. The floor is written as the fixed text "-96 dB", and any text beginning with "-96"
 * reads as the floor. unityGainValue wraps the free-function parser so that a host's "-INF" reads
 * as 0. families::unityGain joins that reader with the free-function text and steps.
 */
#include "UnityGainValues.h"

#include "MyNumeric.h"
#include "ValueFamilies.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <strings.h>

namespace
{
constexpr double gainFloor = -96.0;
const char* const gainFormat = "%4.0f dB";
const char* const gainFloorText = "-96 dB";

float storeAndReturn(float value, float* out) noexcept
{
    if (out != nullptr)
        *out = value;
    return value;
}

/** The finite number at the start of the text, or the floor when there is none. */
float leadingNumberOrFloor(const char* text)
{
    return leadingNumber(text).value_or((float) gainFloor);
}

bool startsWithGainFloor(const char* text)
{
    return text != nullptr && std::strncmp(text, "-96", 3) == 0;
}

void gainStep(char* text, bool up, bool big)
{
    // A "-96" text goes straight to the floor, so stepping from the floor text does not depend on
    // parsing it.
    const float u = startsWithGainFloor(text) ? (float) gainFloor : leadingNumberOrFloor(text);
    const float step = big ? 6.0f : 1.0f;
    // Results are clamped into -96..0: -3 up by 6 gives 0, and -93 down by 6 gives -96.
    float result = up ? std::fmin(0.0f, u + step) : std::fmax((float) gainFloor, u - step);
    // The exact floor uses the same fixed text as FloatToUnityGainStr at 0, so both paths write it
    // alike.
    if (result == (float) gainFloor)
        std::strcpy(text, gainFloorText);
    else
        mySprintf(text, gainFormat, result);
}
} // namespace

void FloatToUnityGainStr(float x, char* text)
{
    const float v = Clip(0.0f, 1.0f, x);
    if (v == 0.0f)
    {
        std::strcpy(text, gainFloorText);
        return;
    }
    // For example, x = 0.5 gives 96 * 0.5 - 96 = -48, written " -48 dB".
    mySprintf(text, gainFormat, (float) (96.0 * (double) v + gainFloor));
}

float UnityGainStrToFloat(char* text, float* x)
{
    float v = ConvertToFloat(leadingNumberOrFloor(text), gainFloor, 0.0);
    // A floor text reads as exactly 0, the value that wrote it.
    if (startsWithGainFloor(text))
        v = 0.0f;
    return storeAndReturn(Clip(0.0f, 1.0f, v), x);
}

void DecUnityGain(char* text, bool big) { gainStep(text, false, big); }
void IncUnityGain(char* text, bool big) { gainStep(text, true, big); }

float FloatToUnityGain(float x, float* gain)
{
    // At x = 0 the exponent is -4.8, giving about 1.585e-5. At x = 0.5 it is -2.4, giving about
    // 0.00398.
    return storeAndReturn((float) std::pow(10.0, 4.8 * (double) x - 4.8), gain);
}

namespace
{
using UnityGain = FreeFunctionFamily<FloatToUnityGainStr, UnityGainStrToFloat, IncUnityGain, DecUnityGain>;

/** A host shows the gain at exactly 0 as "-INF" (the row's hostTextForZero); it reads back as 0. */
std::optional<float> unityGainValue(const char* text, const ValueContext& context)
{
    const char* t = text;
    // Leading blanks are skipped so " -INF" matches too, and strncasecmp also accepts "-inf".
    while (t != nullptr && *t == ' ')
        ++t;
    if (t != nullptr && strncasecmp(t, "-INF", 4) == 0)
        return 0.0f;
    return UnityGain::parse(text, context);
}
} // namespace

namespace families
{
// Only the parse slot differs from the free-function family: it is replaced by the "-INF"-aware
// reader.
const ValueFamily unityGain { UnityGain::text, unityGainValue, UnityGain::family.stepUp,
                              UnityGain::family.stepDown };
} // namespace families
