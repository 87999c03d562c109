#pragma once

#include "engine/RecordLayout.h"

/**
    The layouts of Vantrel's saved records, each field written down once: the engine swaps,
    checks, compares and clears the records from these (RecordLayout.h).
*/

/** VantrelProgram, 17140 bytes; the nine sound values and Gain are what a chunk is compared on. */
const RecordLayout& vantrelProgramLayout();

/** VantrelPreset, 1004 bytes. */
const RecordLayout& vantrelPresetLayout();

/** The previous generation's program record (VantrelOldProgram), 5840 bytes, and its preset,
    340 bytes. */
const RecordLayout& vantrelOldProgramLayout();
const RecordLayout& vantrelOldPresetLayout();
