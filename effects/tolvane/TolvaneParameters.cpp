#include "TolvaneParameters.h"

#include "TolvaneValues.h"

#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

using namespace tolvane;

namespace
{
//==================================================================================================
// Texts of a value.

void presetText(float v, char* text)
{
    mySprintf(text, "%2.0f", 15.0f * Clip(0.0f, 1.0f, v) + 1.0f);
}

void interSpeedText(float v, char* text) { FloatToInterSpeedStr(v, text); }
void transposeText(float v, char* text) { FloatToTransposeStr(v, text); }
void delayText(float v, char* text) { FloatToDelaiStr(v, text); }
void gainText(float v, char* text) { FloatToGainStr(v, text); }
void freqModText(float v, char* text) { FloatToFreqModStr(v, text); }
void perCentText(float v, char* text) { FloatToPerCentStr(v, text); }
void degreeText(float v, char* text) { FloatToDegreeStr(v, text); }
void windowText(float v, char* text) { FloatToWindowStr(v, text); }
void agitationAmplText(float v, char* text) { FloatToAgitationAmplStr(v, text); }
void agitationSpeedText(float v, char* text) { FloatToAgitationSpeedStr(v, text); }
void agitationSelectorText(float v, char* text) { FloatToAgitationIDStr(v, text, 64); }

/** A Transpose Difference value d shown as the transposition of 0.5 + d/2. */
void transposeDifferenceText(float v, char* text)
{
    FloatToTransposeStr(0.5f * Clip(0.0f, 1.0f, v) + 0.5f, text);
}

void onWhenNotZeroText(float v, char* text)
{
    std::strcpy(text, Clip(0.0f, 1.0f, v) != 0.0f ? "on" : "off");
}

void onFromHalfText(float v, char* text)
{
    std::strcpy(text, Clip(0.0f, 1.0f, v) >= 0.5f ? "on" : "off");
}

void waveformText(float v, char* text)
{
    std::strcpy(text, waveformName(waveformItem(v)));
}

void blankText(float, char* text)
{
    std::strcpy(text, " ");
}

//==================================================================================================
// Values of a text.

std::optional<float> leadingNumber(const char* text)
{
    float v = 0.0f;
    if (mySscanf(text, "%f", &v) != 1 || !std::isfinite(v))
        return std::nullopt;
    return v;
}

/** Runs an engine family reader (which reads a text without a number as 0) only on a text with a number. */
std::optional<float> engineFamilyValue(const char* text, float (*reader)(char*, float*))
{
    if (!leadingNumber(text))
        return std::nullopt;
    char copy[kMaxValueText];
    std::strncpy(copy, text, sizeof(copy) - 1);
    copy[sizeof(copy) - 1] = '\0';
    return reader(copy, nullptr);
}

std::optional<float> presetValue(const char* text)
{
    if (const auto n = leadingNumber(text))
        return (*n - 1.0f) / 15.0f;
    return std::nullopt;
}

std::optional<float> interSpeedValue(const char* text) { return engineFamilyValue(text, InterSpeedStrToFloat); }
std::optional<float> perCentValue(const char* text) { return engineFamilyValue(text, PerCentStrToFloat); }
std::optional<float> agitationAmplValue(const char* text) { return engineFamilyValue(text, AgitationAmplStrToFloat); }
std::optional<float> agitationSpeedValue(const char* text) { return engineFamilyValue(text, AgitationSpeedStrToFloat); }
std::optional<float> delaiValue(const char* text) { return delaiFromText(text); }

/** Inverse of transposeDifferenceText: the difference whose shown transposition is the typed one. */
std::optional<float> transposeDifferenceValue(const char* text)
{
    if (const auto x = transposeFromText(text))
        return Clip(0.0f, 1.0f, 2.0f * *x - 1.0f);
    return std::nullopt;
}

/** Switches, selectors and the waveform take no typed text. */
std::optional<float> zeroValue(const char*) { return 0.0f; }

//==================================================================================================
// Defaults: factory row 0 read by each cell's family (the Delay cells with 131072 samples at 44100 Hz).

float perCentCell(const char* cell)
{
    return perCentValue(cell).value_or(0.0f);
}

struct FactoryRow0
{
    float transpose1 = transposeFromText("0").value_or(0.5f);
    float transpose2 = transposeFromText("0").value_or(0.5f);
    float delay1 = delaiFromText("0", 131072, 44100.0f).value_or(0.0f);
    float delay2 = delaiFromText("0", 131072, 44100.0f).value_or(0.0f);
    float feedback = perCentCell("0");
    float window = windowFromText("12").value_or(0.0f);
    float gain1 = gainFromText("0").value_or(1.0f);
    float gain2 = gainFromText("0").value_or(1.0f);
    float direct = gainFromText("0").value_or(1.0f);
    float periodicFrequency = freqModFromText("1").value_or(0.0f);
    float periodicAmplitude = perCentCell("0");
    float randomAmplitude = perCentCell("0");
    float randomFrequency = perCentCell("1"); // per cent of the normalised range, not Hz
    float randomSmooth = perCentCell("50");
    float xfade = perCentCell("100");
};

using Row = TolvaneParameterInfo;

constexpr int steps = 1024;

/** Continuous row. */
Row continuous(const char* name, float def, void (*text)(float, char*), std::optional<float> (*value)(const char*),
               bool stat = false, bool syncable = false, bool meta = false)
{
    return Row { name, def, steps, false, meta, stat, syncable, text, value };
}

/** Discrete row. */
Row discrete(const char* name, int numSteps, void (*text)(float, char*), bool stat = false, bool meta = false,
             std::optional<float> (*value)(const char*) = zeroValue)
{
    return Row { name, 0.0f, numSteps, true, meta, stat, false, text, value };
}

Row selector(const char* name)
{
    return discrete(name, 8, agitationSelectorText);
}

std::array<Row, TolvaneParam::count> buildTable()
{
    const FactoryRow0 f;
    constexpr bool stat = true;
    constexpr bool sync = true;
    constexpr bool meta = true;

    return { {
        discrete("Preset", 16, presetText, false, meta, presetValue),
        continuous("SuperSlider", 0.0f, nullptr, leadingNumber, false, false, meta),
        continuous("InterSpeed", 1.0f / 15.0f, interSpeedText, interSpeedValue, false, sync),
        continuous("Transpose 1", f.transpose1, transposeText, transposeFromText, stat, false, meta),
        continuous("Delay 1", f.delay1, delayText, delaiValue, stat, sync),
        continuous("Gain  1", f.gain1, gainText, gainFromText, stat),
        continuous("Transpose 2", f.transpose2, transposeText, transposeFromText, stat, false, meta),
        continuous("Delay 2", f.delay2, delayText, delaiValue, stat, sync),
        continuous("Gain  2", f.gain2, gainText, gainFromText, stat),
        continuous("Periodic: Frequency", f.periodicFrequency, freqModText, freqModFromText, stat, sync),
        continuous("Periodic: Amplitude", f.periodicAmplitude, perCentText, perCentValue, stat),
        continuous("Periodic: Phase", 0.5f, degreeText, degreeFromText, stat),
        continuous("Random: Frequency", f.randomFrequency, freqModText, freqModFromText, stat, sync),
        continuous("Random: Amplitude", f.randomAmplitude, perCentText, perCentValue, stat),
        continuous("Random: Smooth", f.randomSmooth, perCentText, perCentValue, stat),
        continuous("Feedback", f.feedback, perCentText, perCentValue, stat),
        continuous("Stereo", 1.0f, perCentText, perCentValue, stat),
        continuous("Direct", f.direct, gainText, gainFromText, stat),
        continuous("Xfade", f.xfade, perCentText, perCentValue, stat),
        continuous("Window", f.window, windowText, windowFromText, stat),
        discrete("Pitch Detector", 2, onWhenNotZeroText),
        continuous("Transpose", 0.5f * (f.transpose1 + f.transpose2), transposeText, transposeFromText, stat),
        continuous("Transpose Difference", std::max(0.0f, f.transpose2 - f.transpose1), transposeDifferenceText,
                   transposeDifferenceValue, stat),
        discrete("LoadSpeed", 2, onFromHalfText),
        continuous("Agitation 1 Ampl", 0.0f, agitationAmplText, agitationAmplValue),
        continuous("Agitation 1 Speed", 0.0f, agitationSpeedText, agitationSpeedValue, false, sync),
        discrete("Agitation", 2, onWhenNotZeroText),
        selector("Transpose1 Agit"),
        selector("Delay1 Agit"),
        selector("Gain1 Agit"),
        selector("Transpose2 Agit"),
        selector("Delay2 Agit"),
        selector("Gain2 Agit"),
        selector("Period Freq Agit"),
        selector("Period Ampl Agit"),
        selector("Period Phase Agit"),
        selector("Rnd  Freq Agit"),
        selector("Rnd Ampl Agit"),
        selector("Rnd Smooth Agit"),
        selector("Feedback Agit"),
        selector("Stereo Agit"),
        selector("Direct Agit"),
        selector("Xfade Agit"),
        selector("Window Agit"),
        continuous("Agitation 2 Ampl", 0.0f, agitationAmplText, agitationAmplValue),
        continuous("Agitation 3 Ampl", 0.0f, agitationAmplText, agitationAmplValue),
        continuous("Agitation 4 Ampl", 0.0f, agitationAmplText, agitationAmplValue),
        continuous("Agitation 2 Speed", 0.0f, agitationSpeedText, agitationSpeedValue, false, sync),
        continuous("Agitation 3 Speed", 0.0f, agitationSpeedText, agitationSpeedValue, false, sync),
        continuous("Agitation 4 Speed", 0.0f, agitationSpeedText, agitationSpeedValue, false, sync),
        discrete("Modulation Waveform", 5, waveformText),
    } };
}
} // namespace

const TolvaneParameterInfo& getTolvaneParameterInfo(int index)
{
    static const std::array<Row, TolvaneParam::count> table = buildTable();
    static const Row outside { "", 0.0f, steps, false, false, false, false, blankText, zeroValue };

    if (index < 0 || index >= TolvaneParam::count)
        return outside;
    return table[static_cast<size_t>(index)];
}

bool isTolvaneAgitatorParam(int index)
{
    return index == TolvaneParam::agitation1Ampl || index == TolvaneParam::agitation1Speed;
}

int tolvaneAgitationSelectorTarget(int index)
{
    if (index < TolvaneParam::transpose1Agit || index > TolvaneParam::windowAgit)
        return -1;
    return index - (TolvaneParam::transpose1Agit - TolvaneParam::transpose1);
}

namespace
{
bool syncsInMilliseconds(int index)
{
    return index == TolvaneParam::delay1 || index == TolvaneParam::delay2;
}

bool syncsInHertz(int index)
{
    return index == TolvaneParam::periodicFrequency || index == TolvaneParam::randomFrequency;
}
} // namespace

float tolvaneSyncMsFromValue(int index, float value)
{
    if (syncsInMilliseconds(index))
        return value;
    if (syncsInHertz(index))
        return 1000.0f / value;
    return value * 1000.0f;
}

float tolvaneSyncValueFromMs(int index, float ms)
{
    if (syncsInMilliseconds(index))
        return ms;
    if (syncsInHertz(index))
        return 1000.0f / ms;
    return ms / 1000.0f;
}

float tolvaneKeyboardValue(int index, int data, int reference)
{
    if (index != TolvaneParam::transpose1 && index != TolvaneParam::transpose2)
        return static_cast<float>(data) / 127.0f;

    char text[kMaxValueText];
    mySprintf(text, "%f", static_cast<float>(data - reference));
    return TransposeStrToFloat(text, nullptr);
}
