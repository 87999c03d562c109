#pragma once

#include "OldGenerationConversion.h"
#include "ParameterTable.h"
#include "ProgramValues.h"
#include "RecordLayout.h"
#include "StateFormat.h"

#include <cstdint>
#include <utility>
#include <vector>

/** Which codes the whole-state reader takes. */
enum class WholeStateCodes
{
    ownCode,            ///< only the code of the build reading it
    currentProgramCodes ///< every code the current-program reader takes
};

/**
    An effect's program and preset records as data: what its records folder states once (layouts,
    value list, codes, what a new record holds, the previous generation). The engine's program
    holder (ProgramEffect) answers from it alone: the state chunk's format with the upgrade from
    version 102 and the old-generation conversion, the program size and id, new program and
    preset records, the sync settings kept in the program, the preset text's tag.

    An effect describes its records once, as a function-local static that everything it points to
    outlives:

        static const EffectRecords records =
            EffectRecords(belvoxParameterTable(), programLayout(), makeValues())
                .stateCodes(stereoCode, { stereoCode, appCode, olderCode }, WholeStateCodes::currentProgramCodes)
                .previousGeneration(oldGeneration())
                .newRecords("Init Belvox", BelvoxFactoryPresets::readRowValues)
                .presetTextTag("Belvox");

    A preset record's state word says where it came from: 2 factory preset, 1 stored by the user,
    3 a continuing random preset (the random slots) or recalled with mode 3, 0 after
    StopInterpolation ended a continuing random preset.
*/
struct EffectRecords
{
    /** `program` holds its presets nested in it as a `records` field; `values` says where each
        parameter lives in both. */
    EffectRecords(const ParameterTable& table, const RecordLayout& program, ProgramValues values);

    /** `programID` is answered as the program id and written into preset files; the
        current-program reader takes `codes` besides none (every build of the effect and older
        ones). */
    EffectRecords& stateCodes(uint32_t programID, std::vector<uint32_t> codes, WholeStateCodes wholeState);
    EffectRecords& previousGeneration(OldGenerationFields old);
    /** A new program is named `name`; factory preset k holds what `row` writes for row k. */
    EffectRecords& newRecords(const char* name, void (*row)(int row, float* values),
                              std::vector<std::pair<int, float>> programValues = {});
    /** Names the effect in the preset text of the clipboard. */
    EffectRecords& presetTextTag(const char* tag);

    /** The parameter table: the defaults a new record holds, which parameters can follow the
        tempo, the agitation groups. */
    const ParameterTable* table = nullptr;
    /** The program record. */
    const RecordLayout* program = nullptr;
    /** Where each parameter lives in the records, and the value list. */
    ProgramValues values;

    //==============================================================================================
    // The state chunk
    uint32_t programID = 0;
    std::vector<uint32_t> currentProgramCodes;
    bool wholeStateOwnCodeOnly = true;
    OldGenerationFields oldGeneration;

    //==============================================================================================
    // New records
    /** The name of a new program (UTF-8). */
    const char* programName = "";
    /** Values a new program holds other than the table's defaults: {parameter, normalised value}. */
    std::vector<std::pair<int, float>> newProgramValues;
    /** Writes what factory row `row` (0..15) sets into `values`, one entry per parameter index,
        which holds the table's defaults before. */
    void (*factoryRow)(int row, float* values) = nullptr;

    const char* presetTag = "";
};

/** The effect's state chunk as the engine's reader and writer take it: `numPrograms` records of
    `records.program`, with the upgrade from version 102 and the previous generation. */
StateFormat stateFormatOf(const EffectRecords& records, int numPrograms);

/** The layout of the presets nested in a program record (its `records` field). */
const RecordLayout& presetLayoutOf(const RecordLayout& program);

/**
    A new program record: zero bytes, then state word 1, each value the records keep at its table
    default (or its newProgramValues entry), super-slider cells 0..7, every parameter's sync record
    at its default and able where its row can follow the tempo, the program name, no editor size.
    Its presets stay zero: initPresetRecord fills them.
*/
void initProgramRecord(const EffectRecords& records, void* program);

/** Preset record `preset` as factory preset `row`: zero bytes, then state 2 (factory), each value
    at its table default overwritten by what the row sets, the sync records as in a new program. */
void initPresetRecord(const EffectRecords& records, void* preset, int row);
