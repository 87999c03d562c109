#pragma once

// The engine's parse stage over Tolvane chunks, with the records typed: what a reader would take
// from a chunk, without a processor.

#include "Tolvane.h"

#include "editor/MyEditor.h"
#include "editor/MyRestoredEditorSize.h"
#include "engine/MidiBinding.h"
#include "engine/StateReader.h"

#include <cstring>
#include <utility>
#include <vector>

namespace zarqtest
{
struct TolvaneStateParser
{
    static constexpr int numPrograms = Tolvane::kNumPrograms;
    static constexpr size_t bindingBytes = TolvaneParam::count * sizeof(MidiBinding); ///< 1020

    /** What a reader took from a chunk, checked and in host order. */
    struct Parsed
    {
        std::vector<TolvaneProgram> programs;
        /** The binding table inside the chunk, or null when the chunk has none. */
        const uint8_t* bindings = nullptr;
        /** The program current when a whole state was written; -1 when the chunk does not say. */
        int currentProgram = -1;
    };

    static const StateFormat& format()
    {
        static const StateFormat f = stateFormatOf(tolvaneRecords(), numPrograms);
        return f;
    }

    /** True when sanitiseRecord would accept `program` unchanged. */
    static bool isValid(const TolvaneProgram& program) { return isRecordValid(*tolvaneRecords().program, &program); }

    /** A current-program chunk as the reader of "ZTos" takes it; an old record is converted over
        a copy of `held`. */
    static bool parseCurrentProgram(const void* data, int size, const TolvaneProgram& held, MyEditor* editor,
                                    Parsed& out)
    {
        return parse(StateScope::currentProgram, data, size, fourCharCode("ZTos"), &held, editor, out);
    }

    /** A whole-state chunk as the reader of `ownCode` takes it; old records are converted over
        copies of `held` (five programs). */
    static bool parseWholeState(const void* data, int size, uint32_t ownCode, const TolvaneProgram* held,
                                MyEditor* editor, Parsed& out)
    {
        return parse(StateScope::wholeState, data, size, ownCode, held, editor, out);
    }

private:
    static bool parse(StateScope scope, const void* data, int size, uint32_t ownCode, const TolvaneProgram* held,
                      MyEditor* editor, Parsed& out)
    {
        ParsedState parsed;
        const auto editorSize = requestedEditorSize(editor);
        if (! parseState(format(), scope, data, size, ownCode, held, editorSize.width, editorSize.height, parsed))
            return false;

        Parsed result;
        result.programs.resize((size_t) parsed.count);
        std::memcpy(static_cast<void*>(result.programs.data()), parsed.records.data(), parsed.records.size());
        result.bindings = parsed.bindings;
        result.currentProgram = parsed.currentProgram;
        out = std::move(result);
        return true;
    }
};
} // namespace zarqtest
