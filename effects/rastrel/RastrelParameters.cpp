/*
 * Builds the Rastrel parameter table once and maps MIDI notes to parameter values. The table joins
 * the shared program-control rows, then Mix, Gain and the 18 comb rows, the first agitation group,
 * 20 agitation selectors, and agitation groups 2 to 4, in that order. Each sound row ties together
 * a name, a default, a value family, its offsets in the program and preset records, and a setter
 * on RastrelCombSettings. Comb defaults come from factory row 0, so that row and the table stay in
 * step.
 */
#include "RastrelParameters.h"

#include "RastrelFactoryPresets.h"
#include "RastrelRecords.h"
#include "RastrelValues.h"
#include "dsp/RastrelCombSettings.h"

#include "engine/CommonParameterRows.h"
#include "engine/MyNumeric.h"
#include "engine/UnityGainValues.h"
#include "engine/ValueFamilies.h"

#include <cmath>

namespace
{
using Comb = RastrelCombSettings;
using S = DspSetters<Comb>;

/** Comb `comb`'s setter `set`, for its row. */
template <void (Comb::*set)(int, float) noexcept, int comb>
void setOnComb(Comb& settings, float v) noexcept
{
    (settings.*set)(comb, v);
}

// The comb index is a template argument, so each row gets its own setter that takes only the
// settings and the value. setOnComb forwards that value to the member setter, adding the fixed
// index.
template <int comb>
constexpr DspSetter combFrequency = S::to<&setOnComb<&Comb::setFrequency, comb>>;
template <int comb>
constexpr DspSetter combResonance = S::to<&setOnComb<&Comb::setResonance, comb>>;
template <int comb>
constexpr DspSetter combLowPass = S::to<&setOnComb<&Comb::setLowPass, comb>>;

ParameterTable buildTable()
{
    namespace P = RastrelParam;
    using namespace commonRows;
    using namespace rastrelFamilies;
    using Program = RastrelProgram;
    using Preset = RastrelPreset;
    // Each of these slots names a five-element array in both records, and the comb rows below
    // index it per comb.
    const RecordSlot frequency { offsetof(Program, frequency), offsetof(Preset, frequency) };
    const RecordSlot resonance { offsetof(Program, resonance), offsetof(Preset, resonance) };
    const RecordSlot lowPass { offsetof(Program, lowPass), offsetof(Preset, lowPass) };
    // Defaults of the sound parameters: factory row 0 read by each cell's family.
    const auto f = RastrelFactoryPresets::readRow(0);

    // Rows are joined in order, and their positions are the parameter indices, so this order must
    // follow RastrelParam: Mix is 3, Gain is 4, the combs are 5..22 and the selectors are 27..46.
    // Mix takes a default of 1 rather than a factory value, because the factory table has no mix
    // cell.
    return ParameterTable(joinRows({
        programControlRows(),
        {
            row("Mix").def(1.0f).family(families::perCent).inRecord({ offsetof(Program, mix), offsetof(Preset, mix) })
                .dsp(S::to<&Comb::setMix>),
            row("Gain    ").def(f.gain).family(families::unityGain).hostTextForZero("-INF")
                .inRecord({ offsetof(Program, gain), offsetof(Preset, gain) }).dsp(S::to<&Comb::setGain>),
            row("Master Frequency").def(f.masterFrequency).family(mf).isStat()
                .inRecord({ offsetof(Program, masterFrequency), offsetof(Preset, masterFrequency) })
                .dsp(S::to<&Comb::setMasterFrequency>),
            row("Frequency 1").def(f.frequency[0]).family(hz).isStat().inRecord(frequency[0]).dsp(combFrequency<0>),
            row("Frequency 2").def(f.frequency[1]).family(hz).isStat().inRecord(frequency[1]).dsp(combFrequency<1>),
            row("Frequency 3").def(f.frequency[2]).family(hz).isStat().inRecord(frequency[2]).dsp(combFrequency<2>),
            row("Frequency 4").def(f.frequency[3]).family(hz).isStat().inRecord(frequency[3]).dsp(combFrequency<3>),
            row("Frequency 5").def(f.frequency[4]).family(hz).isStat().inRecord(frequency[4]).dsp(combFrequency<4>),
            row("Master Resonance").def(f.masterResonance).family(mr).isStat()
                .inRecord({ offsetof(Program, masterResonance), offsetof(Preset, masterResonance) })
                .dsp(S::to<&Comb::setMasterResonance>),
            row("Resonance 1   ").def(f.resonance[0]).family(res).isStat().inRecord(resonance[0])
                .dsp(combResonance<0>),
            row("Resonance 2   ").def(f.resonance[1]).family(res).isStat().inRecord(resonance[1])
                .dsp(combResonance<1>),
            row("Resonance 3   ").def(f.resonance[2]).family(res).isStat().inRecord(resonance[2])
                .dsp(combResonance<2>),
            row("Resonance 4   ").def(f.resonance[3]).family(res).isStat().inRecord(resonance[3])
                .dsp(combResonance<3>),
            row("Resonance 5   ").def(f.resonance[4]).family(res).isStat().inRecord(resonance[4])
                .dsp(combResonance<4>),
            row("Master Low-pass").def(f.masterLowPass).family(mc).isStat()
                .inRecord({ offsetof(Program, masterLowPass), offsetof(Preset, masterLowPass) }).dsp(S::to<&Comb::setMasterLowPass>),
            row("Low-pass 1").def(f.lowPass[0]).family(filtre).isStat().inRecord(lowPass[0]).dsp(combLowPass<0>),
            row("Low-pass 2").def(f.lowPass[1]).family(filtre).isStat().inRecord(lowPass[1]).dsp(combLowPass<1>),
            row("Low-pass 3").def(f.lowPass[2]).family(filtre).isStat().inRecord(lowPass[2]).dsp(combLowPass<2>),
            row("Low-pass 4").def(f.lowPass[3]).family(filtre).isStat().inRecord(lowPass[3]).dsp(combLowPass<3>),
            row("Low-pass 5").def(f.lowPass[4]).family(filtre).isStat().inRecord(lowPass[4]).dsp(combLowPass<4>)
        },
        agitationGroup1Rows(),
        {
            agitationSelector("Master Freq Agit", P::masterFrequency),
            agitationSelector("Freq1 Agit", P::frequency1 + 0),
            agitationSelector("Freq2 Agit", P::frequency1 + 1),
            agitationSelector("Freq3 Agit", P::frequency1 + 2),
            agitationSelector("Freq4 Agit", P::frequency1 + 3),
            agitationSelector("Freq5 Agit", P::frequency1 + 4),
            agitationSelector("Master Res Agit", P::masterResonance),
            agitationSelector("Res1 Agit", P::resonance1 + 0),
            agitationSelector("Res2 Agit", P::resonance1 + 1),
            agitationSelector("Res3 Agit", P::resonance1 + 2),
            agitationSelector("Res4 Agit", P::resonance1 + 3),
            agitationSelector("Res5 Agit", P::resonance1 + 4),
            agitationSelector("Master LP Agit", P::masterLowPass),
            agitationSelector("LP1 Agit", P::lowPass1 + 0),
            agitationSelector("LP2 Agit", P::lowPass1 + 1),
            agitationSelector("LP3 Agit", P::lowPass1 + 2),
            agitationSelector("LP4 Agit", P::lowPass1 + 3),
            agitationSelector("LP5 Agit", P::lowPass1 + 4),
            agitationSelector("Mix Agit", P::mix),
            agitationSelector("Gain Agit", P::gain)
        },
        agitationGroups234Rows()
    }));
}
} // namespace

const ParameterTable& rastrelParameterTable()
{
    // Built on the first call only. The language guarantees that this static initialisation runs
    // once, even with concurrent first calls.
    static const ParameterTable table = buildTable();
    return table;
}

float rastrelKeyboardValue(int index, int note, int reference)
{
    // The note equal to the reference gives 0.5. One octave up gives 1.0, and two octaves up gives
    // 2.0, which is clipped to 1. One octave down gives 0.25.
    if (index == RastrelParam::masterFrequency)
        return Clip(0.0f, 1.0f, (float) (0.5 * std::pow(2.0, (double) (note - reference) / 12.0)));
    if (index == RastrelParam::frequency1)
    {
        char text[kMaxValueText];
        // Note 69 gives 440 Hz, and note 81 gives 880 Hz. The pitch is formatted as text and
        // parsed with the same family function the Frequency 1 row uses, so it is normalised
        // exactly like a typed value. Frequencies 2 to 5 fall through to the generic mapping
        // below.
        mySprintf(text, "%f", (float) (440.0 * std::pow(2.0, (double) (note - 69) / 12.0)));
        return HzVrekStrToFloat(text, nullptr);
    }
    // Note 127 gives 1.0, note 64 about 0.504, and note 0 gives 0.
    return (float) note / 127.0f;
}
