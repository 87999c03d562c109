/*
 * Builds the Vantrel mono parameter table once and hands it out, together with the list of
 * tempo-followed parameters. The table joins its rows in a fixed order that must match the
 * VantrelMonoParam indices: the program controls first, then Mix, Gain and the seven sound rows,
 * then agitation group 1 (from LoadSpeed on), then the nine agitation selectors, then agitation
 * groups 2 to 4. Each sound row carries a default, a value family, its place in the program and
 * preset records, and the signal-path setter that a change reaches.
 */
#include "VantrelMonoParameters.h"

#include "VantrelMonoRecords.h"
#include "VantrelValues.h"
#include "dsp/VantrelMonoSignalPath.h"

#include "engine/CommonParameterRows.h"

namespace
{
using namespace vantrelFamilies;

ParameterTable buildTable()
{
    namespace P = VantrelMonoParam;
    using Path = VantrelMonoSignalPath;
    using S = DspSetters<Path>;
    using Program = VantrelMonoProgram;
    using Preset = VantrelMonoPreset;
    // One offset pair for the `sound` arrays of program and preset; the seven sound rows take its
    // entries 0 to 6, matching parameters 5 to 11 in the records' field order.
    const RecordSlot sound { offsetof(Program, sound), offsetof(Preset, sound) };
    using namespace commonRows;

    // LoadSpeed keeps its two steps but is no discrete parameter for the host here.
    auto group1 = agitationGroup1Rows();
    // LoadSpeed is index 12, the first row of group 1, which covers indices 12 to 15 ahead of the
    // selectors at 16.
    group1.front().discrete = false;

    // Defaults: factory row 0 as its cells read; no parameter is marked for the host's statistics.
    return ParameterTable(joinRows({
        programControlRows(),
        {
            row("Mix").def(1.0f).family(var).inRecord({ offsetof(Program, mix), offsetof(Preset, mix) })
                .dsp(S::to<&Path::setMix>),
            row("Gain").def(valueOfText(GainVantrelStrToFloat, "   0")).family(gain).hostTextForZero("-INF")
                .inRecord({ offsetof(Program, gain), offsetof(Preset, gain) }).dsp(S::to<&Path::setGain>),
            row("Amplitude Variation").def(valueOfText(VarVantrelStrToFloat, "  10")).family(var).inRecord(sound[0])
                .dsp(S::to<&Path::setAmplitudeVariation>),
            row("Vantrel Variation").def(valueOfText(VarVantrelStrToFloat, "  50")).family(var).inRecord(sound[1])
                .dsp(S::to<&Path::setVantrelVariation>),
            row("Following Time").def(valueOfText(SpeedVantrelStrToFloat, "   1")).family(speed).syncS()
                .inRecord(sound[2]).dsp(S::to<&Path::setFollowingTime>),
            row("Circle Amplitude").def(valueOfText(VarVantrelStrToFloat, "   0")).family(var).inRecord(sound[3])
                .dsp(S::to<&Path::setCircleAmplitude>),
            row("Circle Frequency").def(valueOfText(HzVantrelStrToFloat, "   1")).family(hz).syncHz().inRecord(sound[4])
                .dsp(S::to<&Path::setCircleFrequency>),
            row("X pos").def(valueOfText(PosVantrelStrToFloat, "   0")).family(pos).inRecord(sound[5])
                .dsp(S::to<&Path::setXPos>),
            row("Y pos").def(valueOfText(PosVantrelStrToFloat, "   0")).family(pos).inRecord(sound[6])
                .dsp(S::to<&Path::setYPos>),
        },
        group1,
        {
            agitationSelector("Gain Agit", P::gain),
            agitationSelector("Mix Agit", P::mix),
            agitationSelector("Y pos Agit", P::yPos),
            agitationSelector("X pos Agit", P::xPos),
            agitationSelector("Amplitude Agit", P::amplitudeVariation),
            agitationSelector("Vantrel Agit", P::vantrelVariation),
            agitationSelector("Time Agit", P::followingTime),
            agitationSelector("Circle Amp Agit", P::circleAmplitude),
            agitationSelector("Circle Freq Agit", P::circleFrequency),
        },
        agitationGroups234Rows()
    }));
}
} // namespace

// A function-local static is built on the first call, with C++ guaranteeing a single
// initialisation; every later call returns that same table.
const ParameterTable& vantrelMonoParameterTable()
{
    static const ParameterTable table = buildTable();
    return table;
}

const std::vector<int>& vantrelMonoTempoParameters()
{
    using namespace VantrelMonoParam;
    // Built once on the first call. Following Time and Circle Frequency are the two table rows
    // given syncS and syncHz.
    static const std::vector<int> list { interSpeed,      agitation1Speed, agitation2Speed, agitation3Speed,
                                         agitation4Speed, circleFrequency, followingTime };
    return list;
}
