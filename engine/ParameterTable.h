#pragma once

#include "Coupling.h"
#include "ProgramValues.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

/** What an instance knows that a value text may depend on: rate-dependent families (delay
    lines in ms) read the instance's own conversion rate and line length, never process-wide
    values. */
struct ValueContext
{
    float sampleRate = 44100.0f;
    int64_t lineLength = 131072;
};

/** How the values of one kind read as text, parse back and step. The value-function free functions
    (FloatToGainStr, IncPerCent, ...) stay; a family points to them. */
struct ValueFamily
{
    /** Normalised value (already clipped to 0..1) into a buffer of kMaxValueText characters. */
    void (*text)(float value, char* text, const ValueContext& context) = nullptr;
    /** Value of a typed text; no value when the text holds nothing the family reads, so the
        caller keeps the value it has. */
    std::optional<float> (*parse)(const char* text, const ValueContext& context) = nullptr;
    /** Steps the number in `text` (fine or coarse); null for a family without steps. */
    void (*stepUp)(char* text, bool coarse, const ValueContext& context) = nullptr;
    void (*stepDown)(char* text, bool coarse, const ValueContext& context) = nullptr;
};

/** The unit a tempo-synced value is shown in, which decides its conversion to ms. */
enum class SyncUnit
{
    none, ///< cannot follow the tempo
    ms,
    hz,
    s
};

/** A value shown in `unit` as the length of one period or note, in ms: ms as they stand, Hz as
    their period, seconds times 1000. */
float syncMsFromValue(SyncUnit unit, float value) noexcept;
/** The inverse of syncMsFromValue. */
float syncValueFromMs(SyncUnit unit, float ms) noexcept;

/** Where a parameter's value is kept. */
enum class ValueHome
{
    record,             ///< a value of the program record (and of the presets that carry it)
    interpolationSpeed, ///< a record value that also paces the preset interpolation
    agitationAmplitude, ///< engine: amplitude of agitation group `group`
    agitationSpeed,     ///< engine: speed of agitation group `group`
    agitationSwitch,    ///< engine: the agitation on/off switch
    agitationSelector,  ///< a selector filing parameter `group` into an agitation group
    effect              ///< only the effect knows (preset selector, super slider, derived values)
};

/** Where a row's value goes in the signal path: a setter of the effect's DSP object, applied on
    the audio thread at the top of a block to the value its DSP slot holds. Written with
    DspSetters<Dsp>::to, which keeps the DSP class it takes. */
struct DspSetter
{
    /** Applies `value` (normalised, as stored) to `dsp`, an object of the class `dspType` names.
        Runs on the audio thread: it may not allocate, lock or wait. */
    void (*apply)(void* dsp, float value) noexcept = nullptr;
    /** Names the DSP class `apply` takes (DspSetters<Dsp>::type). */
    const void* dspType = nullptr;
};

/** The DSP setters of one DSP class, for the rows: `.dsp(DspSetters<Path>::to<&Path::setMix>)`.
    `setter` is a member function of `Dsp` (or of a base) taking the value, or a function taking
    `Dsp&` and the value, for a target that does more than one call. */
template <class Dsp>
struct DspSetters
{
    static constexpr char typeTag = 0;
    /** Unique to `Dsp`. */
    static constexpr const void* type = &typeTag;

private:
    template <auto setter>
    static void apply(void* dsp, float value) noexcept
    {
        std::invoke(setter, *static_cast<Dsp*>(dsp), value);
    }

public:
    template <auto setter>
    static constexpr DspSetter to { &apply<setter>, type };
};

/** One parameter: every fact the host, the editor, presets, OSC and MIDI read about it. Rows are
    written with named calls, for instance
    `row("Delay 1").def(0.0f).family(delai).syncMs().isStat().inRecord()`. */
struct ParameterRow
{
    const char* name = "";
    float defaultValue = 0.0f;
    int numSteps = 1024;
    bool discrete = false;
    bool stat = false;
    bool meta = false;
    SyncUnit sync = SyncUnit::none;
    const ValueFamily* valueFamily = nullptr;
    ValueHome home = ValueHome::effect;
    /** Agitation group (0..3) of an agitation amplitude or speed; target parameter of a selector. */
    int group = -1;
    /** Slot the DSP reads at the top of each block; -1 when no DSP value follows it. A row with a
        slot stores what is written (in its stored form, after the tempo snap), so that the audio
        thread can take a host write of it without running the effect's setter: an effect that
        stores anything else for it, or does more than store it, gives it no slot. A row written
        with a DspSetter gets its slot from the table (in row order). */
    int dspTarget = -1;
    /** The DSP setter that takes the slot's value; null for a slot the effect applies itself. */
    DspSetter dspSetter;
    /** The value a write stores, of the value written (a choice of a few items kept as its
        step); null: the value as written. Pure and lock-free: the audio thread applies it to the
        host writes it takes. */
    float (*storedForm)(float) noexcept = nullptr;
    /** What a host shows for the value 0 instead of the family's text (a gain's floor as "-INF");
        the live text stays the family's. Null: the family's text. */
    const char* hostTextAtZero = nullptr;
    /** While the parameter follows the tempo, a value's text is the note value too, not only the
        live text. */
    bool syncedValueText = false;
    /** The parameters a write of this one moves with it (the coupling lists this row among its
        members); null for a parameter that moves only itself. */
    const Coupling* coupling = nullptr;
    /** Where the program record and the presets keep the value, for a row in the record whose
        place is not one every effect has (the agitation rows, InterSpeed, SuperSlider and
        LoadSpeed are placed by CommonProgramFields, the selectors as one run); unset: nowhere. */
    RecordSlot recordSlot;

    ParameterRow& def(float v) noexcept { defaultValue = v; return *this; }
    ParameterRow& steps(int n) noexcept { numSteps = n; return *this; }
    ParameterRow& discreteSteps(int n) noexcept { numSteps = n; discrete = true; return *this; }
    ParameterRow& isStat() noexcept { stat = true; return *this; }
    ParameterRow& isMeta() noexcept { meta = true; return *this; }
    ParameterRow& family(const ValueFamily& f) noexcept { valueFamily = &f; return *this; }
    ParameterRow& syncMs() noexcept { sync = SyncUnit::ms; return *this; }
    ParameterRow& syncHz() noexcept { sync = SyncUnit::hz; return *this; }
    ParameterRow& syncS() noexcept { sync = SyncUnit::s; return *this; }
    /** The value lives in the program record, where the fields every effect has put it
        (CommonProgramFields: SuperSlider, LoadSpeed); an effect's own rows say where with
        inRecord(slot). */
    ParameterRow& inRecord() noexcept { home = ValueHome::record; return *this; }
    /** The value lives in the program record (and the presets) where `slot` says. */
    ParameterRow& inRecord(const RecordSlot& slot) noexcept
    {
        home = ValueHome::record;
        recordSlot = slot;
        return *this;
    }
    ParameterRow& interpolationSpeed() noexcept { home = ValueHome::interpolationSpeed; return *this; }
    ParameterRow& agitationAmplitude(int g) noexcept { home = ValueHome::agitationAmplitude; group = g; return *this; }
    ParameterRow& agitationSpeed(int g) noexcept { home = ValueHome::agitationSpeed; group = g; return *this; }
    ParameterRow& agitationSwitch() noexcept { home = ValueHome::agitationSwitch; return *this; }
    ParameterRow& agitationSelector(int target) noexcept { home = ValueHome::agitationSelector; group = target; return *this; }
    /** Slot `slot`, which the effect's applyDspSlots hands to its DSP. */
    ParameterRow& dsp(int slot) noexcept { dspTarget = slot; return *this; }
    /** A slot the table numbers, applied by `setter` (a table gives setters to all its DSP rows
        or to none). */
    ParameterRow& dsp(DspSetter setter) noexcept { dspSetter = setter; return *this; }
    ParameterRow& storedAs(float (*form)(float) noexcept) noexcept { storedForm = form; return *this; }
    ParameterRow& hostTextForZero(const char* text) noexcept { hostTextAtZero = text; return *this; }
    ParameterRow& noteValueTextWhileSynced() noexcept { syncedValueText = true; return *this; }
    /** `c` must outlive the table; the table files every member of `c` under it. */
    ParameterRow& coupled(const Coupling& c) noexcept { coupling = &c; return *this; }

    bool canSync() const noexcept { return sync != SyncUnit::none; }
    /** What a write of `v` (0..1, after the tempo snap) stores. */
    float storedValue(float v) const noexcept { return storedForm != nullptr ? storedForm(v) : v; }
    /** Kept in the program record, so a write stores into the current program. */
    bool isInRecord() const noexcept { return home != ValueHome::effect; }
};

inline ParameterRow row(const char* name)
{
    ParameterRow r;
    r.name = name;
    return r;
}

/** An effect's parameters in index order, as the host, presets, OSC and MIDI number them. */
class ParameterTable
{
public:
    /** At most 64 DSP slots (one bit each in the engine's change mask). */
    static constexpr int kMaxDspSlots = 64;

    ParameterTable(std::initializer_list<ParameterRow> rows);
    explicit ParameterTable(std::vector<ParameterRow> rows);

    int size() const noexcept { return (int) rows.size(); }
    /** Row `index`; outside the table a row without a name, default 0, 1024 continuous steps and
        no family. */
    const ParameterRow& operator[](int index) const noexcept;
    /** The agitation selector that files parameter `index` into a group; -1 when none does. */
    int selectorOf(int index) const noexcept;
    /** One more than the highest DSP slot of any row. */
    int numDspSlots() const noexcept { return dspSlots; }
    /** The setter of DSP slot `slot`, for a table whose rows give setters; null `apply` else. */
    const DspSetter& dspSetterOf(int slot) const noexcept { return setters[(size_t) slot]; }
    /** The DSP class all the rows' setters take (DspSetters<Dsp>::type); null when none gives one. */
    const void* dspType() const noexcept { return setterDspType; }
    /** Whether a write of parameter `index` only stores values for the signal path: its own value
        (in its stored form, snapped to the tempo while it follows the tempo) into its DSP slot, or,
        for a coupled parameter, the values its coupling moves, with no engine field or agitation
        list involved. Such a write may be taken by the audio thread; what else it does (program
        record, sync record, agitation ramps, the host's copies of moved parameters) follows when
        its setter runs. */
    bool storesForSignalPathOnly(int index) const noexcept;

private:
    std::vector<ParameterRow> rows;
    std::vector<int> selectors;
    std::vector<bool> signalPathOnly;
    /** One per DSP slot. */
    std::vector<DspSetter> setters;
    const void* setterDspType = nullptr;
    ParameterRow outside;
    int dspSlots = 0;
};
