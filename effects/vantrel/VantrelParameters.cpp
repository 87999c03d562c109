#include "VantrelParameters.h"

#include "VantrelValues.h"

#include "engine/CommonParameterRows.h"
#include "engine/ValueFamilies.h"

namespace
{
const ValueFamily pos = FreeFunctionFamily<FloatToPosVantrelStr, PosVantrelStrToFloat, IncPosVantrel, DecPosVantrel>::family;
const ValueFamily phase =
    FreeFunctionFamily<FloatToPhaseVantrelStr, PhaseVantrelStrToFloat, IncPhaseVantrel, DecPhaseVantrel>::family;
const ValueFamily var = FreeFunctionFamily<FloatToVarVantrelStr, VarVantrelStrToFloat, IncVarVantrel, DecVarVantrel>::family;
const ValueFamily hz = FreeFunctionFamily<FloatToHzVantrelStr, HzVantrelStrToFloat, IncHzVantrel, DecHzVantrel>::family;
const ValueFamily speed =
    FreeFunctionFamily<FloatToSpeedVantrelStr, SpeedVantrelStrToFloat, IncSpeedVantrel, DecSpeedVantrel>::family;
const ValueFamily gain = CheckedReaderFamily<FloatToGainVantrelStr, gainVantrelFromText, IncGainVantrel, DecGainVantrel>::family;

/** A factory-row cell read by its family's parser. */
float cell(float (*read)(char*, float*), const char* text)
{
    char copy[16] = {};
    for (int k = 0; k < 15 && text[k] != '\0'; ++k)
        copy[k] = text[k];
    return read(copy, nullptr);
}

ParameterTable buildTable()
{
    namespace P = VantrelParam;
    namespace D = VantrelDsp;
    using namespace commonRows;

    // Defaults: factory row 0 read by each cell's family.
    return ParameterTable(joinRows({
        programControlRows(),
        {
            row("Mix").def(1.0f).family(var).inRecord().dsp(D::mix),
            row("Gain").def(cell(GainVantrelStrToFloat, "   0")).family(gain).inRecord().dsp(D::gain),
            row("Amplitude Variation").def(cell(VarVantrelStrToFloat, "  10")).family(var).isStat().inRecord()
                .dsp(D::amplitudeVariation),
            row("Vantrel Variation").def(cell(VarVantrelStrToFloat, "  50")).family(var).isStat().inRecord()
                .dsp(D::vantrelVariation),
            row("Following Time").def(cell(SpeedVantrelStrToFloat, "   1")).family(speed).syncS().isStat().inRecord()
                .dsp(D::followingTime),
            row("Circle Amplitude").def(cell(VarVantrelStrToFloat, "   0")).family(var).isStat().inRecord()
                .dsp(D::circleAmplitude),
            row("Circle Frequency").def(cell(HzVantrelStrToFloat, "   1")).family(hz).syncHz().isStat().inRecord()
                .dsp(D::circleFrequency),
            row("X pos").def(cell(PosVantrelStrToFloat, "   0")).family(pos).isStat().inRecord().dsp(D::xPos),
            row("Y pos").def(cell(PosVantrelStrToFloat, "   0")).family(pos).isStat().inRecord().dsp(D::yPos),
            row("Separation").def(0.5f).family(pos).isStat().inRecord().dsp(D::separation),
            row("Phase").def(0.5f).family(phase).isStat().inRecord().dsp(D::phase)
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
    static const ParameterTable table = buildTable();
    return table;
}

bool isVantrelAgitatorParam(int index)
{
    return index == VantrelParam::agitation1Ampl || index == VantrelParam::agitation1Speed;
}

const std::vector<int>& vantrelTempoParameters()
{
    using namespace VantrelParam;
    static const std::vector<int> list { interSpeed,      agitation1Speed, agitation2Speed, agitation3Speed,
                                         agitation4Speed, circleFrequency, followingTime };
    return list;
}
