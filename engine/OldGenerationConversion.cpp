#include "OldGenerationConversion.h"

#include <cstring>

void takeOldSyncControls(SyncControl* dest, const SyncControl* old, int numCarried, int numParameters) noexcept
{
    std::memcpy(dest, old, (size_t) numCarried * sizeof(SyncControl));
    for (int i = numCarried; i < numParameters; ++i)
        initSyncControl(dest[i]);
}

void takeOldSyncControlsClearingReserved(SyncControl* dest, const SyncControl* old, int numCarried, int numParameters,
                                         int total) noexcept
{
    takeOldSyncControls(dest, old, numCarried, numParameters);
    if (total > numParameters)
        std::memset(static_cast<void*>(dest + numParameters), 0, (size_t) (total - numParameters) * sizeof(SyncControl));
}

void clearAgitationValues(float& amplitude1, float& speed1, float& agitation, float (&amplitudes234)[3],
                          float (&speeds234)[3]) noexcept
{
    amplitude1 = 0.0f;
    speed1 = 0.0f;
    agitation = 0.0f;
    for (int g = 0; g < 3; ++g)
    {
        amplitudes234[g] = 0.0f;
        speeds234[g] = 0.0f;
    }
}
