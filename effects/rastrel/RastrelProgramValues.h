#pragma once

#include "engine/ProgramValues.h"

/**
    Where each of Rastrel's record-kept values lives in RastrelProgram and RastrelPreset, and the
    value list in the order a bulk update sets it: 5, 11, 17, 4, then per comb its frequency,
    resonance and low-pass, then 3, 24, 47..49, 25, 50..52, 26, the master selectors 27, 33, 39,
    per comb its three selectors, and 45, 46 (the selectors switch rather than glide).
    SuperSlider, InterSpeed and LoadSpeed are kept in the program outside the list. Slots 14 and
    15 hold random presets.
*/
const ProgramValues& rastrelProgramValues();
