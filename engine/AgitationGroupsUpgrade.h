#pragma once

#include "ParameterTable.h"
#include "ProgramValues.h"
#include "RecordLayout.h"
#include "StateFormat.h"

/** Parameter indices of an effect's agitation groups. */
struct AgitationGroupIndices
{
    int speed1 = -1;
    int amplitudes234[3] { -1, -1, -1 };
    int speeds234[3] { -1, -1, -1 };
};

/** The agitation groups of a parameter table, from the rows' homes (agitation amplitude or speed
    of group 0..3). */
AgitationGroupIndices agitationGroupIndicesOf(const ParameterTable& table) noexcept;

/**
    The step from state version 102 to 103, when agitation groups 2 to 4 came, over a program record
    (`layout`, host order) and each preset in it: the groups' amplitudes and speeds become 0 (where
    `values` keeps them), their sync records the initial ones, and the four group speeds become able
    to sync.
*/
void upgradeAgitationGroups(void* program, const RecordLayout& layout, const ProgramValues& values,
                            const AgitationGroupIndices& indices) noexcept;

/** upgradeAgitationGroups as the state format's step from version 102; `layout` and `values` must
    outlive the format. */
StateUpgrade agitationGroupsUpgrade(const RecordLayout& layout, const ProgramValues& values,
                                    const AgitationGroupIndices& indices);
