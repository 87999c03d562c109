/*
 * Default construction of a VantrelProgram from factory row 0, and its byte-order swaps, which
 * both follow vantrelProgramLayout.
 */
#include "VantrelProgram.h"

#include "VantrelFactoryPresets.h"
#include "VantrelParameters.h"
#include "VantrelRecordLayouts.h"

#include <cstring>

namespace
{
// Equals 2 / 30, the interSpeed that factory cell "  2" gives.
constexpr float defaultInterSpeed = 1.0f / 15.0f; // 4 s
constexpr const char* defaultName = "Init VantrelStereo";
} // namespace

VantrelProgram::VantrelProgram()
{
    // Reserved fields and the presets start as zero bytes, so equal programs compare equal byte for byte.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));

    state = 1;
    const auto row = VantrelFactoryPresets::readRow(0);
    std::memcpy(sound, row.sound, sizeof(sound));
    gain = row.gain;
    superSlider = 0.0f;
    interSpeed = defaultInterSpeed;
    loadSpeed = 0;
    mix = 1.0f;

    // Each super state starts as its own index.
    for (int k = 0; k < numSuperStates; ++k)
        superStates[k] = k;

    for (int i = 0; i < VantrelParam::count; ++i)
        initSyncControl(syncControls[i]);
    for (int i : vantrelTempoParameters())
        syncControls[i].able = true;

    // Copying at most nameSize - 1 characters leaves the last byte zero from the memset, so the
    // name stays terminated.
    std::strncpy(name, defaultName, nameSize - 1);
    // A zero size is stored here, not the editor's designed size.
    editorWidth = 0;
    editorHeight = 0;
}

void VantrelProgram::SwapToBig()
{
    swapRecordToBig(vantrelProgramLayout(), this);
}

void VantrelProgram::SwapToHost()
{
    swapRecordToHost(vantrelProgramLayout(), this);
}
