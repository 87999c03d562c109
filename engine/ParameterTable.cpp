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

namespace
{
/** A value the setter stores in the record or in the effect, as written (in the row's stored
    form, snapped to the tempo while the row follows it): no engine field or agitation list is
    involved. */
bool storedAsWritten(const ParameterRow& r) noexcept
{
    return r.home == ValueHome::record || r.home == ValueHome::effect;
}
} // namespace

ParameterTable::ParameterTable(std::vector<ParameterRow> list)
    : rows(std::move(list)), selectors(rows.size(), -1), signalPathOnly(rows.size(), false)
{
    // A coupling named on one member's row holds for all its members.
    for (int i = 0; i < size(); ++i)
    {
        const auto* c = rows[(size_t) i].coupling;
        if (c == nullptr)
            continue;
        assert(c->positionOf(i) >= 0);
        for (int k = 0; k < c->size(); ++k)
        {
            const int m = c->member(k);
            assert(m >= 0 && m < size());
            if (m < 0 || m >= size())
                continue;
            auto& member = rows[(size_t) m];
            // Members keep their values in the record or the effect, where a move can store them.
            assert(member.home == ValueHome::record || member.home == ValueHome::effect);
            assert(member.coupling == nullptr || member.coupling == c);
            member.coupling = c;
        }
    }

    // Rows written with a setter take slots in row order, which is the order a block applies them.
    for (auto& r : rows)
    {
        if (r.dspSetter.apply == nullptr)
            continue;
        assert(r.dspTarget < 0); // a setter row is numbered here
        assert(setterDspType == nullptr || setterDspType == r.dspSetter.dspType);
        setterDspType = r.dspSetter.dspType;
        r.dspTarget = (int) setters.size();
        setters.push_back(r.dspSetter);
    }

    for (int i = 0; i < size(); ++i)
    {
        const auto& r = rows[(size_t) i];
        if (r.home == ValueHome::agitationSelector && r.group >= 0 && r.group < size())
            selectors[(size_t) r.group] = i;
        dspSlots = std::max(dspSlots, r.dspTarget + 1);

        signalPathOnly[(size_t) i] = storedAsWritten(r) && (r.dspTarget >= 0 || r.coupling != nullptr);
    }
    assert(dspSlots <= kMaxDspSlots);
    // A table numbers its own slots or takes every slot from its rows, not both.
    assert(setters.empty() || (int) setters.size() == dspSlots);
    setters.resize((size_t) std::max(1, dspSlots));
}

bool ParameterTable::storesForSignalPathOnly(int index) const noexcept
{
    return index >= 0 && index < size() && signalPathOnly[(size_t) index];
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
