#include "MyValueFunctions.h"

#include "UnitAndNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
/** A kind whose value is k * e^(rate * x) - k, so that x = 0..1 spans exactly 0..top. */
struct ExponentialKind
{
    float k;
    double rate;
    float top;
    const char* format;
};

// The constants are k = top / (e^rate - 1), kept in single precision.
constexpr ExponentialKind interSpeedKind { 9.391058f, 2.0, 60.0f, "%3.1f s" };
constexpr ExponentialKind agitationSpeedKind { 0.1490947f, 6.0, 60.0f, "%4.2f s" };
constexpr ExponentialKind agitationAmplKind { 1.8657361f, 4.0, 100.0f, "%3.1f %%" };

constexpr float largeTimeStep = 1.0f;
constexpr float smallTimeStep = 0.1f;
constexpr float largePerCentStep = 5.0f;
constexpr float smallPerCentStep = 1.0f;
constexpr const char* perCentFormat = "%3.0f %%";
constexpr const char* gain24Format = "%4.0f dB";
constexpr const char* gain24FloorText = "-96 dB";

/** Reads the number at the start of the text (blanks skipped, unit ignored); false when there is none. */
bool readLeadingNumber(const char* text, float& v)
{
    v = 0.0f;
    if (mySscanf(text, "%f", &v) == 1)
        return true;
    v = 0.0f;
    return false;
}

/** The number at the start of the text, 0 when there is none. */
float readLeadingNumber(const char* text)
{
    float v;
    readLeadingNumber(text, v);
    return v;
}

float storeAndReturn(float value, float* x) noexcept
{
    if (x != nullptr)
        *x = value;
    return value;
}

/**
    Steps the number in the text and rewrites it. Only the side the step moves towards is
    limited; "nan" counts as 0 and infinities as the nearer end of the range so the new text
    always holds a finite number.
*/
void stepText(char* text, bool up, float step, float top, const char* format)
{
    float v = readLeadingNumber(text);
    if (!std::isfinite(v))
        v = Clip(0.0f, top, v);

    const float result = up ? std::min(top, v + step) : std::max(0.0f, v - step);
    mySprintf(text, format, result);
}

double exponentialValue(const ExponentialKind& kind, float x) noexcept
{
    return kind.k * std::exp(kind.rate * unitClipped(x)) - kind.k;
}

void exponentialText(const ExponentialKind& kind, float x, char* text)
{
    mySprintf(text, kind.format, static_cast<float>(exponentialValue(kind, x)));
}

float exponentialFromText(const ExponentialKind& kind, char* text, float* x)
{
    const double v = readLeadingNumber(text);
    // At or below -k the logarithm is NaN or -inf; Clip turns both into 0.
    const double normalised = std::log((v + kind.k) / kind.k) / kind.rate;
    return storeAndReturn(Clip(0.0f, 1.0f, static_cast<float>(normalised)), x);
}

void exponentialStep(const ExponentialKind& kind, char* text, bool big, bool up)
{
    stepText(text, up, big ? largeTimeStep : smallTimeStep, kind.top, kind.format);
}

/** 1 / (seconds * 60): progress per 1/60 s tick of a ramp lasting the given time. */
float perTickIncrement(double seconds) noexcept
{
    return static_cast<float>(1.0 / (seconds * 60.0));
}
} // namespace

void FloatToInterSpeedStr(float x, char* text) { exponentialText(interSpeedKind, x, text); }
float InterSpeedStrToFloat(char* text, float* x) { return exponentialFromText(interSpeedKind, text, x); }
void IncInterSpeed(char* text, bool big) { exponentialStep(interSpeedKind, text, big, true); }
void DecInterSpeed(char* text, bool big) { exponentialStep(interSpeedKind, text, big, false); }

void FloatToInterSpeed(float x, float* out)
{
    if (out != nullptr)
        *out = perTickIncrement(exponentialValue(interSpeedKind, x));
}

void FloatToAgitationSpeedStr(float x, char* text) { exponentialText(agitationSpeedKind, x, text); }
float AgitationSpeedStrToFloat(char* text, float* x) { return exponentialFromText(agitationSpeedKind, text, x); }
void IncAgitationSpeed(char* text, bool big) { exponentialStep(agitationSpeedKind, text, big, true); }
void DecAgitationSpeed(char* text, bool big) { exponentialStep(agitationSpeedKind, text, big, false); }

void FloatToAgitationSpeed(float x, float* out)
{
    if (out != nullptr)
        *out = perTickIncrement(exponentialValue(agitationSpeedKind, x));
}

void FloatToAgitationAmplStr(float x, char* text) { exponentialText(agitationAmplKind, x, text); }
float AgitationAmplStrToFloat(char* text, float* x) { return exponentialFromText(agitationAmplKind, text, x); }
void IncAgitationAmpl(char* text, bool big) { exponentialStep(agitationAmplKind, text, big, true); }
void DecAgitationAmpl(char* text, bool big) { exponentialStep(agitationAmplKind, text, big, false); }

float FloatToAgitationAmpl(float x, float* out)
{
    return storeAndReturn(static_cast<float>(exponentialValue(agitationAmplKind, x) / 100.0), out);
}

void FloatToPerCentStr(float x, char* text)
{
    mySprintf(text, perCentFormat, static_cast<float>(100.0 * unitClipped(x)));
}

float PerCentStrToFloat(char* text, float* x)
{
    return storeAndReturn(Clip(0.0f, 1.0f, ConvertToFloat(readLeadingNumber(text), 0.0, 100.0)), x);
}

void IncPerCent(char* text, bool big)
{
    stepText(text, true, big ? largePerCentStep : smallPerCentStep, 100.0f, perCentFormat);
}

void DecPerCent(char* text, bool big)
{
    stepText(text, false, big ? largePerCentStep : smallPerCentStep, 100.0f, perCentFormat);
}

void FloatToGain24Str(float x, char* text)
{
    const float v = unitClipped(x);
    if (v == 0.0f)
    {
        if (text != nullptr)
            std::strcpy(text, gain24FloorText);
        return;
    }
    mySprintf(text, gain24Format, static_cast<float>(120.0 * v - 96.0));
}

float Gain24StrToFloat(char* text, float* x)
{
    float g;
    const bool hasNumber = readLeadingNumber(text, g);
    float value = ConvertToFloat(g, -96.0, 24.0);
    // The floor text, and a text with no number (such as "-inf" typed as a word), mean silence.
    if (!hasNumber || std::strncmp(text, "-96", 3) == 0)
        value = 0.0f;
    return storeAndReturn(Clip(0.0f, 1.0f, value), x);
}

float FloatToGain24(float x, float* out)
{
    return storeAndReturn(static_cast<float>(std::pow(10.0, 6.0 * unitClipped(x) - 4.8)), out);
}

float FloatToLinear(float x, float* result)
{
    return storeAndReturn(x == 0.0f ? 1e-15f : x, result);
}

float AgitationIDValueFromStateAndID(bool on, int g)
{
    return static_cast<float>(on ? 7 - g : g) / 7.0f;
}

bool StateFromAgitationIDValue(float v)
{
    return v > 0.5f;
}

int AgitationIDFromAgitationIDValue(float v)
{
    const int k = static_cast<int>(static_cast<double>(unitClipped(v)) * 7.0 + 0.5);
    return k <= 3 ? k : 7 - k;
}

void FloatToAgitationIDStr(float v, char* text, int width)
{
    if (text == nullptr)
        return;
    const int group = AgitationIDFromAgitationIDValue(v);
    const char* state = StateFromAgitationIDValue(v) ? "on" : "off";
    std::snprintf(text, kMaxValueText, width > 3 ? "%d %s" : "%1d%s", group + 1, state);
}

float rampIncrement(void (*convert)(float, float*), float x)
{
    if (x == 0.0f)
        return 1.0f;
    float step = 1.0f;
    convert(x, &step);
    return std::isfinite(step) && step > 0.0f ? step : 1.0f;
}
