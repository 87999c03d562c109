// The Tolvane processor's programs and presets: its records, names and the factory values. The
// recall, interpolation, random presets, super-slider morph and program change are the engine's,
// driven by tolvaneProgramValues().

#include "Tolvane.h"

#include "TolvaneFactoryPresets.h"
#include "TolvaneProgramValues.h"
#include "TolvaneRecordLayouts.h"

#include "engine/ProgramNames.h"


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

void Tolvane::initPreset()
{
    for (int p = 0; p < kNumPrograms; ++p)
        for (int k = 0; k < kNumPresets; ++k)
            InitPreset(&programs[(size_t) p].presets[k], k);
    for (int k = 0; k < kNumPresets; ++k)
        InitPreset(&workingPresets[k], k);
    interpolationPosition = 1.0f;
    interpolationStep = 1.0f;
}

void Tolvane::getPresetStates(int* states)
{
    if (states == nullptr)
        return;
    for (int k = 0; k < kNumPresets; ++k)
        states[k] = workingPresets[k].state;
}

void* Tolvane::getPresetPointer(int n)
{
    return (n >= 0 && n < kNumPresets) ? &workingPresets[n] : nullptr;
}

void* Tolvane::getPresetPointerAP(int n)
{
    return (n >= 0 && n < kNumPresets) ? &currentProgramRecord().presets[n] : nullptr;
}

void Tolvane::repairPresetRecord(void* record)
{
    if (record == nullptr)
        return;
    // Repaired on an aligned copy: the record may sit anywhere in a byte buffer.
    TolvanePreset p;
    std::memcpy(&p, record, sizeof(p));
    repairRecord(tolvanePresetLayout(), &p);
    std::memcpy(record, &p, sizeof(p));
}

const ProgramValues* Tolvane::getProgramValues()
{
    return &tolvaneProgramValues();
}

//==================================================================================================
// Programs

const juce::String Tolvane::getProgramName(int n)
{
    if (n < 0 || n >= kNumPrograms)
        return {};
    return programNameFromField(programs[(size_t) n].name, TolvaneProgram::nameSize);
}

void Tolvane::changeProgramName(int n, const juce::String& newName)
{
    if (n < 0 || n >= kNumPrograms)
        return;
    writeProgramNameField(programs[(size_t) n].name, TolvaneProgram::nameSize, newName);
}
