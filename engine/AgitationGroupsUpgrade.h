#pragma once

#include "SyncControl.h"

/** Parameter indices of an effect's agitation groups. */
struct AgitationGroupIndices
{
    int speed1 = 0;
    int amplitudes234[3] {};
    int speeds234[3] {};
};

/**
    The step from state version 102 to 103, when agitation groups 2 to 4 came: in a program or
    preset record their amplitudes and speeds become 0 and their sync records the initial ones,
    and the four group speeds become able to sync.
*/
void upgradeAgitationGroups(float (&amplitudes234)[3], float (&speeds234)[3], SyncControl* syncControls,
                            const AgitationGroupIndices& indices) noexcept;
