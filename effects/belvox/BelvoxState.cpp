#include "BelvoxState.h"

#include "BelvoxOldProgram.h"
#include "BelvoxRecordLayouts.h"

#include "engine/AgitationGroupsUpgrade.h"
#include "engine/OldGenerationConversion.h"

namespace
{
constexpr AgitationGroupIndices kAgitationGroups {
    BelvoxParam::agitation1Speed,
    { BelvoxParam::agitation2Ampl, BelvoxParam::agitation3Ampl, BelvoxParam::agitation4Ampl },
    { BelvoxParam::agitation2Speed, BelvoxParam::agitation3Speed, BelvoxParam::agitation4Speed },
};

template <class Record>
void upgradeRecord(Record& r) noexcept
{
    upgradeAgitationGroups(r.agitationAmpl, r.agitationSpeed, r.syncControls, kAgitationGroups);
}

void upgradeStep102To103(void* program) noexcept
{
    BelvoxState::upgradeFromVersion102(*static_cast<BelvoxProgram*>(program));
}

StateFormat makeFormat()
{
    StateFormat f;
    f.program = &belvoxProgramLayout();
    f.numPrograms = BelvoxState::numPrograms;
    f.bindingBytes = BelvoxState::bindingBytes;
    f.currentProgramCodes = { BelvoxState::stereoCode, BelvoxState::appCode, BelvoxState::olderCode };
    f.wholeStateOwnCodeOnly = false;
    f.upgrades = { { "version 102 to 103: agitation groups 2 to 4", kOldestStateVersion, &upgradeStep102To103 } };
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
    upgradeRecord(program);
    for (auto& preset : program.presets)
        upgradeRecord(preset);
}
