#pragma once

#include "engine/ProgramValues.h"

/**
    Where each of Tolvane's record-kept values lives in TolvaneProgram and TolvanePreset, and the
    value list: parameters 3..20, 50, 24, 44, 45, 46, 25, 47, 48, 49, 26, then the selectors 27..43
    (which switch rather than interpolate). SuperSlider, InterSpeed and LoadSpeed are kept in the
    program outside the list. Slots 14 and 15 hold random presets; Transpose and Transpose
    Difference are derived from Transpose 1 and 2.
*/
const ProgramValues& tolvaneProgramValues();
