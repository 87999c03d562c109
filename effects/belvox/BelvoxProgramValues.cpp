#include "BelvoxProgramValues.h"

#include "BelvoxParameters.h"
#include "BelvoxProgram.h"

#include <cstddef>

namespace
{
using namespace BelvoxParam;
using Program = BelvoxProgram;
using Preset = BelvoxPreset;

constexpr size_t kFloat = sizeof(float);

#define BELVOX_VALUE(parameter, field) programValue(parameter, offsetof(Program, field), offsetof(Preset, field))

ProgramValues makeValues()
{
    ProgramValues list;
    auto& v = list.values;

    v.push_back(BELVOX_VALUE(low, low));
    v.push_back(BELVOX_VALUE(high, high));
    v.push_back(BELVOX_VALUE(distribution, distribution));
    v.push_back(BELVOX_VALUE(random, random));
    v.push_back(BELVOX_VALUE(sampleHoldRate, sampleHoldRate));
    v.push_back(BELVOX_VALUE(resonance, resonance));
    v.push_back(BELVOX_VALUE(type, type));
    v.push_back(BELVOX_VALUE(filterCount, filterCount));
    v.push_back(BELVOX_VALUE(stereo, stereo));
    v.push_back(BELVOX_VALUE(gain, gain));
    v.push_back(BELVOX_VALUE(mix, mix));
    v.push_back(BELVOX_VALUE(agitation1Ampl, agitation1Ampl));
    for (int g = 0; g < 3; ++g)
        v.push_back(programValue(agitation2Ampl + g, offsetof(Program, agitationAmpl) + (size_t) g * kFloat,
                          offsetof(Preset, agitationAmpl) + (size_t) g * kFloat));
    v.push_back(BELVOX_VALUE(agitation1Speed, agitation1Speed));
    for (int g = 0; g < 3; ++g)
        v.push_back(programValue(agitation2Speed + g, offsetof(Program, agitationSpeed) + (size_t) g * kFloat,
                          offsetof(Preset, agitationSpeed) + (size_t) g * kFloat));
    v.push_back(BELVOX_VALUE(agitation, agitation));

    for (int i = lowAgit; i <= stereoAgit; ++i)
        v.push_back(programValue(i, offsetof(Program, selectors) + (size_t) (i - lowAgit) * kFloat,
                          offsetof(Preset, selectors) + (size_t) (i - lowAgit) * kFloat, ValueMotion::switched));

    v.push_back(programValue(superSlider, offsetof(Program, superSlider), ProgramValue::none, ValueMotion::kept));
    v.push_back(programValue(interSpeed, offsetof(Program, interSpeed), offsetof(Preset, interSpeed), ValueMotion::kept));
    auto loadSpeedValue = programValue(loadSpeed, offsetof(Program, loadSpeed), ProgramValue::none, ValueMotion::kept);
    loadSpeedValue.flagByte = true;
    v.push_back(loadSpeedValue);
    v.push_back(programValue(center, offsetof(Program, center), ProgramValue::none, ValueMotion::kept));
    v.push_back(programValue(width, offsetof(Program, width), ProgramValue::none, ValueMotion::kept));

    list.numPresets = Program::numPresets;
    list.presetStateOffset = offsetof(Preset, state);
    list.presetSyncOffset = offsetof(Preset, syncControls);
    list.programSyncOffset = offsetof(Program, syncControls);
    list.programPresetsOffset = offsetof(Program, presets);
    list.programSuperCellsOffset = offsetof(Program, superConfig);

    list.presetSelector = preset;
    list.superSlider = superSlider;
    list.interSpeed = interSpeed;
    list.loadSpeed = loadSpeed;
    list.tempoParameters = { interSpeed, agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed };
    list.storedBeforeSetters = { low, high };
    list.programChangeTail = { interSpeed, loadSpeed, agitation };
    list.hostNotified = { loadSpeed };
    list.derivedFrom = { { center, low }, { width, low }, { center, high }, { width, high } };

    // Belvox::RandomizePreset fills the random slots itself.
    list.firstRandomSlot = 14;
    return list;
}

#undef BELVOX_VALUE
} // namespace

const ProgramValues& belvoxProgramValues()
{
    static const ProgramValues values = makeValues();
    return values;
}
