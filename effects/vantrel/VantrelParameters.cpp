#include "VantrelParameters.h"

#include "VantrelValues.h"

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

/** An agitation selector filing parameter `target` into a group. */
ParameterRow selector(const char* name, int target)
{
    return row(name).discreteSteps(8).family(families::agitationSelector).agitationSelector(target);
}

ParameterTable buildTable()
{
    namespace P = VantrelParam;
    namespace D = VantrelDsp;
    using families::agitationAmplitude;
    using families::agitationSpeed;

    // Defaults: factory row 0 read by each cell's family.
    return {
        row("Preset").discreteSteps(16).isMeta().family(families::presetNumber),
        row("SuperSlider").isMeta().inRecord(),
        row("InterSpeed").def(1.0f / 15.0f).family(families::interSpeed).syncS().interpolationSpeed(),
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
        row("Phase").def(0.5f).family(phase).isStat().inRecord().dsp(D::phase),
        row("LoadSpeed").discreteSteps(2).family(families::onFromHalf).inRecord(),
        row("Agitation 1 Ampl").family(agitationAmplitude).agitationAmplitude(0),
        row("Agitation 1 Speed").family(agitationSpeed).syncS().agitationSpeed(0),
        row("Agitation").discreteSteps(2).family(families::onWhenNotZero).agitationSwitch(),
        selector("Gain Agit", P::gain),
        selector("Mix Agit", P::mix),
        selector("Y pos Agit", P::yPos),
        selector("X pos Agit", P::xPos),
        selector("Amplitude Agit", P::amplitudeVariation),
        selector("Vantrel Agit", P::vantrelVariation),
        selector("Time Agit", P::followingTime),
        selector("Circle Amp Agit", P::circleAmplitude),
        selector("Circle Freq Agit", P::circleFrequency),
        selector("Separation Agit", P::separation),
        selector("Phase Agit", P::phase),
        row("Agitation 2 Ampl").family(agitationAmplitude).agitationAmplitude(1),
        row("Agitation 3 Ampl").family(agitationAmplitude).agitationAmplitude(2),
        row("Agitation 4 Ampl").family(agitationAmplitude).agitationAmplitude(3),
        row("Agitation 2 Speed").family(agitationSpeed).syncS().agitationSpeed(1),
        row("Agitation 3 Speed").family(agitationSpeed).syncS().agitationSpeed(2),
        row("Agitation 4 Speed").family(agitationSpeed).syncS().agitationSpeed(3),
    };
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
