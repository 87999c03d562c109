/*
 * Fills the shared placement targets with random surround gains. A mono input takes one draw per
 * filter. A stereo input takes two draws per filter, which CorrectAmplSurround adjusts together
 * before both are stored.
 */
#include "BelvoxPlacements.h"

#include "engine/MyRandom.h"
#include "engine/SurroundGains.h"

namespace
{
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
        GetAmplSurround(width, outputs, &first, random);
        if (! stereoInput)
        {
            store(controls.firstPlacement[k], first);
            // A mono input leaves the second bank's targets untouched.
            continue;
        }
        AmplSurround second;
        GetAmplSurround(width, outputs, &second, random);
        CorrectAmplSurround(&first, &second);
        store(controls.firstPlacement[k], first);
        store(controls.secondPlacement[k], second);
    }
}
