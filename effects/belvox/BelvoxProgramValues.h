#pragma once

#include "engine/ProgramValues.h"

/**
    Where each of Belvox's record-kept values lives in BelvoxProgram and BelvoxPreset, and the
    value list: parameters 5, 6, 9, 10, 11, 13, 14, 12, 15, 3, 4, 17, 30, 31, 32, 18, 33, 34, 35,
    19, then the selectors 20..29 (which switch rather than glide). Low and High are stored before
    any setter of a list runs, so neither clamps the other to a stale value. SuperSlider,
    InterSpeed, LoadSpeed, Center and Width are kept in the program outside the list. Slots 14 and
    15 hold random presets; Center and Width are derived from Low and High.
*/
const ProgramValues& belvoxProgramValues();
