/*
 * Builds the list that tells the engine where each record-kept Vantrel value sits in a program and
 * in a preset, and the order in which those values are applied. makeValues appends the nine sound
 * values, Gain and Mix, then the agitation values, the selectors and the program control values.
 * It then adds the tempo, re-sync and random-slot facts. The list is built once, on the first
 * call.
 */
#include "VantrelProgramValues.h"

#include "VantrelParameters.h"
#include "VantrelProgram.h"

#include "engine/CommonProgramValues.h"

#include <cstddef>

namespace
{
using namespace VantrelParam;
using Program = VantrelProgram;
using Preset = VantrelPreset;

constexpr size_t kFloat = sizeof(float);
// Names which indices play the engine's common roles, in the field order of
// CommonProgramParameters.
const CommonProgramParameters kCommon { preset,          superSlider, interSpeed,     loadSpeed,      agitation1Ampl,
                                        agitation1Speed, agitation,   agitation2Ampl, agitation2Speed };

/** The same field, at offset `k` floats from `programField` / `presetField`. */
ProgramValue entry(int parameter, size_t programField, size_t presetField, int k,
                   ValueMotion motion = ValueMotion::interpolated)
{
    // Offsets advance k floats from the array start in both records. For example, Circle Amplitude
    // (index 8) has k = 3, so both offsets sit 12 bytes past their sound field.
    return programValue(parameter, programField + (size_t) k * kFloat, presetField + (size_t) k * kFloat, motion);
}

ProgramValues makeValues()
{
    ProgramValues list;
    auto& v = list.values;
    const CommonProgramFields fields =
        commonProgramFieldsOf<Program, Preset>(agitationFieldsOf<Program, Preset>(), offsetof(Program, superStates));

    for (int i = amplitudeVariation; i <= phase; ++i)
        v.push_back(entry(i, offsetof(Program, sound), offsetof(Preset, sound), i - amplitudeVariation));
    v.push_back(programValue(gain, offsetof(Program, gain), offsetof(Preset, gain)));
    v.push_back(programValue(mix, offsetof(Program, mix), offsetof(Preset, mix)));
    appendAgitationValues(list, kCommon, fields);
    // Selectors are given as the index range gainAgit..phaseAgit, so that range must stay
    // contiguous in VantrelParam.
    appendSelectorValues(list, gainAgit, phaseAgit, { offsetof(Program, selectors), offsetof(Preset, selectors) });

    appendProgramControlValues(list, kCommon, fields);
    setCommonProgramFacts(list, kCommon, fields);
    list.tempoParameters = vantrelTempoParameters();
    // Copies the sync settings of the two into the current program before the values arrive.
    list.resyncedBeforeValues = { followingTime, circleFrequency };

    // Random presets start at slot 14, which leaves slots 14 and 15 of the 16.
    list.firstRandomSlot = 14;
    list.drawnInLastSlot = { xPos, yPos, amplitudeVariation, vantrelVariation, followingTime,
                             circleAmplitude, circleFrequency, separation, phase };
    // The same nine sound parameters are drawn in the last slot and varied in the first random
    // slot.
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
