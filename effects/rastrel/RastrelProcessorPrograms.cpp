// The Rastrel processor's programs and presets: its records, names and the factory values. The
// recall, interpolation, random presets, super-slider morph and program change are the engine's,
// driven by rastrelProgramValues().

#include "Rastrel.h"

#include "RastrelFactoryPresets.h"
#include "RastrelProgramValues.h"
#include "RastrelRecordLayouts.h"

#include "engine/MyNumeric.h"
#include "engine/ProgramNames.h"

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

void Rastrel::initPreset()
{
    for (int p = 0; p < kNumPrograms; ++p)
        for (int k = 0; k < kNumPresets; ++k)
            InitPreset(&programs[(size_t) p].presets[k], k);
    interpolationPosition = 1.0f;
    interpolationStep = 1.0f;
    for (int k = 0; k < kNumPresets; ++k)
        InitPreset(&workingPresets[k], k);
}

void Rastrel::getPresetStates(int* states)
{
    if (states == nullptr)
        return;
    for (int k = 0; k < kNumPresets; ++k)
        states[k] = workingPresets[k].state;
}

void* Rastrel::getPresetPointer(int n)
{
    return (n >= 0 && n < kNumPresets) ? &workingPresets[n] : nullptr;
}

void* Rastrel::getPresetPointerAP(int n)
{
    return (n >= 0 && n < kNumPresets) ? &currentProgramRecord().presets[n] : nullptr;
}

void Rastrel::repairPresetRecord(void* record)
{
    if (record == nullptr)
        return;
    // Repaired on an aligned copy: the record may sit anywhere in a byte buffer.
    RastrelPreset p;
    std::memcpy(&p, record, sizeof(p));
    repairRecord(rastrelPresetLayout(), &p);
    std::memcpy(record, &p, sizeof(p));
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

//==================================================================================================
// Programs

const juce::String Rastrel::getProgramName(int n)
{
    if (n < 0 || n >= kNumPrograms)
        return {};
    return programNameFromField(programs[(size_t) n].name, RastrelProgram::nameSize);
}

void Rastrel::changeProgramName(int n, const juce::String& newName)
{
    if (n < 0 || n >= kNumPrograms)
        return;
    writeProgramNameField(programs[(size_t) n].name, RastrelProgram::nameSize, newName);
}
