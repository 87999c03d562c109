#pragma once

#include "RecordLayout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

/** A named step that brings a program record of an older chunk version up to date, in place and
    in host order (the presets inside it included). */
struct StateUpgrade
{
    const char* name = "";
    /** The step runs on records of chunks of this version and older. */
    uint32_t fromVersion = 0;
    std::function<void(void* program)> apply;
};

/** The program record of the previous generation, which chunks carried without a header. */
struct OldGeneration
{
    /** The old record, big-endian as it was written; null when the effect had none. */
    const RecordLayout* layout = nullptr;
    /** Fills `program`, a copy of the program it replaces, from `old` in host order. The editor
        size is the one the open editor asks for (0 without an editor). */
    std::function<void(void* program, const void* old, int32_t editorWidth, int32_t editorHeight)> convert;
};

/**
    What an effect's state chunk holds, as data: the program record, how many programs, the codes
    the readers take, the upgrade steps and the previous generation. The engine's read flow
    (StateReader.h) and MyEffect's state operations work from it alone.
*/
struct StateFormat
{
    static constexpr size_t none = (size_t) -1;

    const RecordLayout* program = nullptr;
    int numPrograms = 0;
    /** Size of the MIDI binding table (20 bytes per parameter). */
    size_t bindingBytes = 0;
    /** Codes the current-program reader takes besides none: every build of the effect and older
        ones. */
    std::vector<uint32_t> currentProgramCodes;
    /** The whole-state reader takes only the build's own code; otherwise currentProgramCodes. */
    bool wholeStateOwnCodeOnly = true;
    /** In the order they run. */
    std::vector<StateUpgrade> upgrades;
    OldGeneration oldGeneration;

    /** Fields of the program record the writers fill from the engine; none when absent. */
    size_t superCellsOffset = none;
    size_t editorWidthOffset = none;
    size_t editorHeightOffset = none;
    /** Editor sizes a record can hold: 0..largestEditorSide. */
    int32_t largestEditorSide = 9999;

    size_t programBytes() const noexcept { return program != nullptr ? program->size : 0; }
    size_t oldProgramBytes() const noexcept { return oldGeneration.layout != nullptr ? oldGeneration.layout->size : 0; }
};
