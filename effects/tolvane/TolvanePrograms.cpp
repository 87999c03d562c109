// Programs, presets, preset interpolation, the super slider and random presets of the Tolvane
// processor.

#include "Tolvane.h"

#include "TolvaneFactoryPresets.h"
#include "TolvaneProgramValues.h"

#include "engine/MyNumeric.h"
#include "engine/StateRepair.h"
#include "engine/SuperSlider.h"

#include <algorithm>
#include <cstring>

namespace
{
using namespace TolvaneParam;

// Same default InterSpeed the program constructor uses.
constexpr float defaultInterSpeed = 1.0f / 15.0f;
constexpr int64_t ticksBetweenSteps = 2; // a step needs more than 2 ticks: at least 50 ms
constexpr float randomVariation = 0.1f;  // slot 14: at most +-0.05 around the current value
// Slots 14 and 15 are the random presets; SetPreset ignores any slot above 15.
constexpr int firstRandomSlot = 14;
constexpr int lastSlot = 15;

/** Parameter of each entry of the value array. */
constexpr int valueArrayParameter[Tolvane::kValueArraySize] = {
    transpose1,     delay1,          gain1,          transpose2,     delay2,         gain2,
    periodicFrequency, periodicAmplitude, periodicPhase, randomFrequency, randomAmplitude, randomSmooth,
    feedback,       stereo,          direct,         xfade,          window,         pitchDetector,
    modulationWaveform,
    agitation1Ampl, agitation2Ampl,  agitation3Ampl, agitation4Ampl,
    agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed,
    agitation,
    transpose1Agit, delay1Agit,      gain1Agit,      transpose2Agit, delay2Agit,     gain2Agit,
    periodFreqAgit, periodAmplAgit,  periodPhaseAgit, rndFreqAgit,   rndAmplAgit,    rndSmoothAgit,
    feedbackAgit,   stereoAgit,      directAgit,     xfadeAgit,      windowAgit,
};

/** Parameters whose SyncControl every preset and program selection makes able. */
constexpr int syncableParameters[] = { delay1, delay2, periodicFrequency, randomFrequency, agitation1Speed,
                                       agitation2Speed, agitation3Speed, agitation4Speed, interSpeed };

/** The records' entry of a parameter 3..20 (parameter - 3) or of the waveform (18). */
constexpr int recordSlot(int parameter)
{
    // For example, Delay 1 (4) gives entry 1. Modulation Waveform gives 18, the entry after Pitch
    // Detector's 17.
    return parameter == modulationWaveform ? TolvanePreset::numParameters - 1 : parameter - transpose1;
}

/** The value array of a program or preset record. */
template <typename Record>
void recordToValueArray(const Record& r, float* a)
{
    // Entries 0 to 18 are the 19 parameters, 19 to 22 the four agitation amplitudes, 23 to 26 the
    // four speeds and 27 the switch. The selectors start at kFirstSelectorEntry. This matches the
    // order of valueArrayParameter.
    std::copy(r.parameters, r.parameters + TolvanePreset::numParameters, a);
    a[19] = r.agitationAmplitude1;
    std::copy(r.agitationAmplitudes234, r.agitationAmplitudes234 + 3, a + 20);
    a[23] = r.agitationSpeed1;
    std::copy(r.agitationSpeeds234, r.agitationSpeeds234 + 3, a + 24);
    a[27] = r.agitation;
    std::copy(r.selectors, r.selectors + TolvanePreset::numSelectors, a + Tolvane::kFirstSelectorEntry);
}

/** Fields of the preset that random presets draw, in drawing order. */
constexpr int randomSlot15Fields[] = { transpose1, transpose2, delay1, delay2, feedback, window, direct,
                                       periodicFrequency, periodicAmplitude, randomAmplitude, randomFrequency,
                                       randomSmooth, xfade };
// Slot 14 also varies Gain 1 and Gain 2. Slot 15 leaves both at the start values, because its
// target begins as a copy of the start.
constexpr int randomSlot14Fields[] = { transpose1, transpose2, delay1, delay2, feedback, window, gain1, gain2,
                                       direct, periodicFrequency, periodicAmplitude, randomAmplitude,
                                       randomFrequency, randomSmooth, xfade };
} // namespace

//==================================================================================================
// Records

void Tolvane::InitPreset(TolvanePreset* preset, int row)
{
    if (preset == nullptr)
        return;
    // Agitation values, selectors and the reserved fields are 0.
    std::memset(static_cast<void*>(preset), 0, sizeof(*preset));
    // The factory row fills only the 19 parameters. InterSpeed and state are set afterwards, over
    // the zero fill, and state 2 marks the preset as factory.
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
    // Every program's presets and the working copies all start from the factory rows, slot k from
    // row k.
    for (int p = 0; p < kNumPrograms; ++p)
        for (int k = 0; k < kNumPresets; ++k)
            InitPreset(&programs[(size_t) p].presets[k], k);
    for (int k = 0; k < kNumPresets; ++k)
        InitPreset(&workingPresets[k], k);
    // Position 1 means no interpolation is running; interpolTask only steps while the position is
    // below 1.
    interpolationPosition = 1.0f;
    interpolationStep = 1.0f;
}

void Tolvane::getPresetStates(int* states)
{
    if (states == nullptr)
        return;
    // Writes kNumPresets states, so the caller's array must hold that many.
    for (int k = 0; k < kNumPresets; ++k)
        states[k] = workingPresets[k].state;
}

void* Tolvane::getPresetPointer(int n)
{
    // Returns the working copy of the slot, or null for a slot outside 0 to 15.
    return (n >= 0 && n < kNumPresets) ? &workingPresets[n] : nullptr;
}

void* Tolvane::getPresetPointerAP(int n)
{
    // Unlike getPresetPointer, this points at the preset stored in the current program's record,
    // not at the working copy.
    return (n >= 0 && n < kNumPresets) ? &currentProgramRecord().presets[n] : nullptr;
}

void Tolvane::repairPresetRecord(void* record)
{
    if (record == nullptr)
        return;
    // The record is copied in and out as bytes, so `record` needs no alignment of its own.
    TolvanePreset p;
    std::memcpy(&p, record, sizeof(p));

    // Every value field is a normalised value: finite and within 0..1.
    const auto clipAll = [](float* values, int n)
    {
        repairFloats(values, n);
        for (int i = 0; i < n; ++i)
            values[i] = Clip(0.0f, 1.0f, values[i]);
    };
    clipAll(p.parameters, TolvanePreset::numParameters);
    // The four floats from agitationAmplitude1 sit at offsets 80 to 92 without a gap, so one call
    // covers amplitude 1, speed 1, the switch and InterSpeed.
    clipAll(&p.agitationAmplitude1, 4); // amplitude 1, speed 1, switch, InterSpeed
    clipAll(p.agitationAmplitudes234, 3);
    clipAll(p.agitationSpeeds234, 3);
    clipAll(p.selectors, TolvanePreset::numSelectors);
    repairRange(p.state, 0, 3, 1);
    repairSyncControls(p.syncControls, TolvanePreset::numSyncControls);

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
    const auto& name = programs[(size_t) n].name;
    // strnlen caps the length at the 24-byte field, so a name that fills the field with no
    // terminator is still read within it.
    return juce::String::fromUTF8(name, (int) strnlen(name, sizeof(name)));
}

void Tolvane::changeProgramName(int n, const juce::String& newName)
{
    if (n < 0 || n >= kNumPrograms)
        return;
    auto& name = programs[(size_t) n].name;
    const char* utf8 = newName.toRawUTF8();
    // At most 23 bytes are kept, leaving the last byte for the terminator. For example, if byte 23
    // of a longer name is a continuation byte, the loop backs off to the start of that character.
    size_t length = std::min(std::strlen(utf8), sizeof(name) - 1);
    // Never cut inside a character: back off over UTF-8 continuation bytes.
    while (length > 0 && length < std::strlen(utf8) && (((unsigned char) utf8[length]) & 0xC0) == 0x80)
        --length;
    // Zeroing the whole field first terminates the name and keeps the unused bytes zero.
    std::memset(name, 0, sizeof(name));
    std::memcpy(name, utf8, length);
}

void Tolvane::setCurrentProgram(int n)
{
    if (n < 0 || n >= kNumPrograms)
        return;

    // The interpolation and agitation steps write into the current program's record; neither
    // may run while another record takes its place (both only try these locks).
    const juce::ScopedLock interpolationHold(interpolationLock);
    const juce::ScopedLock agitationHold(agitationLock);

    // In these hosts tempo sync must not snap the values being loaded.
    const int host = getHostType();
    const bool suspendSync = host >= 1 && host <= 4;
    // The flag is later restored to its earlier value rather than cleared, so a caller that
    // already had it set keeps it.
    const bool wasUpdating = syncUpdating;
    if (suspendSync)
        syncUpdating = true;

    // Ends any running interpolation before the record changes, and drops continuing random slots
    // to state 0.
    StopInterpolation();
    ReadTimeInfo();

    // The outgoing program's record keeps the current slot assignment. When the same program is
    // selected again nothing is written back, so the slots reload as the record stores them.
    if (n != currentProgram)
        for (int k = 0; k < TolvaneProgram::numSuperStates; ++k)
            currentProgramRecord().superStates[k] = (int32_t) superStates[k];

    currentProgram = n;
    auto& program = currentProgramRecord();
    // The 16 working presets are replaced wholesale by the program's stored presets.
    std::memcpy(static_cast<void*>(workingPresets), program.presets, sizeof(workingPresets));
    for (int k = 0; k < TolvaneProgram::numSuperStates; ++k)
        superStates[k] = program.superStates[k];
    // The record's sync controls are loaded first. The nine tempo-capable parameters are then made
    // able whatever the record held.
    copySyncControlFrom(program.syncControls);
    for (int i : syncableParameters)
        enableSyncControl(i, nullptr, true);

    float values[kValueArraySize];
    recordToValueArray(program, values);
    // Applies the 45 entries (19 parameters, 9 agitation values, 17 selectors) in
    // valueArrayParameter order.
    setAllParameter(values);

    // InterSpeed and LoadSpeed live outside the value array, so they are set on their own; any
    // non-zero LoadSpeed byte counts as on.
    setIndexedParameter(interSpeed, program.interSpeed);
    setParameterNotifyingHost(loadSpeed, program.loadSpeed != 0 ? 1.0f : 0.0f);
    setIndexedParameter(agitation, program.agitation);
    SetAgitation();

    // Re-applies the mode each of the nine tempo-capable parameters now holds, after the values
    // are in place.
    for (int i : { interSpeed, agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed, delay1, delay2,
                   periodicFrequency, randomFrequency })
        SetSyncMode(i, GetSyncMode(i));

    if (suspendSync)
        syncUpdating = wasUpdating;
}

//==================================================================================================
// Applying values

void Tolvane::setAllParameter(const float* values)
{
    if (values == nullptr)
        return;

    // Nested calls (a super-slider morph inside an interpolation step) keep the outer flag.
    const bool wasSettingAll = settingAllParameters;
    settingAllParameters = true;
    // The displayed agitation group is saved here and put back after the writes, so the loop
    // leaves it as it was.
    const int32_t displayedGroup = agitationGroup;

    // The four resynced parameters re-apply their sync mode before any value is written.
    for (int i : { delay1, delay2, periodicFrequency, randomFrequency })
        SetSyncMode(i, GetSyncMode(i));

    for (int k = 0; k < kValueArraySize; ++k)
        setIndexedParameter(valueArrayParameter[k], values[k]);

    // updateEditor runs twice: once while settingAllParameters is still set, and once after the
    // outer flag is restored and initAllParameterChanged is marked.
    agitationGroup = displayedGroup;
    setAgitationControlsChanged(true);
    updateEditor();
    settingAllParameters = wasSettingAll;
    initAllParameterChanged(true);
    updateEditor();
}

void Tolvane::readValueArray(float* a)
{
    // Reads values back in the same entry order that recordToValueArray writes.
    for (int k = 0; k < kValueArraySize; ++k)
        a[k] = getIndexedParameter(valueArrayParameter[k]);
}

void Tolvane::storeCurrentValues(TolvanePreset& preset)
{
    float a[kValueArraySize];
    readValueArray(a);
    // Does the reverse of recordToValueArray, putting the same entry ranges back into the record's
    // fields.
    std::copy(a, a + TolvanePreset::numParameters, preset.parameters);
    preset.agitationAmplitude1 = a[19];
    std::copy(a + 20, a + 23, preset.agitationAmplitudes234);
    preset.agitationSpeed1 = a[23];
    std::copy(a + 24, a + 27, preset.agitationSpeeds234);
    preset.agitation = a[27];
    std::copy(a + kFirstSelectorEntry, a + kValueArraySize, preset.selectors);
    // InterSpeed and the sync controls are stored outside the value array. The preset's state is
    // left unchanged.
    preset.interSpeed = getIndexedParameter(interSpeed);
    copySyncControlTo(preset.syncControls);
}

//==================================================================================================
// Presets

void Tolvane::SetPreset(long slot, long mode)
{
    // Slots outside 0 to 15 are ignored. Modes other than 0, 1, 2, 3 and 5 do nothing.
    if (slot < 0 || slot > lastSlot)
        return;
    const int n = (int) slot;
    auto& working = workingPresets[n];

    switch (mode)
    {
        // Modes 0 and 3 start an interpolation from the current values toward the slot. Mode 3
        // also marks the slot as continuing (state 3).
        case 0:
        case 3:
        {
            const juce::ScopedLock interpolationHold(interpolationLock);
            // The start keeps the current InterSpeed, so a random target (a copy of the start)
            // loaded with LoadSpeed on keeps the interpolation speed.
            storeCurrentValues(interpolationStart);
            targetPreset = n;

            // Slots below 14, and a random slot the user stored (state 1), recall the working
            // preset. Otherwise the target starts as a copy of the start and gets random fields.
            if (n < firstRandomSlot || working.state == 1)
            {
                interpolationTarget = working;
            }
            else
            {
                interpolationTarget = interpolationStart;
                RandomizePreset(n);
            }

            // InterSpeed's sync control is saved before the target's controls replace all of them.
            // With LoadSpeed off it is put back, so only with LoadSpeed on do the target's
            // InterSpeed and its sync take over.
            const SyncControl interSpeedSync = syncControls[(size_t) interSpeed];
            copySyncControlFrom(interpolationTarget.syncControls);
            if (! loadSpeedOn)
                syncControls[(size_t) interSpeed] = interSpeedSync;
            else
                setIndexedParameter(interSpeed, interpolationTarget.interSpeed);

            // Position 0 lets interpolTask step from here. Elapsed time is measured from the tick
            // taken just below.
            interpolationPosition = 0.0f;
            if (mode == 3)
                working.state = 3;
            lastInterpolationTick = (int64_t) TickCount();
            InitNonInterpolatedParameters();
            break;
        }

        case 1: // store
            // Captures the current values into the working slot and the program record and marks
            // the slot state 1. It then sets Preset to n / 15, so slot 3 gives 0.2.
            storeCurrentValues(working);
            working.state = 1;
            currentProgramRecord().presets[n] = working;
            setIndexedParameter(preset, (float) n / 15.0f);
            break;

        case 2: // reset to the factory row
            // InitPreset leaves state 2, so the slot reads as factory again in both copies.
            InitPreset(&working, n);
            currentProgramRecord().presets[n] = working;
            break;

        case 5: // stored (after a paste): mark and recall
            // Changes no values: it marks the working slot as stored and sets Preset, without
            // writing the program record.
            working.state = 1;
            setIndexedParameter(preset, (float) n / 15.0f);
            break;

        default:
            break;
    }
}

void Tolvane::RandomizePreset(int slot)
{
    // Writes into interpolationTarget, which SetPreset has just set to a copy of the start. Any
    // slot other than 14 and 15 changes nothing.
    auto& p = interpolationTarget.parameters;
    if (slot == lastSlot)
    {
        // Draws each listed field afresh with Rand, regardless of the start.
        for (int parameter : randomSlot15Fields)
            p[recordSlot(parameter)] = Rand();
    }
    else if (slot == firstRandomSlot)
    {
        const auto& start = interpolationStart.parameters;
        for (int parameter : randomSlot14Fields)
        {
            const int k = recordSlot(parameter);
            // Moves each field around its start value and clips the result. For example, a start
            // of 0.98 and an offset of +0.05 gives 1.03, which is clipped to 1.
            p[k] = Clip(0.0f, 1.0f, start[k] + RandC() * randomVariation);
        }
    }
}

void Tolvane::StopInterpolation()
{
    // Position 1 stops interpolTask stepping. Continuing random slots fall back to state 0, so
    // DoInterpolation does not restart them.
    interpolationPosition = 1.0f;
    for (int k = firstRandomSlot; k <= lastSlot; ++k)
        if (workingPresets[k].state == 3)
            workingPresets[k].state = 0;
}

void Tolvane::interpolTask()
{
    // Only tries the lock: while setCurrentProgram or SetPreset holds it, this tick is skipped
    // instead of waiting.
    const juce::ScopedTryLock interpolationHold(interpolationLock);
    if (interpolationHold.isLocked() && interpolationPosition < 1.0f)
        DoInterpolation();
}

void Tolvane::DoInterpolation()
{
    const auto now = (int64_t) TickCount();

    // Steps only after more than ticksBetweenSteps ticks. Otherwise lastInterpolationTick stays
    // put, and the elapsed time counts toward the next call.
    if (now > lastInterpolationTick + ticksBetweenSteps)
    {
        if (interpolationPosition < 1.0f)
        {
            // The advance scales with the elapsed ticks. For example, a step of 0.01 per tick and
            // 5 elapsed ticks add 0.05.
            interpolationPosition = interpolationPosition + (float) (now - lastInterpolationTick) * interpolationStep;
            if (interpolationPosition >= 1.0f)
            {
                interpolationPosition = 1.0f;
                // The first write of a slot holding the target preset does not morph.
                superSliderMorph = false;
                // Each slot holding the target preset sets the super slider to s / 7, so slot 2
                // gives 2/7. If several slots match, the last one's position stays.
                for (int s = 0; s < 8; ++s)
                    if (superStates[s] == targetPreset)
                        setIndexedParameter(superSlider, (float) s / 7.0f);
            }

            const float t = interpolationPosition;
            float start[kValueArraySize], target[kValueArraySize], values[kValueArraySize];
            recordToValueArray(interpolationStart, start);
            recordToValueArray(interpolationTarget, target);
            // Continuous entries blend linearly. For example, t 0.25, start 0.2 and target 0.6
            // give 0.15 + 0.15 = 0.3.
            for (int k = 0; k < kFirstSelectorEntry; ++k)
                values[k] = target[k] * t + start[k] * (1.0f - t);
            // Selectors switch from the start value to the target value at the halfway point.
            for (int k = kFirstSelectorEntry; k < kValueArraySize; ++k)
                values[k] = t < 0.5f ? start[k] : target[k];

            // Parameters touched during the interpolation keep the value they were given.
            const auto touched = [this](int i)
            { return nonInterpolatedSet && i < (int) nonInterpolated.size() && nonInterpolated[(size_t) i] != 0; };
            // Touching Transpose or Transpose Difference also holds Transpose 1 and 2, because
            // both are derived from that pair.
            const bool transposePairTouched = touched(transpose) || touched(transposeDifference);
            for (int k = 0; k < kValueArraySize; ++k)
            {
                const int i = valueArrayParameter[k];
                bool keep = touched(i);
                if (i == transpose1 || i == transpose2)
                    keep = keep || transposePairTouched;
                if (keep)
                    values[k] = getIndexedParameter(i);
            }

            setAllParameter(values);
            // Moving the super slider during an interpolation ends the interpolation after this
            // step.
            if (touched(superSlider))
                StopInterpolation();
        }
        lastInterpolationTick = now;
    }

    // After the last step, a continuing random slot restarts with a fresh target. SetPreset with
    // mode 3 sets the position back to 0.
    if (interpolationPosition == 1.0f)
    {
        // A continuing random preset starts its next random interpolation.
        if (targetPreset == lastSlot && workingPresets[lastSlot].state == 3)
            SetPreset(lastSlot, 3);
        // The position is checked again because the slot 15 restart sets it back to 0.
        if (interpolationPosition == 1.0f && targetPreset == firstRandomSlot
            && workingPresets[firstRandomSlot].state == 3)
            SetPreset(firstRandomSlot, 3);
    }
}

//==================================================================================================
// Super slider

void Tolvane::MakeSuperSlider()
{
    const float s = parameterValues[superSlider];
    // A side without a filled slot takes the other side's slot; no filled slot at all: no morph.
    const auto span = findSuperSliderSpan(superStates, superSliderPositions, s);
    // With no filled slot the super slider changes nothing.
    if (span.isEmpty())
        return;

    // A lower weight below 0.01 snaps to 0, so the upper preset is reached exactly.
    double w = span.lowerWeight;
    if (w < 0.01)
        w = 0.0;

    const auto& lower = workingPresets[(size_t) superStates[span.lower]];
    const auto& upper = workingPresets[(size_t) superStates[span.upper]];
    // The nearer preset is the one with the larger weight; at exactly 0.5 it is the lower one.
    const auto& nearer = w < 0.5 ? upper : lower;

    // Sync controls of these eight tempo parameters come whole from the nearer preset, and each is
    // repaired after copying. InterSpeed's sync control is left as it is.
    for (int i : { delay1, delay2, periodicFrequency, randomFrequency, agitation1Speed, agitation2Speed,
                   agitation3Speed, agitation4Speed })
    {
        syncControls[(size_t) i] = nearer.syncControls[i];
        repairSyncControl(syncControls[(size_t) i]);
    }

    float lowerValues[kValueArraySize], upperValues[kValueArraySize], nearerValues[kValueArraySize];
    float values[kValueArraySize];
    recordToValueArray(lower, lowerValues);
    recordToValueArray(upper, upperValues);
    recordToValueArray(nearer, nearerValues);
    for (int k = 0; k < kFirstSelectorEntry; ++k)
        values[k] = (float) ((double) lowerValues[k] * w + (double) upperValues[k] * (1.0 - w));
    // Selectors are not blended; they take the nearer preset's values.
    for (int k = kFirstSelectorEntry; k < kValueArraySize; ++k)
        values[k] = nearerValues[k];

    setAllParameter(values);
}
