#include "ParameterTable.h"

#include <algorithm>
#include <cassert>
#include <utility>

float syncMsFromValue(SyncUnit unit, float value) noexcept
{
    switch (unit)
    {
        case SyncUnit::ms: return value;
        case SyncUnit::hz: return 1000.0f / value;
        case SyncUnit::s:
        case SyncUnit::none: break;
    }
    return value * 1000.0f;
}

float syncValueFromMs(SyncUnit unit, float ms) noexcept
{
    switch (unit)
    {
        case SyncUnit::ms: return ms;
        case SyncUnit::hz: return 1000.0f / ms;
        case SyncUnit::s:
        case SyncUnit::none: break;
    }
    return ms / 1000.0f;
}

ParameterTable::ParameterTable(std::initializer_list<ParameterRow> list) : ParameterTable(std::vector<ParameterRow>(list))
{
}

ParameterTable::ParameterTable(std::vector<ParameterRow> list) : rows(std::move(list)), selectors(rows.size(), -1)
{
    for (int i = 0; i < size(); ++i)
    {
        const auto& r = rows[(size_t) i];
        if (r.home == ValueHome::agitationSelector && r.group >= 0 && r.group < size())
            selectors[(size_t) r.group] = i;
        dspSlots = std::max(dspSlots, r.dspTarget + 1);
    }
    assert(dspSlots <= kMaxDspSlots);
}

const ParameterRow& ParameterTable::operator[](int index) const noexcept
{
    if (index < 0 || index >= size())
        return outside;
    return rows[(size_t) index];
}

int ParameterTable::selectorOf(int index) const noexcept
{
    if (index < 0 || index >= size())
        return -1;
    return selectors[(size_t) index];
}
