/*
 * Builds the one table of Vantrel's 35 parameters, and the list of those that can follow the host
 * tempo. buildTable joins the common control rows, the Mix, Gain and nine sound rows, the
 * agitation groups and the eleven agitation selectors. The order of the join is the parameter
 * index order, so a row can only move if VantrelParam moves with it. Each row gives its default,
 * value family, offsets in the program and preset records, and the DSP setter it drives. Both
 * accessors build their object on the first call and return that same object afterwards.
 */
#include "VantrelParameters.h"

#include "VantrelRecords.h"
#include "VantrelValues.h"
#include "dsp/VantrelSignalPath.h"

#include "engine/CommonParameterRows.h"

namespace
{
using namespace vantrelFamilies;

ParameterTable buildTable()
{
    namespace P = VantrelParam;
    using Path = VantrelSignalPath;
    using S = DspSetters<Path>;
    using Program = VantrelProgram;
    using Preset = VantrelPreset;
    // Offsets of the sound arrays in both records; indexing it below places each of the nine sound
    // rows in those arrays.
    const RecordSlot sound { offsetof(Program, sound), offsetof(Preset, sound) };
    using namespace commonRows;

    // Defaults: factory row 0 read by each cell's family.
    auto control = programControlRows();
    // Indexed by parameter number, so the control rows must start at index 0 and run in index
    // order.
    control[P::interSpeed].noteValueTextWhileSynced();

    // The default texts match factory row 0: for example, "  10" for Amplitude Variation is row
    // 0's cell 2. Mix at 1.0 and Separation and Phase at 0.5 match what InitPreset and readRow
    // set.
    return ParameterTable(joinRows({
        control,
        {
            row("Mix").def(1.0f).family(var).inRecord({ offsetof(Program, mix), offsetof(Preset, mix) })
                .dsp(S::to<&Path::setMix>),
            row("Gain").def(valueOfText(GainVantrelStrToFloat, "   0")).family(gain).hostTextForZero("-INF")
                .inRecord({ offsetof(Program, gain), offsetof(Preset, gain) }).dsp(S::to<&Path::setGain>),
            row("Amplitude Variation").def(valueOfText(VarVantrelStrToFloat, "  10")).family(var).isStat()
                .inRecord(sound[0]).dsp(S::to<&Path::setAmplitudeVariation>),
            row("Vantrel Variation").def(valueOfText(VarVantrelStrToFloat, "  50")).family(var).isStat()
                .inRecord(sound[1]).dsp(S::to<&Path::setVantrelVariation>),
            row("Following Time").def(valueOfText(SpeedVantrelStrToFloat, "   1")).family(speed).syncS().isStat()
                .inRecord(sound[2]).dsp(S::to<&Path::setFollowingTime>),
            row("Circle Amplitude").def(valueOfText(VarVantrelStrToFloat, "   0")).family(var).isStat()
                .inRecord(sound[3]).dsp(S::to<&Path::setCircleAmplitude>),
            row("Circle Frequency").def(valueOfText(HzVantrelStrToFloat, "   1")).family(hz).syncHz().isStat()
                .inRecord(sound[4]).dsp(S::to<&Path::setCircleFrequency>),
            row("X pos").def(valueOfText(PosVantrelStrToFloat, "   0")).family(pos).isStat().inRecord(sound[5])
                .dsp(S::to<&Path::setXPos>),
            row("Y pos").def(valueOfText(PosVantrelStrToFloat, "   0")).family(pos).isStat().inRecord(sound[6])
                .dsp(S::to<&Path::setYPos>),
            row("Separation").def(0.5f).family(pos).isStat().inRecord(sound[7]).dsp(S::to<&Path::setSeparation>),
            row("Phase").def(0.5f).family(phase).isStat().inRecord(sound[8]).dsp(S::to<&Path::setPhase>)
        },
        agitationGroup1Rows(),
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
            agitationSelector("Separation Agit", P::separation),
            agitationSelector("Phase Agit", P::phase)
        },
        agitationGroups234Rows()
    }));
}
} // namespace

const ParameterTable& vantrelParameterTable()
{
    // A function-local static, so it is built once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static const ParameterTable table = buildTable();
    return table;
}

const std::vector<int>& vantrelTempoParameters()
{
    using namespace VantrelParam;
    // Order matters: a program change re-syncs in this order. InitPreset and the VantrelProgram
    // constructor mark each of these able.
    static const std::vector<int> list { interSpeed,      agitation1Speed, agitation2Speed, agitation3Speed,
                                         agitation4Speed, circleFrequency, followingTime };
    return list;
}
