// The Vantrel processor's programs and presets: its records, names and the factory values. The
// recall, interpolation, random presets, super-slider morph and program change are the engine's,
// driven by vantrelProgramValues().

#include "Vantrel.h"

#include "VantrelFactoryPresets.h"
#include "VantrelProgramValues.h"
#include "VantrelRecordLayouts.h"

#include "engine/ProgramNames.h"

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

void Vantrel::initPreset()
{
    for (int p = 0; p < kNumPrograms; ++p)
        for (int k = 0; k < kNumPresets; ++k)
            InitPreset(&programs[(size_t) p].presets[k], k);
    for (int k = 0; k < kNumPresets; ++k)
        InitPreset(&workingPresets[k], k);
    interpolationPosition = 1.0f;
    interpolationStep = 1.0f;
}

void Vantrel::getPresetStates(int* states)
{
    if (states == nullptr)
        return;
    for (int k = 0; k < kNumPresets; ++k)
        states[k] = workingPresets[k].state;
}

void* Vantrel::getPresetPointer(int n)
{
    return (n >= 0 && n < kNumPresets) ? &workingPresets[n] : nullptr;
}

void* Vantrel::getPresetPointerAP(int n)
{
    return (n >= 0 && n < kNumPresets) ? &currentProgramRecord().presets[n] : nullptr;
}

void Vantrel::repairPresetRecord(void* record)
{
    if (record == nullptr)
        return;
    // Repaired on an aligned copy: the record may sit anywhere in a byte buffer.
    VantrelPreset p;
    std::memcpy(&p, record, sizeof(p));
    repairRecord(vantrelPresetLayout(), &p);
    std::memcpy(record, &p, sizeof(p));
}

const ProgramValues* Vantrel::getProgramValues()
{
    return &vantrelProgramValues();
}

//==================================================================================================
// Programs

const juce::String Vantrel::getProgramName(int n)
{
    if (n < 0 || n >= kNumPrograms)
        return {};
    return programNameFromField(programs[(size_t) n].name, VantrelProgram::nameSize);
}

void Vantrel::changeProgramName(int n, const juce::String& newName)
{
    if (n >= 0 && n < kNumPrograms)
        writeProgramNameField(programs[(size_t) n].name, VantrelProgram::nameSize, newName);
}
