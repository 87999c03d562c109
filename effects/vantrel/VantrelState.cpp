#include "VantrelState.h"

#include "VantrelOldProgram.h"
#include "VantrelRecordLayouts.h"

#include "engine/AgitationGroupsUpgrade.h"
#include "engine/OldGenerationConversion.h"

namespace
{
constexpr AgitationGroupIndices kAgitationGroups {
    VantrelParam::agitation1Speed,
    { VantrelParam::agitation2Ampl, VantrelParam::agitation3Ampl, VantrelParam::agitation4Ampl },
    { VantrelParam::agitation2Speed, VantrelParam::agitation3Speed, VantrelParam::agitation4Speed },
};

template <class Record>
void upgradeRecord(Record& r) noexcept
{
    upgradeAgitationGroups(r.agitationAmpl, r.agitationSpeed, r.syncControls, kAgitationGroups);
}

void upgradeStep102To103(void* program) noexcept
{
    VantrelState::upgradeFromVersion102(*static_cast<VantrelProgram*>(program));
}

StateFormat makeFormat()
{
    StateFormat f;
    f.program = &vantrelProgramLayout();
    f.numPrograms = VantrelState::numPrograms;
    f.bindingBytes = VantrelState::bindingBytes;
    f.currentProgramCodes = { VantrelState::unitCode, VantrelState::stereoCode, VantrelState::olderCode };
    // Both builds read each other's chunks, whole states included.
    f.wholeStateOwnCodeOnly = false;
    f.upgrades = { { "version 102 to 103: agitation groups 2 to 4", kOldestStateVersion, &upgradeStep102To103 } };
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
    static const StateFormat f = makeFormat();
    return f;
}

void VantrelState::upgradeFromVersion102(VantrelProgram& program) noexcept
{
    upgradeRecord(program);
    for (auto& preset : program.presets)
        upgradeRecord(preset);
}
