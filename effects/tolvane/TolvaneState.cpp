/*
 * Gives the engine's state reader Tolvane's chunk format and turns its result into
 * TolvaneState::Parsed. makeFormat fills a StateFormat once, kept as a static in format(). Both
 * parse entry points pass that format, a scope and the own code to the shared parse helper, which
 * copies the engine's parsed records into typed programs. The version-102 upgrade and the
 * previous-generation conversion are registered in the format, so the engine's read flow, not this
 * file, decides when to call them.
 */
#include "TolvaneState.h"

#include "TolvaneRecordLayouts.h"

#include "editor/MyEditor.h"
#include "editor/MyRestoredEditorSize.h"
#include "engine/AgitationGroupsUpgrade.h"
#include "engine/OldGenerationConversion.h"
#include "engine/StateReader.h"

#include <cstring>
#include <utility>

namespace
{
constexpr AgitationGroupIndices kAgitationGroups =
    consecutiveAgitationGroups(TolvaneParam::agitation1Speed, TolvaneParam::agitation2Ampl, TolvaneParam::agitation2Speed);

StateFormat makeFormat()
{
    StateFormat f;
    f.program = &tolvaneProgramLayout();
    f.numPrograms = TolvaneState::numPrograms;
    f.bindingBytes = TolvaneState::bindingBytes;
    f.currentProgramCodes = { TolvaneState::stereoCode, TolvaneState::appCode, TolvaneState::olderCode };
    f.wholeStateOwnCodeOnly = true;
    // Registered as a template argument, so the engine gets a plain callable bound to
    // upgradeFromVersion102.
    f.upgrades = { agitationGroupsUpgrade<TolvaneProgram, &TolvaneState::upgradeFromVersion102>() };
    // The old layout lets the engine swap and check the 6316-byte record before convertOldProgram
    // maps it onto a TolvaneProgram.
    f.oldGeneration = oldGenerationOf<TolvaneProgram, TolvaneOldProgram, convertOldProgram>(tolvaneOldProgramLayout());
    f.superCellsOffset = offsetof(TolvaneProgram, superStates);
    f.editorWidthOffset = offsetof(TolvaneProgram, editorWidth);
    f.editorHeightOffset = offsetof(TolvaneProgram, editorHeight);
    f.largestEditorSide = TolvaneState::largestEditorSide;
    return f;
}

bool parse(StateScope scope, const void* data, int size, uint32_t ownCode, const TolvaneProgram* held,
           MyEditor* editor, TolvaneState::Parsed& out)
{
    ParsedState parsed;
    const auto editorSize = requestedEditorSize(editor);
    if (! parseState(TolvaneState::format(), scope, data, size, ownCode, held, editorSize.width, editorSize.height,
                     parsed))
        return false;

    TolvaneState::Parsed result;
    result.programs.resize((size_t) parsed.count);
    // A byte copy into typed programs works only because TolvaneProgram is trivially copyable, as
    // the header asserts. The records buffer must hold exactly count records of 21288 bytes each;
    // the resize above makes room for that many.
    std::memcpy(static_cast<void*>(result.programs.data()), parsed.records.data(), parsed.records.size());
    result.bindings = parsed.bindings;
    result.currentProgram = parsed.currentProgram;
    // out is written only after a successful parse, so a failed parse leaves the caller's Parsed
    // as it was.
    out = std::move(result);
    return true;
}
} // namespace

const StateFormat& TolvaneState::format()
{
    static const StateFormat f = makeFormat();
    return f;
}

void TolvaneState::upgradeFromVersion102(TolvaneProgram& program) noexcept
{
    // The generic lambda picks the amplitude and speed arrays of groups 2 to 4 from whichever
    // record it is given, program or preset, so one upgrade covers both.
    upgradeAgitationGroupsOfProgram(program, kAgitationGroups,
                                    [](auto& r) { return std::make_pair(&r.agitationAmplitudes234, &r.agitationSpeeds234); });
}

bool TolvaneState::sanitise(TolvaneProgram& program) noexcept
{
    return sanitiseRecord(tolvaneProgramLayout(), &program);
}

bool TolvaneState::isValid(const TolvaneProgram& program)
{
    return isRecordValid(tolvaneProgramLayout(), &program);
}

bool TolvaneState::parseCurrentProgram(const void* data, int size, const TolvaneProgram& held, MyEditor* editor,
                                       Parsed& out)
{
    // The current-program reader checks against stereoCode as the own code; the other accepted
    // codes come from the format.
    return parse(StateScope::currentProgram, data, size, stereoCode, &held, editor, out);
}

bool TolvaneState::parseWholeState(const void* data, int size, uint32_t ownCode, const TolvaneProgram* held,
                                   MyEditor* editor, Parsed& out)
{
    // held may be null on this path, unlike the current-program path, which takes a reference.
    return parse(StateScope::wholeState, data, size, ownCode, held, editor, out);
}
