/*
 * Assembles the StateFormat the engine reads Belvox state chunks with: the record layout, the
 * program count, the binding size, the accepted codes, the version-102 upgrade, the old-generation
 * conversion and the offsets of the super-slider cells and the editor size. format builds it once
 * in a function-local static.
 */
#include "BelvoxState.h"

#include "BelvoxOldProgram.h"
#include "BelvoxRecordLayouts.h"

#include "engine/AgitationGroupsUpgrade.h"
#include "engine/OldGenerationConversion.h"

#include <utility>

namespace
{
// Parameter indices the version-102 upgrade uses to find the agitation groups.
constexpr AgitationGroupIndices kAgitationGroups =
    consecutiveAgitationGroups(BelvoxParam::agitation1Speed, BelvoxParam::agitation2Ampl, BelvoxParam::agitation2Speed);

StateFormat makeFormat()
{
    StateFormat f;
    f.program = &belvoxProgramLayout();
    f.numPrograms = BelvoxState::numPrograms;
    f.bindingBytes = BelvoxState::bindingBytes;
    f.currentProgramCodes = { BelvoxState::stereoCode, BelvoxState::appCode, BelvoxState::olderCode };
    f.wholeStateOwnCodeOnly = false;
    f.upgrades = { agitationGroupsUpgrade<BelvoxProgram, &BelvoxState::upgradeFromVersion102>() };
    f.oldGeneration = oldGenerationOf<BelvoxProgram, BelvoxOldProgram, convertOldProgram>(belvoxOldProgramLayout());
    f.superCellsOffset = offsetof(BelvoxProgram, superConfig);
    f.editorWidthOffset = offsetof(BelvoxProgram, uiWidth);
    f.editorHeightOffset = offsetof(BelvoxProgram, uiHeight);
    f.largestEditorSide = BelvoxState::largestEditorSide;
    return f;
}
} // namespace

const StateFormat& BelvoxState::format()
{
    static const StateFormat f = makeFormat();
    return f;
}

void BelvoxState::upgradeFromVersion102(BelvoxProgram& program) noexcept
{
    // The generic lambda picks the amplitude and speed arrays out of whichever record it is given.
    upgradeAgitationGroupsOfProgram(program, kAgitationGroups,
                                    [](auto& r) { return std::make_pair(&r.agitationAmpl, &r.agitationSpeed); });
}
