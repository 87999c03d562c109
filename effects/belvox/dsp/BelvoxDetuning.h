#pragma once

#include "BelvoxBankControls.h"

/**
    The sample-and-hold detuning: at every step each held factor is redrawn with the hold
    probability, and the coefficients become the base coefficients times their factors, limited to
    1.8. The agitator thread asks for a step every 30 ms; the audio thread runs it at the top of its
    next block (both on the audio thread when rendering offline).
*/
class MyRandom;

namespace BelvoxDetuning
{
/**
    One step for `filtersPerChannel` filters per channel: with a stereo input N factors, one per
    pair; with a mono input 2N, one per filter. `uniform` draws in [0, 1). With a detune amount of
    0 the coefficients are the base coefficients and the factors are kept for later.
*/
void step(BelvoxBankControls& controls, int filtersPerChannel, bool stereoInput, float (*uniform)());
/** The same step drawing from `random`. */
void step(BelvoxBankControls& controls, int filtersPerChannel, bool stereoInput, MyRandom& random);

/** The coefficients from the base coefficients and the factors as they are, with no redraw:
    after a respread that must sound before the next step. */
void applyHeldFactors(BelvoxBankControls& controls, int filtersPerChannel, bool stereoInput);
} // namespace BelvoxDetuning
