/*
 * Builds Lumeria mono's parameter table, band coupling and tempo list, each as a function-local
 * static made on first call. The table joins the common program and agitation rows with the
 * effect's own rows. Their defaults come from factory row 0's left channel, and their setters
 * reach channel 0 of a one-channel control set. The coupling's rule reuses Lumeria's stereo rule
 * by placing the four mono band values where the left channel's sit.
 */
#include "LumeriaMonoParameters.h"

#include "LumeriaFactoryPresets.h"
#include "LumeriaMonoRecords.h"
#include "LumeriaParameters.h"
#include "LumeriaValues.h"
#include "dsp/LumeriaControls.h"

#include "engine/CommonParameterRows.h"
#include "engine/ValueFamilies.h"

#include <algorithm>

namespace
{
namespace P = LumeriaMonoParam;

// The band rule, the keyboard conversion and the families are Lumeria's left channel's.
static_assert((int) P::gain == (int) LumeriaParam::lGain && (int) P::high == (int) LumeriaParam::lHigh
                  && (int) P::low == (int) LumeriaParam::lLow && (int) P::center == (int) LumeriaParam::lCenter
                  && (int) P::bandWidth == (int) LumeriaParam::lBandWidth && (int) P::reject == (int) LumeriaParam::lReject,
              "one channel of Lumeria, at its left channel's indices");

using Controls = LumeriaControls<1>;
using Channel = LumeriaChannelControls;
using S = DspSetters<Controls>;

/** Setter `set` of the channel's controls. */
template <void (Channel::*set)(float) noexcept>
constexpr DspSetter onChannel = S::to<&Controls::setOnChannel<set, 0>>;

// Center and BandWidth have no DSP setter and are kept in the program only; they reach the sound
// through the coupling moving High and Low. For example, High 2000 and Low 1000 give a default
// Center of 1500 and a BandWidth of 1000.
ParameterTable buildTable()
{
    namespace F = lumeriaFamilies;
    using namespace commonRows;
    using Program = LumeriaMonoProgram;
    using Preset = LumeriaMonoPreset;

    // Defaults: factory row 0's left channel read at 44.1 kHz; Center and BandWidth from its edges.
    const auto f = LumeriaFactoryPresets::readRow(0, ValueContext {}).left;
    // Fetching the coupling here builds it before the table, so the High, Low, Center and
    // BandWidth rows can all refer to the one static instance.
    const auto& band = lumeriaMonoCoupling();

    // No parameter is marked for the host's statistics.
    return ParameterTable(joinRows({
        programControlRows(),
        {
            row("Mix").def(1.0f).family(families::perCent).inRecord({ offsetof(Program, mix), offsetof(Preset, mix) })
                .dsp(S::to<&Controls::setMix>),
            row("Gain").def(f.gain).family(F::gain).inRecord({ offsetof(Program, gain), offsetof(Preset, gain) })
                .dsp(onChannel<&Channel::setGain>),
            row("High").def(f.high).family(F::frequency).isMeta()
                .inRecord({ offsetof(Program, high), offsetof(Preset, high) }).dsp(onChannel<&Channel::setHigh>).coupled(band),
            row("Low").def(f.low).family(F::frequency).isMeta()
                .inRecord({ offsetof(Program, low), offsetof(Preset, low) }).dsp(onChannel<&Channel::setLow>).coupled(band),
            row("Center").def((f.high + f.low) * 0.5f).family(F::frequency).isMeta()
                .inRecord(keptInProgram(offsetof(Program, center))).coupled(band),
            row("BandWidth").def(f.high - f.low).family(F::bandWidth).isMeta()
                .inRecord(keptInProgram(offsetof(Program, bandWidth))).coupled(band),
            row("Pass/Reject").def(f.reject ? 1.0f : 0.0f).discreteSteps(2).family(F::passReject)
                .inRecord(RecordSlot { offsetof(Program, reject), offsetof(Preset, reject) }
                              .asFlagByte().movingAs(ValueMotion::switched))
                .dsp(onChannel<&Channel::setReject>),
        },
        agitationGroup1Rows(),
        {
            agitationSelector("Center Agit", P::center),
            agitationSelector("Band Agit", P::bandWidth),
            agitationSelector("Mix Agit", P::mix),
            agitationSelector("Gain Agit", P::gain),
        },
        agitationGroups234Rows(),
    }));
}

/** Lumeria's rule over its left channel, link off: the members 5..8 are its positions 1..4. */
uint32_t bandRule(int written, float value, float* values) noexcept
{
    // The mono members start one position in, after Lumeria's Link slot.
    constexpr int offset = LumeriaParam::lHigh - lumeriaCoupling::first; // 1
    constexpr int members = P::bandWidth - P::high + 1;                   // 4
    float all[lumeriaCoupling::size] = {}; // Link, Copy and Flip off
    // The four mono values land at positions 1..4 of the full array.
    std::copy(values, values + members, all + offset);
    // `written` is a member position 0..3, so writing Center (position 2) reaches Lumeria's rule
    // as position 3.
    const uint32_t set = lumeriaCoupling::write(written + offset, value, all);
    std::copy(all + offset, all + offset + members, values);
    // The rule's bitset of moved positions is shifted back by one and masked with (1 << 4) - 1 =
    // 0xF. Any bit outside the four mono members is dropped.
    return (set >> offset) & ((1u << members) - 1u);
}
} // namespace

const ParameterTable& lumeriaMonoParameterTable()
{
    // Built once; C++ makes the first-call initialisation of a function-local static thread-safe.
    static const ParameterTable table = buildTable();
    return table;
}

const Coupling& lumeriaMonoCoupling()
{
    // This member order fixes the order of bandRule's values array, which must match Lumeria's
    // positions 1..4.
    static const Coupling c({ P::high, P::low, P::center, P::bandWidth }, bandRule);
    return c;
}

const std::vector<int>& lumeriaMonoTempoParameters()
{
    static const std::vector<int> list { P::interSpeed, P::agitation1Speed, P::agitation2Speed, P::agitation3Speed,
                                         P::agitation4Speed };
    return list;
}
