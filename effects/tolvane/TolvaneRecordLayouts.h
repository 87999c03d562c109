#pragma once

#include "engine/RecordLayout.h"

/**
    The layouts of Tolvane's saved records, each field written down once: the engine swaps,
    checks, compares and clears the records from these (RecordLayout.h).
*/

/** TolvaneProgram, 21288 bytes; the 19 parameter values are what a chunk is compared on. */
const RecordLayout& tolvaneProgramLayout();

/** TolvanePreset, 1248 bytes. */
const RecordLayout& tolvanePresetLayout();

/** The previous generation's program record (TolvaneOldProgram), 6316 bytes, and its preset,
    368 bytes. */
const RecordLayout& tolvaneOldProgramLayout();
const RecordLayout& tolvaneOldPresetLayout();
