/*
 * Builds Stilmo's parameter table once, row by row in index order, and answers two lookups beside
 * it: which parameters may follow the tempo, and what value a MIDI key gives a parameter. Each row
 * ties a name and a default to its offsets in the program and preset records. Where the signal
 * path reads a row, the row also gets a setter that stores into an atomic of StilmoControls with
 * relaxed ordering. Begin, End, Center and Duration share one Coupling, so setting any of the four
 * is resolved through the band-edge rule. The table, the coupling and the tempo list are
 * function-local statics, built on their first call.
 */
#include "StilmoParameters.h"

#include "StilmoFactoryPresets.h"
#include "StilmoRecords.h"
#include "StilmoValues.h"
#include "dsp/StilmoControls.h"

#include "engine/BandEdges.h"
#include "engine/CommonParameterRows.h"
#include "engine/MyNumeric.h"
#include "engine/ValueFamilies.h"

namespace
{
/** Center and Duration are views of the loop zone: the program keeps what was set through them. */
const Coupling& zone()
{
    namespace P = StilmoParam;
    // Built on the first call, so the four rows that call zone() all refer to this one Coupling
    // object.
    static const Coupling coupling({ P::begin, P::end, P::center, P::duration }, bandEdges::couplingRule,
                                   { P::center, P::duration });
    return coupling;
}

/** A selector shown as a switch: on above 0.5, over the eight steps of every selector. */
ParameterRow selector(const char* name, int target)
{
    return commonRows::agitationSelector(name, target).family(families::onAboveHalf);
}

// A plain two-step row in the onFromHalf family with no setter of its own; of the three switches
// built with it, only Stilmo adds one.
ParameterRow switchRow(const char* name)
{
    return row(name).discreteSteps(2).family(families::onFromHalf);
}

using S = DspSetters<StilmoControls>;

/** A value the signal path takes from the controls at the top of a block. */
template <std::atomic<float> StilmoControls::*field>
void store(StilmoControls& controls, float v) noexcept
{
    (controls.*field).store(v, std::memory_order_relaxed);
}

/** The latest value wins: the signal path turns a fade under way back from its level. */
void storeHold(StilmoControls& controls, float v) noexcept
{
    // Stores true only for values strictly above 0.5, so a value of exactly 0.5 stores false.
    controls.hold.store(v > 0.5f, std::memory_order_relaxed);
}

// Each instantiation is a distinct constant setter that writes a row's value into that one atomic
// field and touches no other.
template <std::atomic<float> StilmoControls::*field>
constexpr DspSetter stored = S::to<&store<field>>;

ParameterTable buildTable()
{
    namespace P = StilmoParam;
    namespace F = stilmo::families;
    using namespace commonRows;
    using Program = StilmoProgram;
    using Preset = StilmoPreset;
    // The program keeps the sound values by name, a preset as one run without Center and Duration.
    const auto inSound = [](size_t inProgram, int k) {
        // The program side uses the named field's offset, the preset side a slot of the sound
        // array; for example Pitch, with k = 2, lands at byte 4 + 2 * 4 = 12 of the preset.
        return RecordSlot { inProgram, offsetof(Preset, sound) + (size_t) k * sizeof(float) };
    };
    // Defaults of the sound parameters: factory row 0 read by each cell's family.
    const auto f = StilmoFactoryPresets::readRow(0);

    auto group1 = agitationGroup1Rows();
    // Renames the first row of the group; the join places it directly after Random phases, where
    // the index list has loadSpeed.
    group1[0].name = "Loadspeed";

    // Rows are joined in index order, so moving or dropping one shifts every later StilmoParam
    // index; the selectors come in two blocks because agitation groups 2 to 4 sit between indices
    // 31 and 38.
    return ParameterTable(joinRows({
        programControlRows(),
        {
            row("Mix").def(1.0f).family(F::stereo).inRecord({ offsetof(Program, mix), offsetof(Preset, mix) })
                .dsp(stored<&StilmoControls::mix>),
            row("Gain").def(f.gain).family(F::gain).hostTextForZero("-INF")
                .inRecord({ offsetof(Program, gain), offsetof(Preset, gain) }).dsp(stored<&StilmoControls::gain>),
            row("Begin").def(f.begin).family(F::pointeur).isMeta().isStat()
                .inRecord(inSound(offsetof(Program, begin), 0)).dsp(stored<&StilmoControls::begin>).coupled(zone()),
            row("End").def(f.end).family(F::pointeur).isMeta().isStat().inRecord(inSound(offsetof(Program, end), 1))
                .dsp(stored<&StilmoControls::end>).coupled(zone()),
            row("Center").def(bandEdges::centreOf(f.begin, f.end)).family(F::pointeur).isStat()
                .inRecord(keptInProgram(offsetof(Program, center))).coupled(zone()),
            row("Duration").def(bandEdges::widthOf(f.begin, f.end)).family(F::pointeur).syncS().isStat()
                .inRecord(keptInProgram(offsetof(Program, duration))).noteValueTextWhileSynced().coupled(zone()),
            row("Pitch").def(f.pitch).family(F::pitch).isStat().inRecord(inSound(offsetof(Program, pitch), 2))
                .dsp(stored<&StilmoControls::pitch>),
            row("Pitch Offset").def(f.pitchOffset).family(F::pitchOffset).isStat()
                .inRecord(inSound(offsetof(Program, pitchOffset), 3)).dsp(stored<&StilmoControls::pitchOffset>),
            row("Random Pitch").def(f.randomPitch).family(F::randomPitch).isStat()
                .inRecord(inSound(offsetof(Program, randomPitch), 4)).dsp(stored<&StilmoControls::randomPitch>),
            row("Random Dur").def(f.randomDur).family(F::randomDur).isStat()
                .inRecord(inSound(offsetof(Program, randomDur), 5)).dsp(stored<&StilmoControls::randomDur>),
            row("Nr of loops").def(f.loops).family(F::loop).isStat().inRecord(inSound(offsetof(Program, loops), 6))
                .dsp(stored<&StilmoControls::loops>),
            row("Stereo").def(f.stereo).family(F::stereo).isStat().inRecord(inSound(offsetof(Program, stereo), 7))
                .dsp(stored<&StilmoControls::stereo>),
            switchRow("Stilmo").dsp(S::to<&storeHold>),
            switchRow("Reset phases"),
            switchRow("Random phases"),
        },
        group1,
        {
            selector("Begin Agit", P::begin),
            selector("End Agit", P::end),
            selector("Gain Agit", P::gain),
            selector("Mix Agit", P::mix),
            selector("Pitch Agit", P::pitch),
            selector("Offset Agit", P::pitchOffset),
            selector("Random P Agit", P::randomPitch),
            selector("Random D Agit", P::randomDur),
            selector("Loops Agit", P::loops),
            selector("Stereo Agit", P::stereo),
        },
        agitationGroups234Rows(),
        {
            selector("Center Agit", P::center),
            selector("Width Agit", P::duration),
        },
    }));
}
} // namespace

const ParameterTable& stilmoParameterTable()
{
    // Built on the first call; every later call returns the same table.
    static const ParameterTable table = buildTable();
    return table;
}

const std::vector<int>& stilmoTempoParameters()
{
    using namespace StilmoParam;
    static const std::vector<int> list { duration, interSpeed, agitation1Speed, agitation2Speed, agitation3Speed,
                                         agitation4Speed };
    return list;
}

float stilmoKeyboardValue(int index, int note, int reference)
{
    // For Pitch, the semitone distance goes through the same parser as typed pitch text; for
    // example, note 64 against reference 60 parses "4.000000".
    if (index == StilmoParam::pitch)
    {
        char text[kMaxValueText];
        mySprintf(text, "%f", (float) (note - reference));
        return stilmo::PitchStrToFloat(text, nullptr);
    }
    // Any other parameter maps notes 0 to 127 linearly onto 0 to 1; note 127 gives 1.0, and notes
    // outside that range are not clamped.
    return (float) note / 127.0f;
}
