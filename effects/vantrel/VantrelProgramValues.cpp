#include "VantrelProgramValues.h"

#include "VantrelParameters.h"
#include "VantrelProgram.h"

#include <cstddef>

namespace
{
using namespace VantrelParam;
using Program = VantrelProgram;
using Preset = VantrelPreset;

constexpr size_t kFloat = sizeof(float);

/** The same field, at offset `k` floats from `programField` / `presetField`. */
ProgramValue entry(int parameter, size_t programField, size_t presetField, int k,
                   ValueMotion motion = ValueMotion::interpolated)
{
    return programValue(parameter, programField + (size_t) k * kFloat, presetField + (size_t) k * kFloat, motion);
}

ProgramValues makeValues()
{
    ProgramValues list;
    auto& v = list.values;

    for (int i = amplitudeVariation; i <= phase; ++i)
        v.push_back(entry(i, offsetof(Program, sound), offsetof(Preset, sound), i - amplitudeVariation));
    v.push_back(programValue(gain, offsetof(Program, gain), offsetof(Preset, gain)));
    v.push_back(programValue(mix, offsetof(Program, mix), offsetof(Preset, mix)));
    v.push_back(programValue(agitation1Ampl, offsetof(Program, agitation1Ampl), offsetof(Preset, agitation1Ampl)));
    for (int g = 0; g < 3; ++g)
        v.push_back(entry(agitation2Ampl + g, offsetof(Program, agitationAmpl), offsetof(Preset, agitationAmpl), g));
    v.push_back(programValue(agitation1Speed, offsetof(Program, agitation1Speed), offsetof(Preset, agitation1Speed)));
    for (int g = 0; g < 3; ++g)
        v.push_back(entry(agitation2Speed + g, offsetof(Program, agitationSpeed), offsetof(Preset, agitationSpeed), g));
    v.push_back(programValue(agitation, offsetof(Program, agitation), offsetof(Preset, agitation)));
    for (int i = gainAgit; i <= phaseAgit; ++i)
        v.push_back(entry(i, offsetof(Program, selectors), offsetof(Preset, selectors), i - gainAgit,
                          ValueMotion::switched));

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
    list.tempoParameters = vantrelTempoParameters();
    // Copies the sync settings of the two into the current program before the values arrive.
    list.resyncedBeforeValues = { followingTime, circleFrequency };
    list.programChangeTail = { interSpeed, loadSpeed, agitation };
    list.hostNotified = { loadSpeed };

    list.firstRandomSlot = 14;
    list.drawnInLastSlot = { xPos, yPos, amplitudeVariation, vantrelVariation, followingTime,
                             circleAmplitude, circleFrequency, separation, phase };
    list.variedInFirstRandomSlot = list.drawnInLastSlot;
    list.randomVariation = 0.1f;
    return list;
}
} // namespace

const ProgramValues& vantrelProgramValues()
{
    static const ProgramValues values = makeValues();
    return values;
}
