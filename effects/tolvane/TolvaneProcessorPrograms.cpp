// The Tolvane processor's programs and presets: its records, names and the factory values. The
// recall, interpolation, random presets, super-slider morph and program change are the engine's,
// driven by tolvaneProgramValues().

#include "Tolvane.h"

#include "TolvaneFactoryPresets.h"
#include "TolvaneProgramValues.h"
#include "TolvaneRecordLayouts.h"

#include <algorithm>
#include <cstring>

namespace
{
using namespace TolvaneParam;

constexpr float defaultInterSpeed = 1.0f / 15.0f;

/** Parameters whose SyncControl every preset makes able. */
constexpr int syncableParameters[] = { delay1, delay2, periodicFrequency, randomFrequency, agitation1Speed,
                                       agitation2Speed, agitation3Speed, agitation4Speed, interSpeed };
} // namespace

//==================================================================================================
// Records

void Tolvane::InitPreset(TolvanePreset* preset, int row)
{
    if (preset == nullptr)
        return;
    // Agitation values, selectors and the reserved fields are 0.
    std::memset(static_cast<void*>(preset), 0, sizeof(*preset));
    TolvaneFactoryPresets::readRow(row, preset->parameters);
    preset->interSpeed = defaultInterSpeed;
    preset->state = 2;
    for (int i = 0; i < kNumParameters; ++i)
        ::initSyncControl(preset->syncControls[i]);
    for (int i : syncableParameters)
        preset->syncControls[i].able = true;
}

const RecordLayout& Tolvane::presetLayout() const
{
    return tolvanePresetLayout();
}

const ProgramValues* Tolvane::getProgramValues()
{
    return &tolvaneProgramValues();
}
