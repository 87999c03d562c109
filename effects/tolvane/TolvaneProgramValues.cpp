#include "TolvaneProgramValues.h"

#include "TolvaneParameters.h"
#include "TolvaneProgram.h"

#include <cstddef>

namespace
{
using namespace TolvaneParam;
using Program = TolvaneProgram;
using Preset = TolvanePreset;

constexpr size_t kFloat = sizeof(float);

/** An entry of the records' `parameters`: 3..20 at their index - 3, Modulation Waveform last. */
ProgramValue parameterEntry(int parameter, int entry)
{
    return programValue(parameter, offsetof(Program, parameters) + (size_t) entry * kFloat,
                 offsetof(Preset, parameters) + (size_t) entry * kFloat);
}

ProgramValues makeValues()
{
    ProgramValues list;
    auto& v = list.values;

    for (int i = transpose1; i <= pitchDetector; ++i)
        v.push_back(parameterEntry(i, i - transpose1));
    v.push_back(parameterEntry(modulationWaveform, Preset::numParameters - 1));

    v.push_back(programValue(agitation1Ampl, offsetof(Program, agitationAmplitude1), offsetof(Preset, agitationAmplitude1)));
    for (int g = 0; g < 3; ++g)
        v.push_back(programValue(agitation2Ampl + g, offsetof(Program, agitationAmplitudes234) + (size_t) g * kFloat,
                          offsetof(Preset, agitationAmplitudes234) + (size_t) g * kFloat));
    v.push_back(programValue(agitation1Speed, offsetof(Program, agitationSpeed1), offsetof(Preset, agitationSpeed1)));
    for (int g = 0; g < 3; ++g)
        v.push_back(programValue(agitation2Speed + g, offsetof(Program, agitationSpeeds234) + (size_t) g * kFloat,
                          offsetof(Preset, agitationSpeeds234) + (size_t) g * kFloat));
    v.push_back(programValue(agitation, offsetof(Program, agitation), offsetof(Preset, agitation)));

    for (int i = transpose1Agit; i <= windowAgit; ++i)
        v.push_back(programValue(i, offsetof(Program, selectors) + (size_t) (i - transpose1Agit) * kFloat,
                          offsetof(Preset, selectors) + (size_t) (i - transpose1Agit) * kFloat, ValueMotion::switched));

    v.push_back(programValue(superSlider, offsetof(Program, superSlider), ProgramValue::none, ValueMotion::kept));
    v.push_back(programValue(interSpeed, offsetof(Program, interSpeed), offsetof(Preset, interSpeed), ValueMotion::kept));
    auto loadSpeedValue = programValue(loadSpeed, offsetof(Program, loadSpeed), ProgramValue::none, ValueMotion::kept);
    loadSpeedValue.flagByte = true;
    v.push_back(loadSpeedValue);

    list.numPresets = Program::numPresets;
    list.presetStateOffset = offsetof(Preset, state);
    list.presetSyncOffset = offsetof(Preset, syncControls);
    list.programSyncOffset = offsetof(Program, syncControls);
    list.programPresetsOffset = offsetof(Program, presets);
    list.programSuperCellsOffset = offsetof(Program, superStates);

    list.presetSelector = preset;
    list.superSlider = superSlider;
    list.interSpeed = interSpeed;
    list.loadSpeed = loadSpeed;
    list.tempoParameters = { delay1,          delay2,          periodicFrequency, randomFrequency, agitation1Speed,
                             agitation2Speed, agitation3Speed, agitation4Speed,   interSpeed };
    list.resyncedBeforeValues = { delay1, delay2, periodicFrequency, randomFrequency };
    list.programChangeTail = { interSpeed, loadSpeed, agitation };
    list.hostNotified = { loadSpeed };
    list.derivedFrom = { { transpose, transpose1 },
                         { transpose, transpose2 },
                         { transposeDifference, transpose1 },
                         { transposeDifference, transpose2 } };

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
    static const ProgramValues values = makeValues();
    return values;
}
