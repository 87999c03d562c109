#pragma once

#include "engine/RecordLayout.h"

/**
    The layouts of Rastrel's saved records, each field written down once: the engine swaps,
    checks, compares and clears the records from these (RecordLayout.h).
*/

/** RastrelProgram, 22444 bytes; a chunk is compared on the comb values, Gain and Mix. */
const RecordLayout& rastrelProgramLayout();

/** RastrelPreset, 1316 bytes. */
const RecordLayout& rastrelPresetLayout();

/** The previous generation's program record (RastrelOldProgram), 6452 bytes, and its preset,
    376 bytes. */
const RecordLayout& rastrelOldProgramLayout();
const RecordLayout& rastrelOldPresetLayout();
