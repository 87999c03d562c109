#include "BelvoxState.h"

#include "BelvoxOldProgram.h"
#include "BelvoxRecordLayouts.h"

namespace
{
template <class Record>
void upgradeRecord(Record& r) noexcept
{
    using namespace BelvoxParam;
    for (int g = 0; g < 3; ++g)
    {
        r.agitationAmpl[g] = 0.0f;
        r.agitationSpeed[g] = 0.0f;
    }
    for (int i : { agitation2Ampl, agitation3Ampl, agitation4Ampl })
        initSyncControl(r.syncControls[i]);
    for (int i : { agitation2Speed, agitation3Speed, agitation4Speed })
    {
        initSyncControl(r.syncControls[i]);
        r.syncControls[i].able = true;
    }
    r.syncControls[agitation1Speed].able = true;
}

void upgradeStep102To103(void* program) noexcept
{
    BelvoxState::upgradeFromVersion102(*static_cast<BelvoxProgram*>(program));
}

void convertOldGeneration(void* program, const void* old, int32_t editorWidth, int32_t editorHeight)
{
    convertOldProgram(*static_cast<BelvoxProgram*>(program), *static_cast<const BelvoxOldProgram*>(old),
                      editorWidth, editorHeight);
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
    f.oldGeneration = { &belvoxOldProgramLayout(), &convertOldGeneration };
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
