#include "RastrelProgram.h"

#include "RastrelFactoryPresets.h"
#include "RastrelParameters.h"

#include <cstring>

namespace
{
constexpr float defaultInterSpeed = 1.0f / 15.0f;
constexpr const char* defaultName = "Init Vrek";

/** Parameters whose value can follow the host tempo. */
constexpr int syncableParameters[] = { RastrelParam::agitation1Speed, RastrelParam::agitation2Speed,
                                       RastrelParam::agitation3Speed, RastrelParam::agitation4Speed,
                                       RastrelParam::interSpeed };
} // namespace

void initRastrelSyncControls(SyncControl* table)
{
    for (int i = 0; i < RastrelParam::count; ++i)
        initSyncControl(table[i]);
    for (int i : syncableParameters)
        table[i].able = true;
}

RastrelProgram::RastrelProgram()
{
    // Reserved fields, sync entries 53..83 and the presets start as zero bytes, so equal programs
    // compare equal byte for byte.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));

    state = 1;
    RastrelFactoryPresets::writeRow(*this, RastrelFactoryPresets::readRow(0));
    superSlider = 0.0f;
    interSpeed = defaultInterSpeed;
    loadSpeed = 0;
    mix = 1.0f;
    for (int k = 0; k < numSuperCells; ++k)
        superConfig[k] = k;
    initRastrelSyncControls(syncControls);
    std::strncpy(name, defaultName, nameSize - 1);
}
