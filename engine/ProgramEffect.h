#pragma once

#include "EffectRecords.h"
#include "MyEffect.h"
#include "ProgramNames.h"
#include "RecordLayout.h"
#include "StateHeader.h"
#include "ZarqParameter.h"

#include <cstring>
#include <memory>

/**
    A MyEffect that keeps its own program and preset records: `NumPrograms` records of type
    `Program`, each holding `Program::numPresets` records of type `Preset`, the working copy of the
    current program's presets and the two ends of a preset interpolation. It answers the engine's
    record questions (pointers, sizes, names, states, the state chunk's format, program id, new
    records, the sync settings kept in the program) from them and from the effect's EffectRecords.

    Threads as MyEffect: the records are written on the message thread, with the interpolation and
    agitation locks held when a state replaces them.
*/
template <class Program, class Preset, int NumPrograms>
class ProgramEffect : public MyEffect
{
public:
    static constexpr int kNumPrograms = NumPrograms;
    static constexpr int kNumPresets = Program::numPresets;

    /** `records` describes Program and Preset; it outlives the effect. */
    ProgramEffect(const juce::AudioProcessor::BusesProperties& buses, const DeliverableInfo& deliverable,
                  const EffectRecords& records)
        : MyEffect(buses, deliverable),
          records(records),
          stateFormat(stateFormatOf(records, NumPrograms)),
          programs(std::make_unique<Program[]>((size_t) NumPrograms))
    {
        jassert(records.program != nullptr && records.program->size == sizeof(Program));
        jassert(presetLayoutOf(*records.program).size == sizeof(Preset));
        numPrograms = NumPrograms;
    }

    /** One main input and one main output bus, both of `set`. */
    static juce::AudioProcessor::BusesProperties mainBuses(const juce::AudioChannelSet& set)
    {
        return juce::AudioProcessor::BusesProperties().withInput("Input", set, true).withOutput("Output", set, true);
    }

    //==============================================================================================
    int getNumPrograms() override { return NumPrograms; }
    int getCurrentProgram() override { return currentProgram; }

    const juce::String getProgramName(int n) override
    {
        if (n < 0 || n >= NumPrograms)
            return {};
        return programNameFromField(programs[(size_t) n].name, Program::nameSize);
    }

    void changeProgramName(int n, const juce::String& newName) override
    {
        if (n >= 0 && n < NumPrograms)
            writeProgramNameField(programs[(size_t) n].name, Program::nameSize, newName);
    }

    /** The program record `n` (clamped to 0..NumPrograms - 1), for the editor and the state code. */
    Program& getProgram(int n) noexcept { return programs[(size_t) juce::jlimit(0, NumPrograms - 1, n)]; }

    //==============================================================================================
    /** Every program's presets and the working presets back to the factory values; no
        interpolation under way. */
    void initPreset() override
    {
        for (int p = 0; p < NumPrograms; ++p)
            for (int k = 0; k < kNumPresets; ++k)
                initPresetRecord(&programs[(size_t) p].presets[k], k);
        interpolationPosition = 1.0f;
        interpolationStep = 1.0f;
        for (int k = 0; k < kNumPresets; ++k)
            initPresetRecord(&workingPresets[k], k);
    }

    void getPresetStates(int* states) override
    {
        if (states == nullptr)
            return;
        for (int k = 0; k < kNumPresets; ++k)
            states[k] = workingPresets[k].state;
    }

    void* getPresetPointer(int n) override { return (n >= 0 && n < kNumPresets) ? &workingPresets[n] : nullptr; }
    void* getPresetPointerAP(int n) override
    {
        return (n >= 0 && n < kNumPresets) ? &currentProgramRecord().presets[n] : nullptr;
    }
    int getPresetSize() override { return (int) sizeof(Preset); }

    void repairPresetRecord(void* record) override
    {
        if (record == nullptr)
            return;
        // Repaired on an aligned copy: the record may sit anywhere in a byte buffer.
        Preset p;
        std::memcpy(&p, record, sizeof(p));
        repairRecord(presetLayoutOf(*records.program), &p);
        std::memcpy(record, &p, sizeof(p));
    }

    const ProgramValues* getProgramValues() override { return &records.values; }
    bool isPreset(int index) override { return index == records.values.presetSelector; }
    bool isSuperSlider(int index) override { return index == records.values.superSlider; }
    juce::String getPresetTag() override { return records.presetTag; }

    //==============================================================================================
    // The state chunk: the engine reads and writes it from getStateFormat().
    const StateFormat* getStateFormat() override { return &stateFormat; }
    int getProgramSize() override { return (int) (sizeof(stateHeader) + sizeof(Program)); }
    int getProgramID() override { return (int) records.programID; }
    void* getProgramRecords() override { return programs.get(); }
    void getStateInformation(juce::MemoryBlock& dest) override { writeStateRecords(dest, StateScope::wholeState); }
    void getCurrentProgramStateInformation(juce::MemoryBlock& dest) override
    {
        writeStateRecords(dest, StateScope::currentProgram);
    }
    void setStateInformation(const void* data, int size) override
    {
        readStateRecords(data, size, StateScope::wholeState);
    }
    void setCurrentProgramStateInformation(const void* data, int size) override
    {
        readStateRecords(data, size, StateScope::currentProgram);
    }
    bool compareStateInformation(void* data, int size) override { return compareStateRecords(data, size); }

    //==============================================================================================
    // Tempo sync: a parameter's sync setting follows into the current program record.
    bool SetSyncMode(int index, bool on) override
    {
        if (MyEffect::SetSyncMode(index, on))
            copySyncStateToProgram(index);
        return true;
    }

    float SearchSyncValue(int index, float value) override
    {
        const float result = MyEffect::SearchSyncValue(index, value);
        copySyncStateToProgram(index);
        return result;
    }

protected:
    /** Construction every effect shares, once its parameter table is in use: the initial sync
        record and a host parameter for each of its `numParameters` indexed parameters, the factory
        presets, and the eight super-slider cells spread evenly with the morph on. */
    void setUpParametersAndPresets(int numParameters)
    {
        syncControls = std::make_unique<SyncControl[]>((size_t) numParameters);
        for (int i = 0; i < numParameters; ++i)
            ::initSyncControl(syncControls[(size_t) i]);

        for (int i = 0; i < numParameters; ++i)
            addParameter(new ZarqParameter(*this, i));

        initPreset();

        for (int k = 0; k < 8; ++k)
            superSliderPositions[k] = (float) k / 7.0f;
        superSliderMorph = true;
    }

    void initPresetRecord(void* preset, int row) override { ::initPresetRecord(records, preset, row); }

    Program& currentProgramRecord() noexcept { return programs[(size_t) currentProgram]; }

    void copySyncStateToProgram(int index)
    {
        if (index < 0 || index >= records.table->size() || syncControls == nullptr)
            return;
        // A program value, stored with the value by whichever thread sets it: the records' lock.
        const juce::ScopedLock recordHold(interpolationLock);
        copySyncSetting(currentProgramRecord().syncControls[index], syncControls[(size_t) index]);
    }

    void* getInterpolationStart() override { return &interpolationStart; }
    void* getInterpolationTarget() override { return &interpolationTarget; }

    const EffectRecords& records;
    const StateFormat stateFormat;
    /** The programs; program currentProgram is current. */
    std::unique_ptr<Program[]> programs;
    /** The working copy of the current program's presets. */
    Preset workingPresets[kNumPresets] {};
    /** The two ends of a preset interpolation. */
    Preset interpolationStart {};
    Preset interpolationTarget {};
};
