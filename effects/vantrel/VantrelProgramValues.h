#pragma once

#include "engine/ProgramValues.h"

/**
    Where each of Vantrel's record-kept values lives in VantrelProgram and VantrelPreset, and the
    value list in the order a program's values are applied: parameters 5..13, 4, 3, 15, 29..31, 16,
    32..34, 17, then the selectors 18..28 (which switch rather than glide). SuperSlider,
    InterSpeed and LoadSpeed are kept in the program outside the list. Slots 14 and 15 hold random
    presets.
*/
const ProgramValues& vantrelProgramValues();
