/*
 * Builds the Belvox parameter table once and maps MIDI data to parameter values. Each row gives a
 * parameter its default, value family, offsets in the program and preset records, and the bank
 * setter that receives it. Low, High, Center and Width share one Coupling built from bandEdges'
 * rule, with Center and Width as the views it keeps. Defaults come from factory row 0.
 * belvoxKeyboardValue turns a note number into a band position by formatting its frequency as text
 * and reading that back the way typed text is read.
 */
#include "BelvoxParameters.h"

#include "BelvoxFactoryPresets.h"
#include "BelvoxRecords.h"
#include "BelvoxValues.h"
#include "dsp/BelvoxBankSettings.h"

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
// The band: Low and High, and their centre and width.

/** Center and Width are views of the band: the program keeps what was set through them. */
const Coupling& band()
{
    namespace P = BelvoxParam;
    // A function-local static, so all four band rows refer to the same Coupling object.
    static const Coupling coupling({ P::low, P::high, P::center, P::width }, bandEdges::couplingRule, { P::center, P::width });
    return coupling;
}

ParameterTable buildTable()
{
    namespace P = BelvoxParam;
    using Bank = BelvoxBankSettings;
    using S = DspSetters<Bank>;
    namespace F = belvoxFamilies;
    // Defaults: factory row 0, each cell read by its value function.
    const auto f = BelvoxFactoryPresets::readRow(0);
    using namespace commonRows;
    using Program = BelvoxProgram;
    using Preset = BelvoxPreset;

    // The shared control rows supply the indices before Gain; InterSpeed's row is told to show the
    // note value as text while synced.
    auto control = programControlRows();
    control[P::interSpeed].noteValueTextWhileSynced();

    // Rows must follow BelvoxParam order, since the table is indexed by it. Mix defaults to 1
    // because the factory rows have no Mix cell. Center and Width live only in the program, since
    // BelvoxPreset has no such fields. The ten selectors fill indices 20..29, each named for the
    // parameter it agitates.
    return ParameterTable(joinRows({
        control,
        {
            row("Gain").def(f.gain).family(F::gain).hostTextForZero("-INF")
                .inRecord({ offsetof(Program, gain), offsetof(Preset, gain) }).dsp(S::to<&Bank::setGain>),
            row("Mix").def(1.0f).family(F::mix).inRecord({ offsetof(Program, mix), offsetof(Preset, mix) }).dsp(S::to<&Bank::setMix>),
            row("Low").def(f.low).family(F::pointeur).isStat().isMeta()
                .inRecord({ offsetof(Program, low), offsetof(Preset, low) }).dsp(S::to<&Bank::setLow>).coupled(band()),
            row("High").def(f.high).family(F::pointeur).isStat().isMeta()
                .inRecord({ offsetof(Program, high), offsetof(Preset, high) }).dsp(S::to<&Bank::setHigh>).coupled(band()),
            row("Center").def((f.low + f.high) * 0.5f).family(F::pointeur).isStat()
                .inRecord(keptInProgram(offsetof(Program, center))).coupled(band()),
            row("Width").def(f.high - f.low).family(F::width).isStat().inRecord(keptInProgram(offsetof(Program, width)))
                .coupled(band()),
            row("Distribution Curve").def(f.distribution).family(F::pitchOffset).isStat()
                .inRecord({ offsetof(Program, distribution), offsetof(Preset, distribution) }).dsp(S::to<&Bank::setDistribution>),
            row("Random").def(f.random).family(F::random).isStat()
                .inRecord({ offsetof(Program, random), offsetof(Preset, random) }).dsp(S::to<&Bank::setRandom>),
            row("S&H Rate").def(f.sampleHoldRate).family(F::random).isStat()
                .inRecord({ offsetof(Program, sampleHoldRate), offsetof(Preset, sampleHoldRate) })
                .dsp(S::to<&Bank::setSampleHoldRate>),
            row("Nr of Filters").def(f.filterCount).family(F::loop).isStat()
                .inRecord({ offsetof(Program, filterCount), offsetof(Preset, filterCount) }).dsp(S::to<&Bank::setFilterCount>),
            row("Resonance").def(f.resonance).family(F::res).isStat()
                .inRecord({ offsetof(Program, resonance), offsetof(Preset, resonance) }).dsp(S::to<&Bank::setResonance>),
            // Stored as one of three responses.
            row("Type").def(f.type).family(F::mode).inRecord({ offsetof(Program, type), offsetof(Preset, type) })
                .storedAs(belvox::quantisedMode).dsp(S::to<&Bank::setType>),
            row("Stereo").def(f.stereo).family(F::stereo).isStat()
                .inRecord({ offsetof(Program, stereo), offsetof(Preset, stereo) }).dsp(S::to<&Bank::setStereo>)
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
    // Built on the first call only; C++ makes that initialisation happen once even with concurrent
    // callers.
    static const ParameterTable table = buildTable();
    return table;
}

float belvoxKeyboardValue(int index, int data)
{
    using namespace BelvoxParam;
    // Parameters other than the band edges and Center map linearly: data 64 gives 64 / 127, about
    // 0.504.
    if (index != low && index != high && index != center)
        return static_cast<float>(data) / 127.0f;

    char text[kMaxValueText];
    // Equal temperament around A4: data 69 gives 440 Hz, 81 gives 880 Hz and 57 gives 220 Hz.
    mySprintf(text, "%f", (float) (440.0 * std::pow(2.0, (data - 69) / 12.0)));
    // Reading the frequency text back with Low's value function gives the same value as typing
    // that frequency.
    return PointeurStrToFloat(text, nullptr);
}
