/*
 * Builds an effect's ProgramValues from its parameter table and the byte offsets of its program
 * and preset record fields. It first finds the common parameters by name or home. It then emits
 * one ProgramValue per parameter, pointing at its offsets in both records, in a fixed order: own
 * values, agitation, selectors, program controls, kept rows. Finally it copies the record offsets
 * and the common indices into the list.
 */
#include "CommonProgramValues.h"

#include "CommonParameterRows.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstring>
#include <iterator>

namespace
{
// Runs such as amplitudes234 hold one float per entry, so entry n lies n * 4 bytes past the
// field's start.
constexpr size_t kFloat = sizeof(float);
constexpr int kNumGroups234 = 3;

ProgramValue valueAt(int parameter, const RecordFieldPair& field, int entry = 0,
                     ValueMotion motion = ValueMotion::interpolated)
{
    // Example: entry 2 of a run at program offset 100 and preset offset 20 gives offsets 108 and
    // 28.
    const size_t at = (size_t) entry * kFloat;
    return programValue(parameter, field.program + at, field.preset + at, motion);
}

void appendAgitationValues(ProgramValues& list, const CommonProgramParameters& p, const CommonProgramFields& f)
{
    auto& v = list.values;
    const auto& a = f.agitation;
    // Groups 2..4 are taken as the three indices following agitation2Ampl and agitation2Speed,
    // matching the consecutive rows CommonParameterRows builds.
    v.push_back(valueAt(p.agitation1Ampl, a.amplitude1));
    for (int g = 0; g < kNumGroups234; ++g)
        v.push_back(valueAt(p.agitation2Ampl + g, a.amplitudes234, g));
    v.push_back(valueAt(p.agitation1Speed, a.speed1));
    for (int g = 0; g < kNumGroups234; ++g)
        v.push_back(valueAt(p.agitation2Speed + g, a.speeds234, g));
    v.push_back(valueAt(p.agitation, a.agitation));
}

/** SuperSlider, InterSpeed and LoadSpeed: kept in the program record, outside the value list. */
void appendProgramControlValues(ProgramValues& list, const CommonProgramParameters& p, const CommonProgramFields& f)
{
    auto& v = list.values;
    // SuperSlider and LoadSpeed have no preset field, hence ProgramValue::none for the preset
    // offset.
    v.push_back(programValue(p.superSlider, f.superSlider, ProgramValue::none, ValueMotion::kept));
    v.push_back(programValue(p.interSpeed, f.interSpeed.program, f.interSpeed.preset, ValueMotion::kept));
    auto loadSpeedValue = programValue(p.loadSpeed, f.loadSpeed, ProgramValue::none, ValueMotion::kept);
    // Marks LoadSpeed as stored in a single byte of the program record rather than a float.
    loadSpeedValue.flagByte = true;
    v.push_back(loadSpeedValue);
}

void setCommonProgramFacts(ProgramValues& list, const CommonProgramParameters& p, const CommonProgramFields& f)
{
    list.numPresets = f.numPresets;
    list.presetStateOffset = f.presetState;
    list.presetSyncOffset = f.presetSync;
    list.programSyncOffset = f.programSync;
    list.programPresetsOffset = f.programPresets;
    list.programSuperCellsOffset = f.programSuperCells;

    list.presetSelector = p.preset;
    list.superSlider = p.superSlider;
    list.interSpeed = p.interSpeed;
    list.loadSpeed = p.loadSpeed;
    list.programChangeTail = { p.interSpeed, p.loadSpeed, p.agitation };
    list.hostNotified = { p.loadSpeed };
}

bool sameNameIgnoringCase(const char* a, const char* b)
{
    // Stops at the end of either string; the names are equal only if both end together. So
    // "Loadspeed" matches "LoadSpeed", but "LoadSpeed2" does not.
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (std::tolower((unsigned char) *a) != std::tolower((unsigned char) *b))
            return false;
    return *a == *b;
}

/** The values of `parameters` from their rows' slots, in the order given. */
std::vector<ProgramValue> rowValues(const ParameterTable& table, const std::vector<int>& parameters)
{
    std::vector<ProgramValue> v;
    for (int i : parameters)
    {
        // Every listed parameter must have a record slot; only debug builds check this.
        assert(table[i].recordSlot.isSet());
        v.push_back(programValue(i, table[i].recordSlot));
    }
    return v;
}

/** The rows whose slot is set and `kept` or not, in program-record order. */
std::vector<int> rowsInRecordOrder(const ParameterTable& table, bool kept)
{
    std::vector<int> rows;
    for (int i = 0; i < table.size(); ++i)
    {
        const auto& slot = table[i].recordSlot;
        if (slot.isSet() && (slot.motion == ValueMotion::kept) == kept)
            rows.push_back(i);
    }
    // The stable sort keeps index order among rows with the same program offset. Example: row 3 at
    // offset 40 and row 5 at offset 12 give [5, 3].
    std::stable_sort(rows.begin(), rows.end(), [&table](int a, int b) {
        return table[a].recordSlot.program < table[b].recordSlot.program;
    });
    return rows;
}

std::vector<int> selectorRows(const ParameterTable& table)
{
    std::vector<int> rows;
    for (int i = 0; i < table.size(); ++i)
        if (table[i].home == ValueHome::agitationSelector)
            rows.push_back(i);
    return rows;
}

void append(std::vector<ProgramValue>& to, std::vector<ProgramValue>&& from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}
} // namespace

CommonProgramParameters commonProgramParametersOf(const ParameterTable& table)
{
    CommonProgramParameters p;
    // The names are tested before any home, so a row named LoadSpeed is never taken for an
    // agitation row. When two rows fit the same role, the later index wins; roles no row fits stay
    // -1.
    for (int i = 0; i < table.size(); ++i)
    {
        const auto& row = table[i];
        // Some effects spell a name in another case ("Loadspeed").
        const auto named = [&row](const char* name) { return sameNameIgnoringCase(row.name, name); };
        if (named(commonRows::presetName))
            p.preset = i;
        else if (named(commonRows::superSliderName))
            p.superSlider = i;
        else if (named(commonRows::loadSpeedName))
            p.loadSpeed = i;
        else if (row.home == ValueHome::interpolationSpeed)
            p.interSpeed = i;
        else if (row.home == ValueHome::agitationSwitch)
            p.agitation = i;
        else if (row.home == ValueHome::agitationAmplitude && row.group == 0)
            p.agitation1Ampl = i;
        else if (row.home == ValueHome::agitationAmplitude && row.group == 1)
            p.agitation2Ampl = i;
        else if (row.home == ValueHome::agitationSpeed && row.group == 0)
            p.agitation1Speed = i;
        else if (row.home == ValueHome::agitationSpeed && row.group == 1)
            p.agitation2Speed = i;
    }
    return p;
}

std::vector<ProgramValue> selectorValues(int first, int last, const RecordFieldPair& selectors, ValueMotion motion)
{
    std::vector<ProgramValue> v;
    // Example: first 10 and last 12 give entries 0, 1 and 2 of the run, at +0, +4 and +8 bytes.
    for (int i = first; i <= last; ++i)
        v.push_back(valueAt(i, selectors, i - first, motion));
    return v;
}

ProgramValues commonProgramValues(const ParameterTable& table, const CommonProgramFields& fields,
                                  std::vector<ProgramValue> own, std::vector<ProgramValue> selectors,
                                  std::vector<ProgramValue> kept)
{
    const auto p = commonProgramParametersOf(table);
    // The order of the calls below is the order of the value array.
    ProgramValues list;
    list.values = std::move(own);
    appendAgitationValues(list, p, fields);
    append(list.values, std::move(selectors));
    appendProgramControlValues(list, p, fields);
    append(list.values, std::move(kept));
    setCommonProgramFacts(list, p, fields);
    return list;
}

ProgramValues commonProgramValues(const ParameterTable& table, const CommonProgramFields& fields,
                                  const RowValueList& list)
{
    const auto ownRows = rowsInRecordOrder(table, false);
    // A given ownOrder may only reorder the non-kept rows that have slots; each of them must
    // appear exactly once.
    assert(list.ownOrder.empty()
           || std::is_permutation(list.ownOrder.begin(), list.ownOrder.end(), ownRows.begin(), ownRows.end()));

    const auto selectors = selectorRows(table);
    std::vector<ProgramValue> selectorValueList;
    // selectorOrder changes only the order of the list. Each selector still reads the record entry
    // of its position in index order, so selectors [20, 21, 22] ordered [22, 20, 21] read entries
    // 2, 0 and 1.
    for (int i : list.selectorOrder.empty() ? selectors : list.selectorOrder)
    {
        const auto at = std::find(selectors.begin(), selectors.end(), i);
        assert(at != selectors.end());
        selectorValueList.push_back(
            valueAt(i, list.selectors, (int) std::distance(selectors.begin(), at), list.selectorMotion));
    }

    // Kept rows always follow program-record order; RowValueList offers no way to reorder them.
    return commonProgramValues(table, fields, rowValues(table, list.ownOrder.empty() ? ownRows : list.ownOrder),
                               std::move(selectorValueList), rowValues(table, rowsInRecordOrder(table, true)));
}
