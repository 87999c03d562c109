#include "BelvoxParameters.h"

#include "BelvoxFactoryPresets.h"
#include "BelvoxValues.h"

#include "engine/BandEdges.h"
#include "engine/CommonParameterRows.h"
#include "engine/MyNumeric.h"
#include "engine/ValueFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace belvox;

namespace
{
//==================================================================================================
// Families whose text or reading is Belvox's own.

/** The Mix per cent and the Width are read as typed, unclamped: the text entry clips them. */
void mixText(float v, char* text, const ValueContext&)
{
    FloatToStereoStr(v, text);
}

std::optional<float> mixValue(const char* text, const ValueContext&)
{
    if (const auto n = leadingNumber(text))
        return *n / 100.0f;
    return std::nullopt;
}

void widthText(float v, char* text, const ValueContext&)
{
    mySprintf(text, "%5.3f", v);
}

std::optional<float> widthValue(const char* text, const ValueContext&)
{
    return leadingNumber(text);
}

void modeText(float v, char* text, const ValueContext&)
{
    FloatToModeStr(v, text);
}

/** A word other than the three reads as band-pass. */
std::optional<float> modeValue(const char* text, const ValueContext&)
{
    return ModeStrToFloat(text, nullptr);
}

/** The floor's own text, "-INF", reads as the floor. */
std::optional<float> gainValue(const char* text, const ValueContext&)
{
    if (text != nullptr && std::strncmp(text, "-INF", 4) == 0)
        return 0.0f;
    return readWithNumber(text, GainStrToFloat);
}

template <void (*Step)(char*, bool)>
void step(char* text, bool coarse, const ValueContext&)
{
    Step(text, coarse);
}

const ValueFamily mixFamily { mixText, mixValue, step<IncStereo>, step<DecStereo> };
const ValueFamily widthFamily { widthText, widthValue };
const ValueFamily modeFamily { modeText, modeValue, step<IncMode>, step<DecMode> };
const ValueFamily gainFamily { FreeFunctionFamily<FloatToGainStr, GainStrToFloat>::text, gainValue, step<IncGain>,
                               step<DecGain> };
const ValueFamily pointeur =
    FreeFunctionFamily<FloatToPointeurStr, PointeurStrToFloat, IncPointeur, DecPointeur>::family;
const ValueFamily pitchOffset =
    FreeFunctionFamily<FloatToPitchOffsetStr, PitchOffsetStrToFloat, IncPitchOffset, DecPitchOffset>::family;
const ValueFamily randomFamily = FreeFunctionFamily<FloatToRandomStr, RandomStrToFloat, IncRandom, DecRandom>::family;
const ValueFamily loop = FreeFunctionFamily<FloatToLoopStr, LoopStrToFloat, IncLoop, DecLoop>::family;
const ValueFamily res = FreeFunctionFamily<FloatToResStr, ResStrToFloat, IncRes, DecRes>::family;
const ValueFamily stereoFamily = FreeFunctionFamily<FloatToStereoStr, StereoStrToFloat, IncStereo, DecStereo>::family;

//==================================================================================================
// The band: Low and High, and their centre and width.

/** Center and Width are views of the band: the program keeps what was set through them. */
const Coupling& band()
{
    namespace P = BelvoxParam;
    static const Coupling coupling({ P::low, P::high, P::center, P::width }, bandEdges::couplingRule, { P::center, P::width });
    return coupling;
}

ParameterTable buildTable()
{
    namespace P = BelvoxParam;
    namespace D = BelvoxDsp;
    // Defaults: factory row 0, each cell read by its value function.
    const auto f = BelvoxFactoryPresets::readRow(0);
    using namespace commonRows;

    auto control = programControlRows();
    control[P::interSpeed].noteValueTextWhileSynced();

    return ParameterTable(joinRows({
        control,
        {
            row("Gain").def(f.gain).family(gainFamily).hostTextForZero("-INF").inRecord().dsp(D::gain),
            row("Mix").def(1.0f).family(mixFamily).inRecord().dsp(D::mix),
            row("Low").def(f.low).family(pointeur).isStat().isMeta().inRecord().dsp(D::low).coupled(band()),
            row("High").def(f.high).family(pointeur).isStat().isMeta().inRecord().dsp(D::high).coupled(band()),
            row("Center").def((f.low + f.high) * 0.5f).family(pointeur).isStat().inRecord().coupled(band()),
            row("Width").def(f.high - f.low).family(widthFamily).isStat().inRecord().coupled(band()),
            row("Distribution Curve").def(f.distribution).family(pitchOffset).isStat().inRecord().dsp(D::distribution),
            row("Random").def(f.random).family(randomFamily).isStat().inRecord().dsp(D::random),
            row("S&H Rate").def(f.sampleHoldRate).family(randomFamily).isStat().inRecord().dsp(D::sampleHoldRate),
            row("Nr of Filters").def(f.filterCount).family(loop).isStat().inRecord().dsp(D::filterCount),
            row("Resonance").def(f.resonance).family(res).isStat().inRecord().dsp(D::resonance),
            // Stored as one of three responses.
            row("Type").def(f.type).family(modeFamily).inRecord().storedAs(belvox::quantisedMode).dsp(D::type),
            row("Stereo").def(f.stereo).family(stereoFamily).isStat().inRecord().dsp(D::stereo)
        },
        agitationGroup1Rows(),
        {
            agitationSelector("Low Agit", P::low),
            agitationSelector("High Agit", P::high),
            agitationSelector("Gain Agit", P::gain),
            agitationSelector("Mix Agit", P::mix),
            agitationSelector("Filters Agit", P::filterCount),
            agitationSelector("Distribution Agit", P::distribution),
            agitationSelector("Random Agit", P::random),
            agitationSelector("S&H Agit", P::sampleHoldRate),
            agitationSelector("Resonance Agit", P::resonance),
            agitationSelector("Stereo Agit", P::stereo)
        },
        agitationGroups234Rows()
    }));
}
} // namespace

const ParameterTable& belvoxParameterTable()
{
    static const ParameterTable table = buildTable();
    return table;
}

float belvoxKeyboardValue(int index, int data)
{
    using namespace BelvoxParam;
    if (index != low && index != high && index != center)
        return static_cast<float>(data) / 127.0f;

    char text[kMaxValueText];
    mySprintf(text, "%f", (float) (440.0 * std::pow(2.0, (data - 69) / 12.0)));
    return PointeurStrToFloat(text, nullptr);
}
