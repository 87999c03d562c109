#include "VantrelState.h"

#include "VantrelOldProgram.h"
#include "VantrelRecordLayouts.h"

namespace
{
template <class Record>
void upgradeRecord(Record& r) noexcept
{
    using namespace VantrelParam;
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
    VantrelState::upgradeFromVersion102(*static_cast<VantrelProgram*>(program));
}

void convertOldGeneration(void* program, const void* old, int32_t editorWidth, int32_t editorHeight)
{
    convertOldProgram(*static_cast<VantrelProgram*>(program), *static_cast<const VantrelOldProgram*>(old),
                      editorWidth, editorHeight);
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
    f.oldGeneration = { &vantrelOldProgramLayout(), &convertOldGeneration };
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
