// Program change, preset recall and interpolation, random presets, the super-slider morph and
// storing values, over an effect's value list (ProgramValues). Runs on the message thread, and
// the interpolation step on the agitator thread (on the audio thread when rendering offline).

#include "MyEffect.h"

#include "BandEdges.h"

#include "MyNumeric.h"
#include "NormalisedValue.h"
#include "StateRepair.h"
#include "SuperSlider.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr int64_t ticksBetweenSteps = 2; // a step needs more than 2 ticks: at least 50 ms
constexpr int32_t storedByUser = 1;
constexpr int32_t continuingRandom = 3;
constexpr int32_t endedRandom = 0;

uint8_t* bytes(void* record) noexcept
{
    return static_cast<uint8_t*>(record);
}

int32_t stateOf(const ProgramValues& v, const void* preset) noexcept
{
    int32_t state = 0;
    if (preset != nullptr && v.presetStateOffset != ProgramValues::none)
        std::memcpy(&state, static_cast<const uint8_t*>(preset) + v.presetStateOffset, sizeof(state));
    return state;
}

void setState(const ProgramValues& v, void* preset, int32_t state) noexcept
{
    if (preset != nullptr && v.presetStateOffset != ProgramValues::none)
        std::memcpy(bytes(preset) + v.presetStateOffset, &state, sizeof(state));
}

SyncControl* syncTable(void* record, size_t offset) noexcept
{
    // SyncControl holds an int32 and bools; its tables sit at 4-byte offsets of 4-byte aligned records.
    return record != nullptr && offset != ProgramValues::none ? reinterpret_cast<SyncControl*>(bytes(record) + offset)
                                                              : nullptr;
}

bool contains(const std::vector<int>& list, int i) noexcept
{
    return std::find(list.begin(), list.end(), i) != list.end();
}
} // namespace

//==================================================================================================
// Values and records

void MyEffect::storeProgramValue(int index, float value)
{
    const auto* values = getProgramValues();
    const auto* entry = values != nullptr ? values->find(index) : nullptr;
    if (entry == nullptr)
        return;
    // Host writes, the interpolation and agitation steps, MIDI and the panel store from their own
    // threads; every one of them, and whatever replaces or copies the records, holds this lock.
    const juce::ScopedLock recordHold(interpolationLock);
    values->write(getProgramRecord(currentProgram), false, *entry, value);
}

void* MyEffect::getProgramPreset(int program, int n)
{
    const auto* values = getProgramValues();
    auto* record = bytes(getProgramRecord(program));
    if (values == nullptr || record == nullptr || values->programPresetsOffset == ProgramValues::none || n < 0
        || n >= values->numPresets)
        return nullptr;
    return record + values->programPresetsOffset + (size_t) n * (size_t) getPresetSize();
}

void MyEffect::readValueList(float* out)
{
    const auto* values = getProgramValues();
    if (values == nullptr)
        return;
    int k = 0;
    for (const auto& v : values->values)
        if (v.inValueList())
            out[k++] = getIndexedParameter(v.parameter);
}

void MyEffect::storeCurrentValues(void* preset)
{
    const auto* values = getProgramValues();
    if (values == nullptr || preset == nullptr)
        return;
    // The value list and the kept values a preset carries (InterSpeed), then the tempo settings.
    for (const auto& v : values->values)
        values->write(preset, true, v, getIndexedParameter(v.parameter));
    if (auto* table = syncTable(preset, values->presetSyncOffset))
        copySyncControlTo(table);
}

void MyEffect::setAllParameter(const float* list)
{
    const auto* values = getProgramValues();
    if (values == nullptr || list == nullptr)
        return;

    // Nested calls (a super-slider morph inside an interpolation step) keep the outer flag.
    const auto outerThread = valueListThread.load();
    valueListThread = juce::Thread::getCurrentThreadId();
    const int32_t displayedGroup = agitationGroup;

    for (int i : values->resyncedBeforeValues)
        SetSyncMode(i, GetSyncMode(i));

    if (! values->storedBeforeSetters.empty())
    {
        int k = 0;
        for (const auto& v : values->values)
            if (v.inValueList())
            {
                if (contains(values->storedBeforeSetters, v.parameter))
                    storeParameterValue(v.parameter, sanitiseNormalised(list[k]));
                ++k;
            }
    }

    int k = 0;
    for (const auto& v : values->values)
        if (v.inValueList())
            setIndexedParameter(v.parameter, list[k++]);

    agitationGroup = displayedGroup;
    setAgitationControlsChanged(true);
    updateEditor();
    valueListThread = outerThread;
    initAllParameterChanged(true);
    updateEditor();
}

//==================================================================================================
// Program change

void MyEffect::setCurrentProgram(int n)
{
    const int count = getMyNumParameters();
    std::vector<float> before((size_t) count);
    for (int i = 0; i < count; ++i)
        before[(size_t) i] = getIndexedParameter(i);

    selectProgram(n);

    // Host adapters keep their own copy of every value. A host's program change reaches us
    // inside the adapter's own program write, so what it moved is reported the way a host
    // write's other values are: once more by the engine timer, after the adapter has returned.
    // (During construction nobody listens yet.)
    if (! constructionDone)
        return;
    ++hostWriteDepth;
    for (int i = 0; i < count; ++i)
        if (getIndexedParameter(i) != before[(size_t) i])
            notifyHostOfParameterChange(i);
    --hostWriteDepth;

    // Told of the change, JUCE's VST3 adapter hands the host the selected program's value. Only
    // on the message thread: elsewhere (a Linux host before it shows the editor, while the adapter
    // runs a message thread of its own) the adapter would ask the host to re-read its values from
    // that other thread, a request hosts take on their own thread only (JUCE's hosting then
    // crashes when the plug-in goes before it has served it). A host's own write of the program
    // control is snapped to the program's value in the bundle, on the host's thread
    // (Vst3ProgramControl).
    if (juce::MessageManager::existsAndIsCurrentThread())
        updateHostDisplay(juce::AudioProcessor::ChangeDetails().withProgramChanged(true));
}

void MyEffect::selectProgram(int n)
{
    const auto* values = getProgramValues();
    auto* record = bytes(getProgramRecord(n));
    if (values == nullptr || record == nullptr)
        return;

    // The interpolation and agitation steps write into the current program's record; neither
    // may run while another record takes its place (both only try these locks).
    const juce::ScopedLock interpolationHold(interpolationLock);
    const juce::ScopedLock agitationHold(agitationLock);

    // In these hosts tempo sync must not snap the values being loaded.
    const int host = getHostType();
    const bool suspendSync = host >= 1 && host <= 4;
    const bool wasUpdating = syncUpdating;
    if (suspendSync)
        syncUpdating = true;

    StopInterpolation();
    ReadTimeInfo();

    const size_t cellsAt = values->programSuperCellsOffset;
    if (n != currentProgram && cellsAt != ProgramValues::none)
    {
        int32_t cells[8];
        for (int k = 0; k < 8; ++k)
            cells[k] = (int32_t) superStates[k];
        std::memcpy(bytes(getProgramRecord(currentProgram)) + cellsAt, cells, sizeof(cells));
    }

    currentProgram = n;
    const size_t presetBytes = (size_t) getPresetSize();
    for (int k = 0; k < values->numPresets; ++k)
        if (void* working = getPresetPointer(k))
            std::memcpy(working, getProgramPreset(n, k), presetBytes);
    if (cellsAt != ProgramValues::none)
    {
        int32_t cells[8];
        std::memcpy(cells, record + cellsAt, sizeof(cells));
        for (int k = 0; k < 8; ++k)
            superStates[k] = cells[k];
    }
    if (const auto* table = syncTable(record, values->programSyncOffset))
        copySyncControlFrom(table);
    for (int i : values->tempoParameters)
        enableSyncControl(i, nullptr, true);

    float list[ProgramValues::maxValueListSize];
    values->readValueList(record, false, list);
    setAllParameter(list);

    for (int i : values->programChangeTail)
    {
        const auto* v = values->find(i);
        const float value = v != nullptr ? values->read(record, false, *v) : getIndexedParameter(i);
        if (contains(values->hostNotified, i))
            setParameterNotifyingHost(i, value);
        else
            setIndexedParameter(i, value);
    }
    SetAgitation();

    for (int i : values->tempoParameters)
        SetSyncMode(i, GetSyncMode(i));

    if (suspendSync)
        syncUpdating = wasUpdating;
}

//==================================================================================================
// Presets

void MyEffect::SetPreset(long slot, long mode)
{
    const auto* values = getProgramValues();
    if (values == nullptr || slot < 0 || slot >= values->numPresets)
        return;
    const int n = (int) slot;
    void* working = getPresetPointer(n);
    void* start = getInterpolationStart();
    void* target = getInterpolationTarget();
    const size_t presetBytes = (size_t) getPresetSize();
    if (working == nullptr || start == nullptr || target == nullptr)
        return;
    const float slotValue = (float) n / (float) (values->numPresets - 1);

    switch (mode)
    {
        case 0:
        case 3:
        {
            const juce::ScopedLock interpolationHold(interpolationLock);
            // The start keeps the current InterSpeed, so a random target (a copy of the start)
            // loaded with LoadSpeed on keeps the interpolation speed.
            storeCurrentValues(start);
            targetPreset = n;

            const bool random = values->hasRandomSlots() && n >= values->firstRandomSlot
                                && stateOf(*values, working) != storedByUser;
            if (! random)
            {
                std::memcpy(target, working, presetBytes);
            }
            else
            {
                std::memcpy(target, start, presetBytes);
                RandomizePreset(n);
            }

            const int speed = values->interSpeed;
            const bool loadSpeedOn = values->loadSpeed >= 0 && getIndexedParameter(values->loadSpeed) >= 0.5f;
            const SyncControl speedSync = speed >= 0 ? syncControls[(size_t) speed] : SyncControl {};
            if (const auto* table = syncTable(target, values->presetSyncOffset))
                copySyncControlFrom(table);
            if (speed >= 0)
            {
                if (! loadSpeedOn)
                {
                    syncControls[(size_t) speed] = speedSync;
                    publishTempoFollowing();
                }
                else if (const auto* v = values->find(speed))
                    setIndexedParameter(speed, values->read(target, true, *v));
            }

            interpolationPosition = 0.0f;
            if (mode == 3)
                setState(*values, working, continuingRandom);
            lastInterpolationTick = (int64_t) TickCount();
            InitNonInterpolatedParameters();
            break;
        }

        case 1: // store
            storeCurrentValues(working);
            setState(*values, working, storedByUser);
            std::memcpy(getProgramPreset(currentProgram, n), working, presetBytes);
            if (values->presetSelector >= 0)
                setIndexedParameter(values->presetSelector, slotValue);
            break;

        case 2: // reset to the factory values
            initPresetRecord(working, n);
            std::memcpy(getProgramPreset(currentProgram, n), working, presetBytes);
            break;

        case 5: // stored (after a paste): mark and recall
            setState(*values, working, storedByUser);
            if (values->presetSelector >= 0)
                setIndexedParameter(values->presetSelector, slotValue);
            break;

        default:
            break;
    }
}

void MyEffect::RandomizePreset(int slot)
{
    const auto* values = getProgramValues();
    void* target = getInterpolationTarget();
    const void* start = getInterpolationStart();
    if (values == nullptr || target == nullptr || start == nullptr || ! values->hasRandomSlots())
        return;

    const auto vary = [&](const std::vector<int>& parameters) {
        for (int i : parameters)
            if (const auto* v = values->find(i))
                values->write(target, true, *v,
                              Clip(0.0f, 1.0f, values->read(start, true, *v) + RandC() * values->randomVariation));
    };
    // Each band in turn: `edgesOf` gives its new edges from its edges at the start.
    const auto moveBands = [&](auto&& edgesOf) {
        for (const auto& band : values->bandsInRandomSlots)
        {
            const auto* low = values->find(band.low);
            const auto* high = values->find(band.high);
            if (low == nullptr || high == nullptr)
                continue;
            const bandEdges::Edges e = edgesOf(values->read(start, true, *low), values->read(start, true, *high));
            values->write(target, true, *low, e.low);
            values->write(target, true, *high, e.high);
        }
    };
    if (slot == values->numPresets - 1)
    {
        moveBands([](float, float) { return bandEdges::drawn(Rand); });
        for (int i : values->drawnInLastSlot)
            if (const auto* v = values->find(i))
                values->write(target, true, *v, Rand());
        vary(values->variedInLastSlot);
    }
    else if (slot == values->firstRandomSlot)
    {
        moveBands([&](float low, float high) { return bandEdges::varied(low, high, values->randomVariation, RandC); });
        vary(values->variedInFirstRandomSlot);
    }
}

void MyEffect::StopInterpolation()
{
    interpolationPosition = 1.0f;
    const auto* values = getProgramValues();
    if (values == nullptr || ! values->hasRandomSlots())
        return;
    for (int k = values->firstRandomSlot; k < values->numPresets; ++k)
    {
        void* working = getPresetPointer(k);
        if (stateOf(*values, working) == continuingRandom)
            setState(*values, working, endedRandom);
    }
}

//==================================================================================================
// Interpolation step

void MyEffect::interpolTask()
{
    const juce::ScopedTryLock interpolationHold(interpolationLock);
    if (interpolationHold.isLocked() && interpolationPosition < 1.0f)
        DoInterpolation();
}

bool MyEffect::keptDuringInterpolation(int parameter)
{
    // A value moved by a coupled write counts as touched too (writeCoupled).
    return nonInterpolatedSet && parameter >= 0 && parameter < (int) nonInterpolated.size()
           && nonInterpolated[(size_t) parameter] != 0;
}

void MyEffect::DoInterpolation()
{
    const auto* values = getProgramValues();
    if (values == nullptr)
        return;
    const auto now = (int64_t) TickCount();

    if (now > lastInterpolationTick + ticksBetweenSteps)
    {
        if (interpolationPosition < 1.0f)
        {
            interpolationPosition = interpolationPosition + (float) (now - lastInterpolationTick) * interpolationStep;
            if (interpolationPosition >= 1.0f)
            {
                interpolationPosition = 1.0f;
                // The first write of a slot holding the target preset does not morph.
                superSliderMorph = false;
                for (int s = 0; s < 8; ++s)
                    if (superStates[s] == targetPreset && values->superSlider >= 0)
                        setIndexedParameter(values->superSlider, (float) s / 7.0f);
            }

            const float t = interpolationPosition;
            float list[ProgramValues::maxValueListSize];
            int k = 0;
            for (const auto& v : values->values)
            {
                if (! v.inValueList())
                    continue;
                const float a = values->read(getInterpolationStart(), true, v);
                const float b = values->read(getInterpolationTarget(), true, v);
                float value = valueBetween(v, a, b, t);
                // Parameters touched during the interpolation keep the value they were given.
                if (keptDuringInterpolation(v.parameter))
                    value = getIndexedParameter(v.parameter);
                list[k++] = value;
            }

            setAllParameter(list);
            if (values->superSlider >= 0 && nonInterpolatedSet && values->superSlider < (int) nonInterpolated.size()
                && nonInterpolated[(size_t) values->superSlider] != 0)
                StopInterpolation();
        }
        lastInterpolationTick = now;
    }

    if (interpolationPosition == 1.0f && values->hasRandomSlots())
    {
        // A continuing random preset starts its next random interpolation.
        const int lastSlot = values->numPresets - 1;
        if (targetPreset == lastSlot && stateOf(*values, getPresetPointer(lastSlot)) == continuingRandom)
            SetPreset(lastSlot, 3);
        const int first = values->firstRandomSlot;
        if (interpolationPosition == 1.0f && targetPreset == first
            && stateOf(*values, getPresetPointer(first)) == continuingRandom)
            SetPreset(first, 3);
    }
}

//==================================================================================================
// Super slider

void MyEffect::MakeSuperSlider()
{
    const auto* values = getProgramValues();
    if (values == nullptr || values->superSlider < 0)
        return;
    const float s = getIndexedParameter(values->superSlider);
    // A side without a filled slot takes the other side's slot; no filled slot at all: no morph.
    const auto span = findSuperSliderSpan(superStates, superSliderPositions, s);
    if (span.isEmpty())
        return;

    double w = span.lowerWeight;
    if (w < 0.01)
        w = 0.0;

    // A value list applied at once, as a recall step applies one: under the records' lock.
    const juce::ScopedLock recordHold(interpolationLock);
    const void* lower = getPresetPointer((int) superStates[span.lower]);
    const void* upper = getPresetPointer((int) superStates[span.upper]);
    const void* nearer = w < 0.5 ? upper : lower;
    if (lower == nullptr || upper == nullptr)
        return;

    if (const auto* table = syncTable(const_cast<void*>(nearer), values->presetSyncOffset))
    {
        for (int i : values->tempoParameters)
        {
            const auto* v = values->find(i);
            if (v == nullptr || ! v->inValueList())
                continue;
            syncControls[(size_t) i] = table[i];
            repairSyncControl(syncControls[(size_t) i]);
        }
        publishTempoFollowing();
    }

    float list[ProgramValues::maxValueListSize];
    int k = 0;
    for (const auto& v : values->values)
    {
        if (! v.inValueList())
            continue;
        if (v.motion == ValueMotion::switched || v.motion == ValueMotion::glidedNearerInMorph)
            list[k++] = values->read(nearer, true, v);
        else if (v.motion == ValueMotion::switchedAtEnds)
            list[k++] = valueBetween(v, values->read(upper, true, v), values->read(lower, true, v), (float) w);
        else
            list[k++] = (float) ((double) values->read(lower, true, v) * w + (double) values->read(upper, true, v) * (1.0 - w));
    }
    setAllParameter(list);
}
