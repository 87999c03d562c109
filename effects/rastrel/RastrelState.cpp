/*
 * Describes Rastrel's state chunk to the engine's reader as one StateFormat, built once on first
 * use. It also supplies the version-102 upgrade that the format's upgrade list calls back into.
 * The engine reads, checks and converts records through the layouts, offsets and callbacks
 * gathered here.
 */
#include "RastrelState.h"

#include "RastrelOldProgram.h"
#include "RastrelRecordLayouts.h"

#include "engine/AgitationGroupsUpgrade.h"
#include "engine/OldGenerationConversion.h"

#include <utility>

namespace
{
constexpr AgitationGroupIndices kAgitationGroups =
    consecutiveAgitationGroups(RastrelParam::agitation1Speed, RastrelParam::agitation2Ampl, RastrelParam::agitation2Speed);

StateFormat makeFormat()
{
    StateFormat f;
    f.program = &rastrelProgramLayout();
    f.numPrograms = RastrelState::numPrograms;
    f.bindingBytes = RastrelState::bindingBytes;
    f.currentProgramCodes = { RastrelState::appCode, RastrelState::stereoCode, RastrelState::monoCode };
    f.wholeStateOwnCodeOnly = false;
    f.upgrades = { agitationGroupsUpgrade<RastrelProgram, &RastrelState::upgradeFromVersion102>() };
    f.oldGeneration = oldGenerationOf<RastrelProgram, RastrelOldProgram, convertOldProgram>(rastrelOldProgramLayout());
    f.superCellsOffset = offsetof(RastrelProgram, superConfig);
    f.editorWidthOffset = offsetof(RastrelProgram, uiWidth);
    f.editorHeightOffset = offsetof(RastrelProgram, uiHeight);
    f.largestEditorSide = RastrelState::largestEditorSide;
    return f;
}
} // namespace

const StateFormat& RastrelState::format()
{
    // A function-local static, so the format is built on the first call and, by the language's
    // rules, only once even if several threads make that first call together.
    static const StateFormat f = makeFormat();
    return f;
}

void RastrelState::upgradeFromVersion102(RastrelProgram& program) noexcept
{
    upgradeAgitationGroupsOfProgram(program, kAgitationGroups,
                                    [](auto& r) { return std::make_pair(&r.agitationAmpl, &r.agitationSpeed); });
}
