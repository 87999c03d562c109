/*
 * Builds Lumeria's parameter table and the coupling rule that ties the two channels' edges,
 * centre, width, mode and gain together. The table takes its defaults from factory row 0 and gives
 * every coupled row the same Coupling, and it is built once on first use. A coupled write runs a
 * Writes object over the 16 member values and sets a bit for each position it stores; a
 * thread-local flag set by ValueListScope turns off the Link repeat. lumeriaKeyboardValue turns a
 * MIDI note into frequency text and reads it back as a parameter value.
 */
#include "LumeriaParameters.h"

#include "LumeriaFactoryPresets.h"
#include "LumeriaRecords.h"
#include "LumeriaValues.h"
#include "dsp/LumeriaControls.h"

#include "engine/BandEdges.h"
#include "engine/CommonParameterRows.h"
#include "engine/MyNumeric.h"
#include "engine/ValueFamilies.h"

#include <cmath>
#include <cstring>

namespace
{
using Controls = LumeriaControls<2>;
using Channel = LumeriaChannelControls;
using S = DspSetters<Controls>;

/** The DSP setters of one channel's rows. */
struct ChannelSetters
{
    DspSetter gain, high, low, reject;
};

// One set of setters per channel index c, built at compile time: the left rows use 0 and the right
// rows use 1.
template <int c>
constexpr ChannelSetters channelSetters { S::to<&Controls::setOnChannel<&Channel::setGain, c>>,
                                          S::to<&Controls::setOnChannel<&Channel::setHigh, c>>,
                                          S::to<&Controls::setOnChannel<&Channel::setLow, c>>,
                                          S::to<&Controls::setOnChannel<&Channel::setReject, c>> };

ParameterTable buildTable()
{
    namespace P = LumeriaParam;
    namespace F = lumeriaFamilies;
    using namespace commonRows;
    using Program = LumeriaProgram;
    using Preset = LumeriaPreset;

    // Defaults: factory row 0 read at 44.1 kHz; Center and BandWidth from its edges.
    const auto f = LumeriaFactoryPresets::readRow(0, ValueContext {});
    // Both channels' Center and BandWidth defaults come from the left edges of row 0. They are
    // computed on the values FreqLmrStrToFloat returned, not on the Hz text.
    const float centre = (f.left.high + f.left.low) * 0.5f;
    const float width = f.left.high - f.left.low;

    const auto& both = lumeriaCoupling::coupling();
    const auto channelRows = [&](bool right)
    {
        const auto& c = right ? f.right : f.left;
        const auto& to = right ? channelSetters<1> : channelSetters<0>;
        const auto named = [right](const char* left, const char* rightName) { return right ? rightName : left; };
        // Each channel's own fields in both records.
        const auto side = [right](const RecordSlot& left, const RecordSlot& rightSlot) {
            return right ? rightSlot : left;
        };
        auto gainRow = row(named("L Gain", "R Gain")).def(c.gain).family(F::gain).isStat()
                           .inRecord(side({ offsetof(Program, lGain), offsetof(Preset, lGain) },
                                          { offsetof(Program, rGain), offsetof(Preset, rGain) }))
                           .dsp(to.gain).coupled(both);
        if (right) // the left Gain alone is not meta
            gainRow.isMeta();
        // The six rows must keep this order, because it matches both the LumeriaParam indices
        // lGain..lReject and the coupling's member positions gain = 0 through reject = 5. Center
        // and BandWidth have no DSP setter and are kept only in the program record.
        return Rows {
            gainRow,
            row(named("L High", "R High")).def(c.high).family(F::frequency).isStat().isMeta()
                .inRecord(side({ offsetof(Program, lHigh), offsetof(Preset, lHigh) },
                               { offsetof(Program, rHigh), offsetof(Preset, rHigh) }))
                .dsp(to.high).coupled(both),
            row(named("L Low", "R Low")).def(c.low).family(F::frequency).isStat().isMeta()
                .inRecord(side({ offsetof(Program, lLow), offsetof(Preset, lLow) },
                               { offsetof(Program, rLow), offsetof(Preset, rLow) }))
                .dsp(to.low).coupled(both),
            row(named("L Center", "R Center")).def(centre).family(F::frequency).isStat().isMeta()
                .inRecord(keptInProgram(right ? offsetof(Program, rCenter) : offsetof(Program, lCenter))).coupled(both),
            row(named("L BandWidth", "R BandWidth")).def(width).family(F::bandWidth).isStat().isMeta()
                .inRecord(keptInProgram(right ? offsetof(Program, rBandWidth) : offsetof(Program, lBandWidth)))
                .coupled(both),
            row(named("L Pass/Reject", "R Pass/Reject")).def(c.reject ? 1.0f : 0.0f).discreteSteps(2)
                .family(lumeriaFamilies::passReject)
                .inRecord(side({ offsetof(Program, lReject), offsetof(Preset, lReject) },
                               { offsetof(Program, rReject), offsetof(Preset, rReject) })
                              .asFlagByte().movingAs(ValueMotion::switched))
                .dsp(to.reject).coupled(both),
        };
    };

    // Row i becomes parameter i, so the groups must follow the LumeriaParam order: Mix at 3, the
    // left channel at 4..9, the right at 10..15, and Link through Flip at 16..19. The agitation
    // selectors likewise run from leftCenterAgit to rightGainAgit. Copy and Flip have no record
    // slot and no DSP setter.
    auto rows = joinRows({
        programControlRows(),
        { row("Mix").def(1.0f).family(families::perCent).isStat()
              .inRecord({ offsetof(Program, mix), offsetof(Preset, mix) }).dsp(S::to<&Controls::setMix>) },
        channelRows(false),
        channelRows(true),
        {
            row("Link").discreteSteps(2).family(lumeriaFamilies::link)
                .inRecord(RecordSlot { offsetof(Program, link), offsetof(Preset, link) }
                              .asFlagByte().movingAs(ValueMotion::switchedAtEnds))
                .coupled(both),
            row("Copy L->R").discreteSteps(2).family(lumeriaFamilies::copy).coupled(both),
            row("Copy R->L").discreteSteps(2).family(lumeriaFamilies::copy).coupled(both),
            row("Flip").discreteSteps(2).family(lumeriaFamilies::flip).coupled(both),
        },
        agitationGroup1Rows(),
        {
            agitationSelector("Left Center Agit", P::lCenter),
            agitationSelector("Left Band Agit", P::lBandWidth),
            agitationSelector("Right Center Agit", P::rCenter),
            agitationSelector("Right Band Agit", P::rBandWidth),
            agitationSelector("Mix Agit", P::mix),
            agitationSelector("Left Gain Agit", P::lGain),
            agitationSelector("Right Gain Agit", P::rGain),
        },
        agitationGroups234Rows(),
    });
    // The agitator's own controls and its switch are meta here.
    for (int i : { P::agitation1Ampl, P::agitation1Speed, P::agitation })
        rows[(size_t) i].isMeta();
    return ParameterTable(std::move(rows));
}
} // namespace

const ParameterTable& lumeriaParameterTable()
{
    // The function-local static is built on the first call only, and C++ makes that initialisation
    // happen once even when several threads call at the same time.
    static const ParameterTable table = buildTable();
    return table;
}

//==================================================================================================
// The coupling

namespace lumeriaCoupling
{
namespace
{
namespace P = LumeriaParam;

// Member positions.
constexpr int gain = 0, high = 1, low = 2, centre = 3, width = 4, reject = 5;
// Member positions are parameter index minus first (4): Link is 16 - 4 = 12, Copy L->R is 13, Copy
// R->L is 14 and Flip is 15.
constexpr int stride = P::channelStride;
constexpr int linkSwitch = P::link - first;
constexpr int copyLeftToRight = P::copyLeftToRight - first;
constexpr int copyRightToLeft = P::copyRightToLeft - first;
constexpr int flipSwitch = P::flip - first;

// Values of 0.5 and above become 1 and values below become 0, so 0.5 gives 1 and 0.49 gives 0.
float switchValue(float v) noexcept { return v >= 0.5f ? 1.0f : 0.0f; }

/** One write and the writes it causes, over the member values. */
struct Writes
{
    // values points at the 16 member values in member order. Bit k of set marks that position k
    // was stored, and 16 positions fit in 32 bits.
    float* values;
    uint32_t set = 0;
    /** Clear while a linked repeat runs: the repeat is not repeated back. */
    bool linkGuard = true;

    void store(int position, float v) noexcept
    {
        values[position] = v;
        set |= uint32_t { 1 } << position;
    }

    float get(int position) const noexcept { return values[position]; }

    void write(int position, float v)
    {
        // Positions 0..11 (2 * stride) are the two channels' members; 12..15 are the switches.
        if (position < 2 * stride)
            writeChannel(position, v);
        else if (position == linkSwitch)
            store(position, switchValue(v));
        else if (position == copyLeftToRight || position == copyRightToLeft)
        {
            store(position, switchValue(v));
            // A copy runs on every write of at least 0.5, even when the switch was already on.
            if (v >= 0.5f)
                copyChannel(position == copyLeftToRight ? 0 : stride, position == copyLeftToRight ? stride : 0);
        }
        else if (position == flipSwitch)
        {
            // Flip acts on a rising edge only. The stored value must have been off before this
            // write, which is why it is read before store replaces it.
            const bool wasOn = get(flipSwitch) >= 0.5f;
            store(position, switchValue(v));
            if (! wasOn && v > 0.5f)
                swapChannels();
        }
    }

    void writeChannel(int position, float v)
    {
        // c is the channel's base: 0 for left and 6 for right. Position 9, for example, gives c =
        // 6 and member 3, which is the right centre.
        const int c = position < stride ? 0 : stride;
        switch (position - c)
        {
            case high:
                // The new High is set against the channel's current Low, and then width and centre
                // are recomputed from the stored edges.
                store(c + high, bandEdges::highAtOrAbove(get(c + low), v));
                storeViews(c);
                break;
            case low:
                store(c + low, bandEdges::lowAtOrBelow(get(c + high), v));
                storeViews(c);
                break;
            case centre:
            case width:
            {
                // The written centre or width is stored first, so the edges are computed from it
                // together with the other, unchanged member. Neither value is recomputed
                // afterwards, which leaves the written one exactly as given.
                store(position, v);
                const auto e = bandEdges::fromCentreAndWidth(get(c + centre), get(c + width));
                store(c + high, e.high);
                store(c + low, e.low);
                break;
            }
            case reject: store(position, switchValue(v)); break;
            default: store(position, v); break;
        }

        // The partner (position ± 6) receives the value just stored, already clamped or switched,
        // rather than the raw v. The guard is cleared for that one call so the partner's write
        // does not bounce back, then set again. For example, with Link on, a write to position 1
        // (left High) is repeated on position 7 (right High) with get(1).
        if (get(linkSwitch) >= 0.5f && linkGuard)
        {
            linkGuard = false;
            const int partner = c == 0 ? position + stride : position - stride;
            writeChannel(partner, get(position));
            linkGuard = true;
        }
    }

    void storeViews(int c)
    {
        // Width and centre are both derived from the stored edges, never from each other.
        store(c + width, bandEdges::widthOf(get(c + low), get(c + high)));
        store(c + centre, bandEdges::centreOf(get(c + low), get(c + high)));
    }

    /** High twice: the second time the Low written between may have let it through. */
    void copyChannel(int from, int to)
    {
        write(to + high, get(from + high));
        write(to + low, get(from + low));
        write(to + high, get(from + high));
        write(to + reject, get(from + reject));
        write(to + gain, get(from + gain));
    }

    void swapChannels()
    {
        // The left values are saved before anything is written, because the left channel is
        // overwritten before the right channel takes the old values. Each side's edges are written
        // Low, High, Low or High, Low, High so the repeated edge can settle past the limit the
        // middle write may have moved.
        const float h = get(high), l = get(low), r = get(reject), g = get(gain);
        write(low, get(stride + low));
        write(high, get(stride + high));
        write(low, get(stride + low));
        write(reject, get(stride + reject));
        write(gain, get(stride + gain));
        write(stride + high, h);
        write(stride + low, l);
        write(stride + high, h);
        write(stride + reject, r);
        write(stride + gain, g);
    }
};
} // namespace

namespace
{
// The flag is thread_local, so one thread's value list never changes Link behaviour on another
// thread.
thread_local bool applyingValueList = false;
} // namespace

// The scope saves the flag's outer value so that nested scopes unwind correctly: an inner scope's
// destructor puts back true, and the outermost one puts back the original value.
ValueListScope::ValueListScope() noexcept : outer(applyingValueList)
{
    applyingValueList = true;
}

ValueListScope::~ValueListScope()
{
    applyingValueList = outer;
}

uint32_t write(int written, float value, float* values) noexcept
{
    // A write to a member outside 0..15 changes nothing and answers 0.
    if (written < 0 || written >= size)
        return 0;
    Writes w { values };
    // While a value list is being applied, the guard starts cleared, so no write is repeated
    // through Link.
    w.linkGuard = ! applyingValueList;
    w.write(written, value);
    // The written member's bit is always included, along with every position the write stored.
    return w.set | (uint32_t { 1 } << written);
}

const Coupling& coupling()
{
    namespace P = LumeriaParam;
    // This list must follow the member positions: lGain..lReject are 0..5, rGain..rReject are
    // 6..11, then Link, the two Copy switches and Flip are 12..15.
    static const Coupling c({ P::lGain, P::lHigh, P::lLow, P::lCenter, P::lBandWidth, P::lReject, P::rGain, P::rHigh,
                              P::rLow, P::rCenter, P::rBandWidth, P::rReject, P::link, P::copyLeftToRight,
                              P::copyRightToLeft, P::flip },
                            write);
    return c;
}
} // namespace lumeriaCoupling

//==================================================================================================

float lumeriaKeyboardValue(int index, int data, const ValueContext& context)
{
    using namespace LumeriaParam;
    // Only the edge and centre parameters treat data as a note number. BandWidth, gains and every
    // other index take data / 127, so 127 gives 1.0 and 64 gives about 0.504.
    switch (index)
    {
        case lHigh:
        case lLow:
        case lCenter:
        case rHigh:
        case rLow:
        case rCenter:
        {
            char text[kMaxValueText];
            // The note becomes Hz with 440 at note 69 and a doubling every 12 notes, so 81 gives
            // 880 and 57 gives 220. The Hz value is printed as text and read back through the same
            // parser a typed value uses.
            mySprintf(text, "%f", (float) (440.0 * std::pow(2.0, (data - 69) / 12.0)));
            return FreqLmrStrToFloat(text, nullptr, context);
        }
        default: return static_cast<float>(data) / 127.0f;
    }
}
