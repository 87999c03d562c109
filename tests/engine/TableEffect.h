#pragma once

#include "TableTestEffect.h"

#include <memory>
#include <utility>
#include <vector>

namespace zarqtest
{
/** DSP slots as a block takes them, (slot, value) in slot order; program stores as (index, value). */
using Slots = std::vector<std::pair<int, float>>;

/** The table test effect (one of at most eight rows, as many host parameters as the test effect
    has) with super-slider cells placed as effects place them, and program stores recorded rather
    than made. */
class TableEffect : public TableTestEffect
{
public:
    explicit TableEffect(const ParameterTable& table) : TableTestEffect(table)
    {
        // Super-slider cells spread evenly, as effects place them.
        for (int k = 0; k < 8; ++k)
            superSliderPositions[k] = (float) k / 7.0f;
    }

    void storeProgramValue(int index, float value) override { stored.emplace_back(index, value); }

    /** Gives the effect sync records: every row that can follow the tempo follows it from now on
        (its value snapped at once), at the engine's default tempo. */
    void followTheTempo()
    {
        const int n = getParameterTable()->size();
        syncControls = std::make_unique<SyncControl[]>((size_t) n);
        initSyncControl(nullptr);
        for (int i = 0; i < n; ++i)
            if ((*getParameterTable())[i].canSync())
            {
                enableSyncControl(i, nullptr, true);
                SetSyncMode(i, true);
            }
    }

    /** The DSP slots a block would take now. */
    Slots takeSlots()
    {
        Slots taken;
        applyChangedDspSlots([&taken](int slot, float v) { taken.emplace_back(slot, v); });
        return taken;
    }

    Slots stored;
    using MyEffect::agitationSpeeds;
    using MyEffect::interpolationStep;
};
} // namespace zarqtest
