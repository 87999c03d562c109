/*
 * Builds once the engine's description of the Vantrel state chunk: the program layout, five
 * programs, the binding-table size, the three accepted codes, the version-102 upgrade, the
 * conversion of the previous generation, and the offsets of the super-slider cells and the editor
 * size. format() returns that single StateFormat, built on its first call. upgradeFromVersion102
 * is both registered in it and callable on its own.
 */
#include "VantrelState.h"

#include "VantrelOldProgram.h"
#include "VantrelRecordLayouts.h"

#include "engine/AgitationGroupsUpgrade.h"
#include "engine/OldGenerationConversion.h"

#include <utility>

namespace
{
// Built at compile time from these three parameter indices and passed to every upgrade call.
constexpr AgitationGroupIndices kAgitationGroups =
    consecutiveAgitationGroups(VantrelParam::agitation1Speed, VantrelParam::agitation2Ampl, VantrelParam::agitation2Speed);

StateFormat makeFormat()
{
    StateFormat f;
    f.program = &vantrelProgramLayout();
    f.numPrograms = VantrelState::numPrograms;
    f.bindingBytes = VantrelState::bindingBytes;
    f.currentProgramCodes = { VantrelState::unitCode, VantrelState::stereoCode, VantrelState::olderCode };
    // Both builds read each other's chunks, whole states included.
    f.wholeStateOwnCodeOnly = false;
    f.upgrades = { agitationGroupsUpgrade<VantrelProgram, &VantrelState::upgradeFromVersion102>() };
    f.oldGeneration = oldGenerationOf<VantrelProgram, VantrelOldProgram, convertOldProgram>(vantrelOldProgramLayout());
    f.superCellsOffset = offsetof(VantrelProgram, superStates);
    f.editorWidthOffset = offsetof(VantrelProgram, editorWidth);
    f.editorHeightOffset = offsetof(VantrelProgram, editorHeight);
    f.largestEditorSide = VantrelState::largestEditorSide;
    return f;
}
} // namespace

const StateFormat& VantrelState::format()
{
    // A function-local static is initialised once, even if first calls race, and every later call
    // returns the same object, so the pointers stored in it stay valid.
    static const StateFormat f = makeFormat();
    return f;
}

void VantrelState::upgradeFromVersion102(VantrelProgram& program) noexcept
{
    // The generic lambda gives the upgrade the amplitude and speed arrays of a record, so one
    // lambda serves the program and its preset records alike.
    upgradeAgitationGroupsOfProgram(program, kAgitationGroups,
                                    [](auto& r) { return std::make_pair(&r.agitationAmpl, &r.agitationSpeed); });
}
