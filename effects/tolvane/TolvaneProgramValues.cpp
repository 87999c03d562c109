/*
 * Builds, once, the table that tells the engine where each record-kept Tolvane value sits in a
 * TolvaneProgram and in a TolvanePreset. Each entry pairs a parameter index with its byte offset
 * in both records. makeValues appends the 19 parameter entries first, then the agitation and
 * selector values and the program controls through the engine's common helpers. It then sets the
 * tempo, resync and random-preset facts. tolvaneProgramValues returns a function-local static, so
 * the list is built on first use and shared afterwards.
 */
#include "TolvaneProgramValues.h"

#include "TolvaneParameters.h"
#include "TolvaneProgram.h"

#include "engine/CommonProgramValues.h"

#include <cstddef>

namespace
{
using namespace TolvaneParam;
using Program = TolvaneProgram;
using Preset = TolvanePreset;

constexpr size_t kFloat = sizeof(float);
const CommonProgramParameters kCommon { preset,          superSlider, interSpeed,     loadSpeed,      agitation1Ampl,
                                        agitation1Speed, agitation,   agitation2Ampl, agitation2Speed };

/** An entry of the records' `parameters`: 3..20 at their index - 3, Modulation Waveform last. */
ProgramValue parameterEntry(int parameter, int entry)
{
    // Entry e lies e floats past the start of `parameters` in both records. For example, Delay 1
    // (4) is entry 1, at byte 4 + 4 = 8 in each record.
    return programValue(parameter, offsetof(Program, parameters) + (size_t) entry * kFloat,
                 offsetof(Preset, parameters) + (size_t) entry * kFloat);
}

/** Tolvane's records name their agitation fields their own way. */
AgitationFields agitationFields()
{
    // Each pair gives the program offset first, then the preset offset. The two records place
    // these fields differently, for example amplitude 1 at 92 in a program but at 80 in a preset.
    return { { offsetof(Program, agitationAmplitude1), offsetof(Preset, agitationAmplitude1) },
             { offsetof(Program, agitationAmplitudes234), offsetof(Preset, agitationAmplitudes234) },
             { offsetof(Program, agitationSpeed1), offsetof(Preset, agitationSpeed1) },
             { offsetof(Program, agitationSpeeds234), offsetof(Preset, agitationSpeeds234) },
             { offsetof(Program, agitation), offsetof(Preset, agitation) } };
}

ProgramValues makeValues()
{
    ProgramValues list;
    auto& v = list.values;
    const CommonProgramFields fields =
        commonProgramFieldsOf<Program, Preset>(agitationFields(), offsetof(Program, superStates));

    // Parameters 3 to 20 become entries 0 to 17, each at its index - 3.
    for (int i = transpose1; i <= pitchDetector; ++i)
        v.push_back(parameterEntry(i, i - transpose1));
    // Modulation Waveform (50) takes the last entry, 18, so it stays outside the loop's contiguous
    // range.
    v.push_back(parameterEntry(modulationWaveform, Preset::numParameters - 1));

    appendAgitationValues(list, kCommon, fields);
    // Selectors 27 to 43 map one to one onto the 17 `selectors` floats of each record.
    appendSelectorValues(list, transpose1Agit, windowAgit, { offsetof(Program, selectors), offsetof(Preset, selectors) });

    appendProgramControlValues(list, kCommon, fields);
    setCommonProgramFacts(list, kCommon, fields);
    // These nine parameters match the syncable list that the program and preset initialisers make
    // able.
    list.tempoParameters = { delay1,          delay2,          periodicFrequency, randomFrequency, agitation1Speed,
                             agitation2Speed, agitation3Speed, agitation4Speed,   interSpeed };
    list.resyncedBeforeValues = { delay1, delay2, periodicFrequency, randomFrequency };

    // Slots from 14 on are random presets. The two lists below differ only by Gain 1 and Gain 2,
    // which only slot 14 varies.
    list.firstRandomSlot = 14;
    list.drawnInLastSlot = { transpose1, transpose2, delay1, delay2, feedback, window, direct, periodicFrequency,
                             periodicAmplitude, randomAmplitude, randomFrequency, randomSmooth, xfade };
    list.variedInFirstRandomSlot = { transpose1, transpose2, delay1, delay2, feedback, window, gain1, gain2, direct,
                                     periodicFrequency, periodicAmplitude, randomAmplitude, randomFrequency,
                                     randomSmooth, xfade };
    list.randomVariation = 0.1f; // at most +-0.05 around the current value
    return list;
}
} // namespace

const ProgramValues& tolvaneProgramValues()
{
    // The language runs this initialisation once, even when several first calls overlap.
    static const ProgramValues values = makeValues();
    return values;
}
