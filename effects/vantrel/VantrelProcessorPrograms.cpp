// The Vantrel processor's programs and presets: its records, names and the factory values. The
// recall, interpolation, random presets, super-slider morph and program change are the engine's,
// driven by vantrelProgramValues().

#include "Vantrel.h"

#include "VantrelFactoryPresets.h"
#include "VantrelProgramValues.h"
#include "VantrelRecordLayouts.h"

#include <cstring>

//==================================================================================================
// Records

void Vantrel::InitPreset(VantrelPreset* preset, int row)
{
    if (preset == nullptr)
        return;
    // Agitation values, selectors and the reserved fields are 0.
    std::memset(static_cast<void*>(preset), 0, sizeof(*preset));
    const auto values = VantrelFactoryPresets::readRow(row);
    std::memcpy(preset->sound, values.sound, sizeof(preset->sound));
    preset->gain = values.gain;
    preset->interSpeed = values.interSpeed;
    preset->mix = 1.0f;
    preset->state = 2;
    for (int i = 0; i < kNumParameters; ++i)
        ::initSyncControl(preset->syncControls[i]);
    for (int i : vantrelTempoParameters())
        preset->syncControls[i].able = true;
}

const RecordLayout& Vantrel::presetLayout() const
{
    return vantrelPresetLayout();
}

const ProgramValues* Vantrel::getProgramValues()
{
    return &vantrelProgramValues();
}
