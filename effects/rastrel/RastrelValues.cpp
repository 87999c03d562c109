/*
 * Converts the comb bank's normalised parameter values to display text, back from typed text,
 * through fine and coarse text steps, and into the delay, feedback and low-pass numbers the DSP
 * uses. Each text family pairs a forward curve with its inverse, so a parsed display maps back
 * near its value, and shares one StepRule for stepping. The families are then bundled as
 * ValueFamily objects for the parameter table. At master resonance 0.5 the feedback conversion
 * reuses the Res curve scaled to 0..1, so the shown percentage equals the feedback factor times
 * 100.
 */
#include "RastrelValues.h"

#include "engine/MyNumeric.h"
#include "engine/ValueFamilies.h"

#include <cmath>
#include <cstring>

namespace
{
// Hz law: 45 Hz at 0, 20000 Hz at 1.
constexpr double hzScale = 49.586412112333704;
// Trace at x = 0: exp(0) = 1, so 49.586... - 4.586... = 45 Hz; the inverse adds the offset back
// before taking the logarithm.
constexpr double hzOffset = 4.586412112333704;
// Res law: 0 % at 0, 100 % at 1; 171.828... = 100 (e - 1), 19.408... = 100 / ln(1 + 100 (e - 1)).
constexpr double resCurve = 171.8281828459045;
constexpr double resScale = 19.408815483615705;
// resScale / 100, so FloatToVrekFeedback yields 0..1 where the Res display shows 0..100 %.
constexpr double feedbackScale = 0.19408815483615705;
constexpr double filtreTop = 20000.0;
constexpr float largestCoefficient = 0.999f;

const char* const hzFormat = "%5.0f Hz";
const char* const resFormat = "%5.1f %%";
const char* const factorFormat = "%4.2f";
// Steps write a plain %f, e.g. 100.000000, which the parsers read back as their leading number.
const char* const stepFormat = "%f";

float storeAndReturn(float value, float* out) noexcept
{
    if (out != nullptr)
        *out = value;
    return value;
}

float clampedUnit(double v) noexcept
{
    return Clip(0.0f, 1.0f, (float) v);
}

/** The finite number at the start of the text, or `fallback` when there is none. */
float leadingNumberOr(const char* text, float fallback)
{
    float v = fallback;
    // A null text, a text not starting with a number (scan count other than 1), and inf or nan all
    // fall back, so callers never see a non-finite value.
    if (text == nullptr || mySscanf(text, "%f", &v) != 1 || ! std::isfinite(v))
        return fallback;
    return v;
}

/** One step of a family, limited on the side it moves towards. Limits given in double compare the
    float result as a double and store the float limit. */
struct StepRule
{
    float fine;
    float coarse;
    double floor;
    double ceiling;
};

void stepNumber(char* text, bool up, bool big, const StepRule& rule)
{
    // A text without a number starts from the floor, e.g. an empty Hz text stepped up fine becomes
    // 46.
    const float u = leadingNumberOr(text, (float) rule.floor);
    const float step = big ? rule.coarse : rule.fine;
    float result = up ? u + step : u - step;
    // Only the side moved towards is limited: a Res text of -5 stepped up becomes -4, not 0, while
    // 99.5 stepped up coarse becomes 100.5 and is cut to 100.
    if (up && (double) result > rule.ceiling)
        result = (float) rule.ceiling;
    if (! up && (double) result < rule.floor)
        result = (float) rule.floor;
    mySprintf(text, stepFormat, result);
}

constexpr StepRule hzSteps { 1.0f, 100.0f, 45.0, 20000.0 };
constexpr StepRule resSteps { 0.1f, 1.0f, 0.0, 100.0 };
constexpr StepRule filtreSteps { 100.0f, 500.0f, 0.0, 20000.0 };
constexpr StepRule mfSteps { 0.05f, 0.2f, 0.0, 2.0 };
constexpr StepRule mrSteps { 0.02f, 0.1f, 0.8, 1.2 };
constexpr StepRule mcSteps { 0.02f, 0.1f, 0.0, 1.2 };
} // namespace

//==================================================================================================
// Hz

float hzVrekValue(float x)
{
    const float e = std::exp(6.0f * Clip(0.0f, 1.0f, x)); // single precision, as the curve was defined
    return (float) (hzScale * (double) e - hzOffset);
}

void FloatToHzVrekStr(float x, char* text)
{
    mySprintf(text, hzFormat, hzVrekValue(x));
}

float HzVrekStrToFloat(char* text, float* x)
{
    // With no number u is 45, so log(49.586... / 49.586...) = 0 and the result is 0.
    const double u = leadingNumberOr(text, 45.0f);
    // At or below -4.586 Hz the logarithm is undefined: Clip takes the NaN or -inf to 0.
    const float ln = (float) std::log((u + hzOffset) / hzScale);
    return storeAndReturn(Clip(0.0f, 1.0f, ln / 6.0f), x);
}

void DecHzVrek(char* text, bool big) { stepNumber(text, false, big, hzSteps); }
void IncHzVrek(char* text, bool big) { stepNumber(text, true, big, hzSteps); }

//==================================================================================================
// Res

void FloatToResVrekStr(float x, char* text)
{
    mySprintf(text, resFormat, (float) (resScale * std::log(1.0 + resCurve * (double) Clip(0.0f, 1.0f, x))));
}

float ResVrekStrToFloat(char* text, float* x)
{
    const double u = leadingNumberOr(text, 0.0f);
    // Inverse of the display curve: 100 % gives exp(100 / resScale) = 1 + resCurve, so (that - 1)
    // / resCurve = 1.
    return storeAndReturn(clampedUnit((std::exp(u / resScale) - 1.0) / resCurve), x);
}

void DecResVrek(char* text, bool big) { stepNumber(text, false, big, resSteps); }
void IncResVrek(char* text, bool big) { stepNumber(text, true, big, resSteps); }

//==================================================================================================
// Filtre

void FloatToFiltreVrekStr(float x, char* text)
{
    mySprintf(text, hzFormat, (float) (filtreTop * (double) Clip(0.0f, 1.0f, x)));
}

float FiltreVrekStrToFloat(char* text, float* x)
{
    return storeAndReturn(clampedUnit(ConvertToFloat(leadingNumberOr(text, 0.0f), 0.0, filtreTop)), x);
}

void DecFiltreVrek(char* text, bool big) { stepNumber(text, false, big, filtreSteps); }
void IncFiltreVrek(char* text, bool big) { stepNumber(text, true, big, filtreSteps); }

//==================================================================================================
// Master factors

void FloatToMFVrekStr(float x, char* text)
{
    mySprintf(text, factorFormat, 2.0f * Clip(0.0f, 1.0f, x));
}

float MFVrekStrToFloat(char* text, float* x)
{
    // No clampedUnit here, so a factor typed beyond 0..2 reads beyond the normalised range and
    // callers clip it.
    return storeAndReturn(ConvertToFloat(leadingNumberOr(text, 0.0f), 0.0, 2.0), x);
}

void DecMFVrek(char* text, bool big) { stepNumber(text, false, big, mfSteps); }
void IncMFVrek(char* text, bool big) { stepNumber(text, true, big, mfSteps); }

void FloatToMRVrekStr(float x, char* text)
{
    mySprintf(text, factorFormat, 0.8f + 0.4f * Clip(0.0f, 1.0f, x));
}

float MRVrekStrToFloat(char* text, float* x)
{
    return storeAndReturn(ConvertToFloat(leadingNumberOr(text, 0.8f), 0.8, 1.2), x);
}

void DecMRVrek(char* text, bool big) { stepNumber(text, false, big, mrSteps); }
void IncMRVrek(char* text, bool big) { stepNumber(text, true, big, mrSteps); }

void FloatToMCVrekStr(float x, char* text)
{
    mySprintf(text, factorFormat, 1.2f * Clip(0.0f, 1.0f, x));
}

float MCVrekStrToFloat(char* text, float* x)
{
    return storeAndReturn(ConvertToFloat(leadingNumberOr(text, 0.0f), 0.0, 1.2), x);
}

void DecMCVrek(char* text, bool big) { stepNumber(text, false, big, mcSteps); }
void IncMCVrek(char* text, bool big) { stepNumber(text, true, big, mcSteps); }

//==================================================================================================
// DSP quantities

float FloatToVrekDelay(float x, float* delay, float m, float sampleRate)
{
    const float hz = hzVrekValue(x);
    // Hz times the master factor 2m, so m = 0.5 leaves the frequency as is: at x = 0 (45 Hz) and a
    // 48000 Hz rate the delay is 48000 / 45 = 1066.67 samples.
    const float d = (float) ((double) hz * (2.0 * (double) m));
    const float samples = sampleRate / d; // +infinity for m = 0
    // At least one sample; fmax also turns a NaN quotient into 1.
    return storeAndReturn(std::fmax(1.0f, samples), delay);
}

float FloatToVrekFeedback(float x, float* feedback, float m)
{
    // Master resonance scales by 0.8..1.2 (m = 0.5 gives 1), then the product is capped at 1
    // before the curve, e.g. x = 1, m = 1 gives 1.2, used as 1, feedback 1.
    const float y = std::fmin(1.0f, (float) ((double) x * (0.8 + 0.4 * (double) m)));
    const float f = (float) (feedbackScale * std::log(1.0 + resCurve * (double) y));
    return storeAndReturn(std::fmin(1.0f, f), feedback);
}

float FloatToVrekFiltre(float x, float* coefficient, float m)
{
    const float y = (float) ((double) x * (1.2 * (double) m));
    // Master factor 1.2m, so m = 0.5 gives 0.6x; anything reaching 0.999 is held there, e.g. x =
    // 1, m = 1 would give 1.2.
    return storeAndReturn((double) y >= (double) largestCoefficient ? largestCoefficient : y, coefficient);
}

//==================================================================================================

namespace rastrelFamilies
{
const ValueFamily hz = FreeFunctionFamily<FloatToHzVrekStr, HzVrekStrToFloat, IncHzVrek, DecHzVrek>::family;
const ValueFamily res = FreeFunctionFamily<FloatToResVrekStr, ResVrekStrToFloat, IncResVrek, DecResVrek>::family;
const ValueFamily filtre =
    FreeFunctionFamily<FloatToFiltreVrekStr, FiltreVrekStrToFloat, IncFiltreVrek, DecFiltreVrek>::family;
const ValueFamily mf = FreeFunctionFamily<FloatToMFVrekStr, MFVrekStrToFloat, IncMFVrek, DecMFVrek>::family;
const ValueFamily mr = FreeFunctionFamily<FloatToMRVrekStr, MRVrekStrToFloat, IncMRVrek, DecMRVrek>::family;
const ValueFamily mc = FreeFunctionFamily<FloatToMCVrekStr, MCVrekStrToFloat, IncMCVrek, DecMCVrek>::family;
} // namespace rastrelFamilies
