/*
 * Builds the Tolvane parameter table and answers queries on it. buildTable joins the common
 * program-control and agitation rows with Tolvane's own rows. Each of those rows gives a default,
 * a value family, a slot in the program and preset records, and a setter on the signal path. The
 * table is built once, on first use, in tolvaneParameterTable. The four transpose rows share one
 * Coupling: writing either transposition recomputes centre and difference, and writing those
 * recomputes the transpositions. The defaults are factory row 0, read through the same families as
 * the presets.
 */
#include "TolvaneParameters.h"

#include "TolvaneRecords.h"
#include "TolvaneValues.h"
#include "dsp/TolvaneSignalPath.h"

#include "engine/CommonParameterRows.h"
#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"
#include "engine/ValueFamilies.h"

#include <algorithm>
#include <cstring>

using namespace tolvane;

namespace
{
//==================================================================================================
// The transpose pair: Transpose 1 and 2, and their centre and difference.

uint32_t transposePairRule(int written, float value, float* v) noexcept
{
    // Members are positions in `v`, and the returned mask has one bit per member this call
    // recomputed.
    enum Member { t1, t2, centre, difference };
    v[written] = value;
    if (written == t1 || written == t2)
    {
        // With t1 = 0.7 and t2 = 0.3 the centre is 0.5 and the difference 0.4.
        v[centre] = 0.5f * (v[t1] + v[t2]);
        // The difference cannot go negative. t1 = 0.3 with t2 = 0.6 gives difference 0 and centre
        // 0.45.
        v[difference] = std::max(0.0f, v[t1] - v[t2]);
        // Centre and difference changed, so bits 2 and 3 are set and the mask is 12.
        return (1u << centre) | (1u << difference);
    }
    // The transpositions are clipped; the centre and difference keep what was set.
    v[t1] = std::min(1.0f, v[centre] + 0.5f * v[difference]);
    // Centre 0.9 with difference 0.4 gives t1 = min(1, 1.1) = 1.0 and t2 = 0.7. The stored centre
    // stays 0.9 though the pair now averages 0.85.
    v[t2] = std::max(0.0f, v[centre] - 0.5f * v[difference]);
    // Both transpositions changed, so bits 0 and 1 are set and the mask is 3.
    return (1u << t1) | (1u << t2);
}

const Coupling& transposePair()
{
    namespace P = TolvaneParam;
    // Built on the first call and shared by every row that names this pair, so all four rows see
    // one rule.
    static const Coupling pair({ P::transpose1, P::transpose2, P::transpose, P::transposeDifference },
                               transposePairRule, { P::transpose, P::transposeDifference });
    return pair;
}

//==================================================================================================
// Defaults: factory row 0 read by each cell's family (the Delay cells with 131072 samples at 44100 Hz).

float perCentCell(const char* cell)
{
    // Unlike the presets' reader, this copies at most kMaxValueText - 1 characters and always
    // terminates them, so longer text is cut.
    char copy[kMaxValueText];
    std::strncpy(copy, cell, sizeof(copy) - 1);
    copy[sizeof(copy) - 1] = '\0';
    return PerCentStrToFloat(copy, nullptr);
}

struct FactoryRow0
{
    // Each literal matches the corresponding cell of factory row 0, so the table's defaults agree
    // with preset 0. A parse failure falls back to the value given in value_or.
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

using Path = TolvaneSignalPath;
using S = DspSetters<Path>;

/** A per-voice setter of the signal path, for voice `voice`. */
template <void (Path::*set)(int, float) noexcept, int voice>
void setVoice(Path& path, float value) noexcept
{
    (path.*set)(voice, value);
}

// The voice index is bound at compile time, so a two-argument per-voice setter fits the one-value
// DspSetter form.
template <void (Path::*set)(int, float) noexcept>
constexpr DspSetter voiceA = S::to<&setVoice<set, Path::voiceA>>;
template <void (Path::*set)(int, float) noexcept>
constexpr DspSetter voiceB = S::to<&setVoice<set, Path::voiceB>>;

ParameterTable buildTable()
{
    namespace P = TolvaneParam;
    namespace F = tolvaneFamilies;
    const FactoryRow0 f;
    using namespace commonRows;
    using Program = TolvaneProgram;
    using Preset = TolvanePreset;
    // parameters[k] gives entry k's offset in both the program and the preset record, so one slot
    // serves both.
    const RecordSlot parameters { offsetof(Program, parameters), offsetof(Preset, parameters) };
    using families::perCent;

    // Parameter indices follow the join order, so inserting or moving a row renumbers every
    // parameter after it. Record slots stay as written, because inRecord names them explicitly.
    return ParameterTable(joinRows({
        programControlRows(),
        {
            row("Transpose 1").def(f.transpose1).family(F::transpose).isStat().isMeta().inRecord(parameters[0])
                .dsp(voiceA<&Path::setTranspose>)
                .coupled(transposePair()),
            row("Delay 1").def(f.delay1).family(F::delay).syncMs().isStat().inRecord(parameters[1])
                .dsp(voiceA<&Path::setDelay>),
            row("Gain  1").def(f.gain1).family(F::gain).isStat().inRecord(parameters[2]).dsp(voiceA<&Path::setGain>),
            row("Transpose 2").def(f.transpose2).family(F::transpose).isStat().isMeta().inRecord(parameters[3])
                .dsp(voiceB<&Path::setTranspose>)
                .coupled(transposePair()),
            row("Delay 2").def(f.delay2).family(F::delay).syncMs().isStat().inRecord(parameters[4])
                .dsp(voiceB<&Path::setDelay>),
            row("Gain  2").def(f.gain2).family(F::gain).isStat().inRecord(parameters[5]).dsp(voiceB<&Path::setGain>),
            row("Periodic: Frequency").def(f.periodicFrequency).family(F::freqMod).syncHz().isStat()
                .inRecord(parameters[6]).dsp(S::to<&Path::setPeriodicFrequency>),
            row("Periodic: Amplitude").def(f.periodicAmplitude).family(perCent).isStat().inRecord(parameters[7])
                .dsp(S::to<&Path::setPeriodicAmplitude>),
            row("Periodic: Phase").def(0.5f).family(F::degree).isStat().inRecord(parameters[8])
                .dsp(S::to<&Path::setPeriodicPhase>),
            row("Random: Frequency").def(f.randomFrequency).family(F::freqMod).syncHz().isStat().inRecord(parameters[9])
                .dsp(S::to<&Path::setRandomFrequency>),
            row("Random: Amplitude").def(f.randomAmplitude).family(perCent).isStat().inRecord(parameters[10])
                .dsp(S::to<&Path::setRandomAmplitude>),
            row("Random: Smooth").def(f.randomSmooth).family(perCent).isStat().inRecord(parameters[11])
                .dsp(S::to<&Path::setRandomSmooth>),
            row("Feedback").def(f.feedback).family(perCent).isStat().inRecord(parameters[12])
                .dsp(S::to<&Path::setFeedback>),
            row("Stereo").def(1.0f).family(perCent).isStat().inRecord(parameters[13]).dsp(S::to<&Path::setStereo>),
            row("Direct").def(f.direct).family(F::gain).isStat().inRecord(parameters[14]).dsp(S::to<&Path::setDirect>),
            row("Xfade").def(f.xfade).family(perCent).isStat().inRecord(parameters[15]).dsp(S::to<&Path::setXfade>),
            row("Window").def(f.window).family(F::window).isStat().inRecord(parameters[16])
                .dsp(S::to<&Path::setWindow>),
            row("Pitch Detector").discreteSteps(2).family(families::onWhenNotZero).inRecord(parameters[17])
                .dsp(S::to<&Path::setPitchDetector>),
            row("Transpose").def(0.5f * (f.transpose1 + f.transpose2)).family(F::transposeCentre).isStat()
                .coupled(transposePair()),
            row("Transpose Difference").def(std::max(0.0f, f.transpose2 - f.transpose1)).family(F::transposeDifference)
                .isStat().coupled(transposePair())
        },
        agitationGroup1Rows(),
        {
            agitationSelector("Transpose1 Agit", P::transpose1),
            agitationSelector("Delay1 Agit", P::delay1),
            agitationSelector("Gain1 Agit", P::gain1),
            agitationSelector("Transpose2 Agit", P::transpose2),
            agitationSelector("Delay2 Agit", P::delay2),
            agitationSelector("Gain2 Agit", P::gain2),
            agitationSelector("Period Freq Agit", P::periodicFrequency),
            agitationSelector("Period Ampl Agit", P::periodicAmplitude),
            agitationSelector("Period Phase Agit", P::periodicPhase),
            agitationSelector("Rnd  Freq Agit", P::randomFrequency),
            agitationSelector("Rnd Ampl Agit", P::randomAmplitude),
            agitationSelector("Rnd Smooth Agit", P::randomSmooth),
            agitationSelector("Feedback Agit", P::feedback),
            agitationSelector("Stereo Agit", P::stereo),
            agitationSelector("Direct Agit", P::direct),
            agitationSelector("Xfade Agit", P::xfade),
            agitationSelector("Window Agit", P::window)
        },
        agitationGroups234Rows(),
        {
            row("Modulation Waveform").discreteSteps(5).family(F::waveform).inRecord(parameters[18])
                .dsp(S::to<&Path::setModulationWaveform>)
        }
    }));
}
} // namespace

const ParameterTable& tolvaneParameterTable()
{
    // Built on the first call and shared afterwards; C++ makes this first-call initialisation
    // thread-safe.
    static const ParameterTable table = buildTable();
    return table;
}

const ParameterRow& getTolvaneParameterInfo(int index)
{
    // The index is passed straight to the table with no range check here.
    return tolvaneParameterTable()[index];
}

int tolvaneAgitationSelectorTarget(int index)
{
    const auto& r = getTolvaneParameterInfo(index);
    // A row homed as an agitation selector gives its group; any other row gives -1.
    return r.home == ValueHome::agitationSelector ? r.group : -1;
}

float tolvaneKeyboardValue(int index, int data, int reference)
{
    // Every parameter but the two transpositions maps the MIDI data byte linearly: 64 gives 64 /
    // 127 ≈ 0.504.
    if (index != TolvaneParam::transpose1 && index != TolvaneParam::transpose2)
        return static_cast<float>(data) / 127.0f;

    char text[kMaxValueText];
    // A transposition takes the key's distance from the reference key as text. Key 67 with
    // reference 60 gives "7.000000", which the transpose parser reads as 7 semitones.
    mySprintf(text, "%f", static_cast<float>(data - reference));
    return TransposeStrToFloat(text, nullptr);
}
