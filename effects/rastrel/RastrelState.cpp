#include "RastrelState.h"

#include "RastrelOldProgram.h"
#include "RastrelRecordLayouts.h"

#include "engine/AgitationGroupsUpgrade.h"
#include "engine/OldGenerationConversion.h"

namespace
{
constexpr AgitationGroupIndices kAgitationGroups {
    RastrelParam::agitation1Speed,
    { RastrelParam::agitation2Ampl, RastrelParam::agitation3Ampl, RastrelParam::agitation4Ampl },
    { RastrelParam::agitation2Speed, RastrelParam::agitation3Speed, RastrelParam::agitation4Speed },
};

template <class Record>
void upgradeRecord(Record& r) noexcept
{
    upgradeAgitationGroups(r.agitationAmpl, r.agitationSpeed, r.syncControls, kAgitationGroups);
}

void upgradeStep102To103(void* program) noexcept
{
    RastrelState::upgradeFromVersion102(*static_cast<RastrelProgram*>(program));
}

StateFormat makeFormat()
{
    StateFormat f;
    f.program = &rastrelProgramLayout();
    f.numPrograms = RastrelState::numPrograms;
    f.bindingBytes = RastrelState::bindingBytes;
    f.currentProgramCodes = { RastrelState::appCode, RastrelState::stereoCode, RastrelState::monoCode };
    f.wholeStateOwnCodeOnly = false;
    f.upgrades = { { "version 102 to 103: agitation groups 2 to 4", kOldestStateVersion, &upgradeStep102To103 } };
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
    static const StateFormat f = makeFormat();
    return f;
}

void RastrelState::upgradeFromVersion102(RastrelProgram& program) noexcept
{
    upgradeRecord(program);
    for (auto& preset : program.presets)
        upgradeRecord(preset);
}
