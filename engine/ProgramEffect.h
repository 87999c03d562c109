#pragma once

#include "MyEffect.h"
#include "ProgramNames.h"
#include "RecordLayout.h"
#include "ZarqParameter.h"

#include <cstring>
#include <memory>

/**
    A MyEffect that keeps its own program and preset records: `NumPrograms` records of type
    `Program`, each holding `NumPresets` records of type `Preset`, the working copy of the current
    program's presets and the two ends of a preset interpolation. It answers the engine's record
    questions (pointers, sizes, names, states) from them; the effect supplies its factory values
    (initPresetRecord), its preset layout and its state format.

    Threads as MyEffect: the records are written on the message thread, with the interpolation and
    agitation locks held when a state replaces them.
*/
template <class Program, class Preset, int NumPrograms, int NumPresets>
class ProgramEffect : public MyEffect
{
public:
    static constexpr int kNumPrograms = NumPrograms;
    static constexpr int kNumPresets = NumPresets;

    ProgramEffect(const juce::AudioProcessor::BusesProperties& buses, const DeliverableInfo& deliverable)
        : MyEffect(buses, deliverable), programs(std::make_unique<Program[]>((size_t) NumPrograms))
    {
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
            for (int k = 0; k < NumPresets; ++k)
                initPresetRecord(&programs[(size_t) p].presets[k], k);
        interpolationPosition = 1.0f;
        interpolationStep = 1.0f;
        for (int k = 0; k < NumPresets; ++k)
            initPresetRecord(&workingPresets[k], k);
    }

    void getPresetStates(int* states) override
    {
        if (states == nullptr)
            return;
        for (int k = 0; k < NumPresets; ++k)
            states[k] = workingPresets[k].state;
    }

    void* getPresetPointer(int n) override { return (n >= 0 && n < NumPresets) ? &workingPresets[n] : nullptr; }
    void* getPresetPointerAP(int n) override
    {
        return (n >= 0 && n < NumPresets) ? &currentProgramRecord().presets[n] : nullptr;
    }
    int getPresetSize() override { return (int) sizeof(Preset); }

    void repairPresetRecord(void* record) override
    {
        if (record == nullptr)
            return;
        // Repaired on an aligned copy: the record may sit anywhere in a byte buffer.
        Preset p;
        std::memcpy(&p, record, sizeof(p));
        repairRecord(presetLayout(), &p);
        std::memcpy(record, &p, sizeof(p));
    }

    //==============================================================================================
    // The state chunk: the engine reads and writes it from getStateFormat().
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

    /** The layout a preset pasted from the clipboard is repaired with. */
    virtual const RecordLayout& presetLayout() const = 0;

    Program& currentProgramRecord() noexcept { return programs[(size_t) currentProgram]; }

    void* getInterpolationStart() override { return &interpolationStart; }
    void* getInterpolationTarget() override { return &interpolationTarget; }

    /** The programs; program currentProgram is current. */
    std::unique_ptr<Program[]> programs;
    /** The working copy of the current program's presets. */
    Preset workingPresets[NumPresets] {};
    /** The two ends of a preset interpolation. */
    Preset interpolationStart {};
    Preset interpolationTarget {};
};
