// The Rastrel processor's programs and presets: its records, names and the factory values. The
// recall, interpolation, random presets, super-slider morph and program change are the engine's,
// driven by rastrelProgramValues().

#include "Rastrel.h"

#include "RastrelFactoryPresets.h"
#include "RastrelProgramValues.h"
#include "RastrelRecordLayouts.h"

#include "engine/MyNumeric.h"

#include <cstring>

namespace
{
constexpr int32_t factoryState = 2;
constexpr float interSpeedDivisor = 30.0f;
} // namespace

//==================================================================================================
// Records

void Rastrel::InitPreset(RastrelPreset* preset, int row)
{
    if (preset == nullptr)
        return;
    // Agitation values, selectors, the reserved areas and sync entries 53..83 are 0.
    std::memset(static_cast<void*>(preset), 0, sizeof(*preset));
    const auto values = RastrelFactoryPresets::readRow(row);
    RastrelFactoryPresets::writeRow(*preset, values);
    preset->state = factoryState;
    preset->interSpeed = values.interSpeed;
    preset->mix = 1.0f;
    initRastrelSyncControls(preset->syncControls);
}

const RecordLayout& Rastrel::presetLayout() const
{
    return rastrelPresetLayout();
}

const ProgramValues* Rastrel::getProgramValues()
{
    return &rastrelProgramValues();
}

void Rastrel::RandomizePreset(int slot)
{
    MyEffect::RandomizePreset(slot);
    if (slot != kNumPresets - 1)
        return;
    // The last slot draws the frequencies and comb values afresh but keeps the two masters near.
    const auto& start = interpolationStart;
    auto& target = interpolationTarget;
    const float variation = rastrelProgramValues().randomVariation;
    target.masterResonance = Clip(0.0f, 1.0f, start.masterResonance + variation * RandC());
    target.masterLowPass = Clip(0.0f, 1.0f, start.masterLowPass + variation * RandC());
}
