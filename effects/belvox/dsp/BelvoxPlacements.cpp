#include "BelvoxPlacements.h"

#include "engine/MyRandom.h"
#include "engine/SurroundGains.h"

namespace
{
/** A position within +-width: u = 1 - 2r lies in (-1, 1]. */
float positionWithin(float width, SharedRandom& random)
{
    return width * (1.0f - 2.0f * random.next());
}

void store(std::atomic<float> (&target)[BelvoxBankControls::numGains], const AmplSurround& a)
{
    for (int g = 0; g < BelvoxBankControls::numGains; ++g)
        target[g].store(a.gains[g], std::memory_order_relaxed);
}
} // namespace

void BelvoxPlacements::draw(BelvoxBankControls& controls, float width, int outputs, bool stereoInput,
                            SharedRandom& random)
{
    for (int k = 0; k < BelvoxBankControls::numFilters; ++k)
    {
        AmplSurround first;
        GetAmplSurroundAt(positionWithin(width, random), outputs, &first);
        if (! stereoInput)
        {
            store(controls.firstPlacement[k], first);
            continue;
        }
        AmplSurround second;
        GetAmplSurroundAt(positionWithin(width, random), outputs, &second);
        CorrectAmplSurround(&first, &second);
        store(controls.firstPlacement[k], first);
        store(controls.secondPlacement[k], second);
    }
}
