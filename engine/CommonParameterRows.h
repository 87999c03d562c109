#pragma once

#include "ParameterTable.h"

#include <initializer_list>
#include <vector>

/**
    The rows every effect with programs has, alike in name, steps, family and home. An effect's
    table joins them with its own rows where its indices put them:

        joinRows({ programControlRows(), { sound rows }, agitationGroup1Rows(), { selectors },
                   agitationGroups234Rows() })
*/
namespace commonRows
{
using Rows = std::vector<ParameterRow>;

/** Names of the common rows whose role their home does not tell; the engine finds them by these. */
constexpr const char* presetName = "Preset";
constexpr const char* superSliderName = "SuperSlider";
constexpr const char* loadSpeedName = "LoadSpeed";

/** Parameters 0..2: the Preset selector (16 slots), SuperSlider, InterSpeed (1/15 by default). */
Rows programControlRows();
/** LoadSpeed, "Agitation 1 Ampl", "Agitation 1 Speed" and the "Agitation" switch. */
Rows agitationGroup1Rows();
/** "Agitation 2..4 Ampl", then "Agitation 2..4 Speed". */
Rows agitationGroups234Rows();

/** A selector filing parameter `target` into an agitation group. */
ParameterRow agitationSelector(const char* name, int target);

/** The parts one after another. */
Rows joinRows(std::initializer_list<Rows> parts);
} // namespace commonRows
