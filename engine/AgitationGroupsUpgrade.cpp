#include "AgitationGroupsUpgrade.h"

void upgradeAgitationGroups(float (&amplitudes234)[3], float (&speeds234)[3], SyncControl* syncControls,
                            const AgitationGroupIndices& indices) noexcept
{
    for (int g = 0; g < 3; ++g)
    {
        amplitudes234[g] = 0.0f;
        speeds234[g] = 0.0f;
        initSyncControl(syncControls[indices.amplitudes234[g]]);
        initSyncControl(syncControls[indices.speeds234[g]]);
        syncControls[indices.speeds234[g]].able = true;
    }
    syncControls[indices.speed1].able = true;
}
