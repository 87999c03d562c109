#pragma once

#include "BelvoxBankControls.h"

class SharedRandom;

/**
    Where each filter sounds: every placement target gets its own random position within +-width
    of the centre of the output layout, through the engine's surround gains. Any thread (the
    Stereo setter); the filter bank glides its placements toward these once per block.
*/
namespace BelvoxPlacements
{
/**
    Draws all 128 placements of the first target bank for a mono input (filter j uses placement j)
    or, for a stereo input, both banks with two independent positions per pair, their gains then
    divided by 1.414. The gains a layout of `outputs` does not use are 0.
*/
void draw(BelvoxBankControls& controls, float width, int outputs, bool stereoInput, SharedRandom& random);
} // namespace BelvoxPlacements
