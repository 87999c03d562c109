#pragma once

#include "LumeriaRows.h"

#include <memory>

/**
    The rows the band filter reads at `sampleRate`: CoefsLumeria's at 44.1 kHz (and at a rate that
    is not a finite positive number), else rows designed for the rate (taken within 8..768 kHz),
    in which every row sounds where the 44.1 kHz row sounds at 44.1 kHz (see LumeriaRows). A
    rate's rows are designed once and shared by everyone who holds them; the last holder frees
    them.

    Thread contract: never the audio thread. It may design a rate's rows (a few milliseconds,
    allocating) and takes a lock.
*/
std::shared_ptr<const LumeriaRows> lumeriaRowsAt(double sampleRate);
