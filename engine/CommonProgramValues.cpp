#include "CommonProgramValues.h"

namespace
{
constexpr size_t kFloat = sizeof(float);
constexpr int kNumGroups234 = 3;

ProgramValue valueAt(int parameter, const RecordFieldPair& field, int entry = 0,
                     ValueMotion motion = ValueMotion::interpolated)
{
    const size_t at = (size_t) entry * kFloat;
    return programValue(parameter, field.program + at, field.preset + at, motion);
}
} // namespace

void appendAgitationValues(ProgramValues& list, const CommonProgramParameters& p, const CommonProgramFields& f)
{
    auto& v = list.values;
    const auto& a = f.agitation;
    v.push_back(valueAt(p.agitation1Ampl, a.amplitude1));
    for (int g = 0; g < kNumGroups234; ++g)
        v.push_back(valueAt(p.agitation2Ampl + g, a.amplitudes234, g));
    v.push_back(valueAt(p.agitation1Speed, a.speed1));
    for (int g = 0; g < kNumGroups234; ++g)
        v.push_back(valueAt(p.agitation2Speed + g, a.speeds234, g));
    v.push_back(valueAt(p.agitation, a.agitation));
}

void appendSelectorValues(ProgramValues& list, int first, int last, const RecordFieldPair& selectors)
{
    for (int i = first; i <= last; ++i)
        list.values.push_back(valueAt(i, selectors, i - first, ValueMotion::switched));
}

void appendProgramControlValues(ProgramValues& list, const CommonProgramParameters& p, const CommonProgramFields& f)
{
    auto& v = list.values;
    v.push_back(programValue(p.superSlider, f.superSlider, ProgramValue::none, ValueMotion::kept));
    v.push_back(programValue(p.interSpeed, f.interSpeed.program, f.interSpeed.preset, ValueMotion::kept));
    auto loadSpeedValue = programValue(p.loadSpeed, f.loadSpeed, ProgramValue::none, ValueMotion::kept);
    loadSpeedValue.flagByte = true;
    v.push_back(loadSpeedValue);
}

void setCommonProgramFacts(ProgramValues& list, const CommonProgramParameters& p, const CommonProgramFields& f)
{
    list.numPresets = f.numPresets;
    list.presetStateOffset = f.presetState;
    list.presetSyncOffset = f.presetSync;
    list.programSyncOffset = f.programSync;
    list.programPresetsOffset = f.programPresets;
    list.programSuperCellsOffset = f.programSuperCells;

    list.presetSelector = p.preset;
    list.superSlider = p.superSlider;
    list.interSpeed = p.interSpeed;
    list.loadSpeed = p.loadSpeed;
    list.programChangeTail = { p.interSpeed, p.loadSpeed, p.agitation };
    list.hostNotified = { p.loadSpeed };
}
