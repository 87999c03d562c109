#pragma once

#include "engine/RecordLayout.h"

/**
    The layouts of Belvox's saved records, each field written down once: the engine swaps,
    checks, compares and clears the records from these (RecordLayout.h).
*/

/** BelvoxProgram, 17148 bytes; a chunk is compared on Low, High, Distribution Curve, Random,
    S&H Rate, Resonance, Type, Nr of Filters, Stereo, Gain and Mix. */
const RecordLayout& belvoxProgramLayout();

/** BelvoxPreset, 1004 bytes. */
const RecordLayout& belvoxPresetLayout();

/** The previous generation's program record (BelvoxOldProgram), 5916 bytes, and its preset,
    344 bytes. */
const RecordLayout& belvoxOldProgramLayout();
const RecordLayout& belvoxOldPresetLayout();
