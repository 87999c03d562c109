/*
 * Builds the default Tolvane program record and converts its byte order in place. The constructor
 * zero-fills the whole record first and then sets only the fields that differ from zero. As a
 * result the presets, the reserved bytes and the unused sync controls stay zero bytes. The two
 * swap methods hand the record, with its layout, to the engine's swap routines.
 */
#include "TolvaneProgram.h"

#include "TolvaneFactoryPresets.h"
#include "TolvaneParameters.h"
#include "TolvaneRecordLayouts.h"

#include <cstring>

namespace
{
constexpr float defaultInterSpeed = 1.0f / 15.0f; // 4 s
constexpr const char* defaultName = "Init Tolvane";

/** Parameters whose value can follow the host tempo. */
constexpr int syncableParameters[] = { TolvaneParam::interSpeed,        TolvaneParam::delay1,
                                       TolvaneParam::delay2,            TolvaneParam::periodicFrequency,
                                       TolvaneParam::randomFrequency,   TolvaneParam::agitation1Speed,
                                       TolvaneParam::agitation2Speed,   TolvaneParam::agitation3Speed,
                                       TolvaneParam::agitation4Speed };
} // namespace

TolvaneProgram::TolvaneProgram()
{
    // Reserved fields and the presets start as zero bytes, so equal programs compare equal byte for byte.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));

    state = 1;
    TolvaneFactoryPresets::readRow(0, parameters);
    superSlider = 0.0f;
    interSpeed = defaultInterSpeed;
    loadSpeed = 0;

    // Slot k holds preset k, so all eight super-slider slots start filled, with presets 0 to 7.
    for (int k = 0; k < numSuperStates; ++k)
        superStates[k] = k;

    for (int i = 0; i < TolvaneParam::count; ++i)
        initSyncControl(syncControls[i]);
    // All 51 sync controls get their defaults first. Only the nine listed parameters are then made
    // able.
    for (int i : syncableParameters)
        syncControls[i].able = true;

    // At most nameSize - 1 bytes are copied, and the memset above left the last byte zero, so the
    // name is always terminated.
    std::strncpy(name, defaultName, nameSize - 1);
    editorWidth = 0;
    editorHeight = 0;
}

void TolvaneProgram::SwapToBig()
{
    swapRecordToBig(tolvaneProgramLayout(), this);
}

void TolvaneProgram::SwapToHost()
{
    swapRecordToHost(tolvaneProgramLayout(), this);
}
