// The indexed-parameter operations of an effect, read from its parameter table: names, flags and
// defaults, value texts and typed entries, and where a written value goes (engine fields, the
// program record, DSP slots, the other members of its coupling). Setters run on the message,
// agitator or host thread, or on the audio thread while rendering offline; the DSP takes its values
// from the slots at the top of a block. In real time the audio thread stores only values (and DSP
// slots) of host writes, snapped to the tempo where they follow it: applySignalWrite takes no lock
// and allocates nothing.

#include "MyEffect.h"

#include "MyNumeric.h"
#include "MyValueFunctions.h"
#include "NormalisedValue.h"
#include "SuperSlider.h"
#include "TempoSnap.h"
#include "ValueFamilies.h"

#include <algorithm>
#include <cmath>

namespace
{
const ParameterRow& emptyRow()
{
    static const ParameterRow row;
    return row;
}

/** Grid the super-slider text search walks: fine enough that every "%5.2f" text is met. */
constexpr int superSliderSearchPoints = 8192;
} // namespace

void MyEffect::useParameterTable(const ParameterTable& table)
{
    parameterTable = &table;
    parameterValues = std::make_unique<std::atomic<float>[]>((size_t) table.size());
    // A group holds each parameter at most once: filing one into a group later, on whatever thread
    // applies a value list (the audio thread when rendering offline), never allocates.
    for (auto& list : agitationLists)
        list.reserve((size_t) table.size());
    dspSlots = std::make_unique<std::atomic<float>[]>((size_t) std::max(1, table.numDspSlots()));
    uint64_t all = 0;
    for (int i = 0; i < table.size(); ++i)
    {
        const auto& r = table[i];
        parameterValues[(size_t) i].store(r.defaultValue, std::memory_order_relaxed);
        if (r.dspTarget >= 0)
        {
            dspSlots[(size_t) r.dspTarget].store(r.defaultValue, std::memory_order_relaxed);
            all |= uint64_t { 1 } << r.dspTarget;
        }
    }
    dspSlotsChanged.store(all, std::memory_order_release);
}

void MyEffect::storeParameterValue(int index, float value) noexcept
{
    if (parameterTable == nullptr || index < 0 || index >= parameterTable->size())
        return;
    parameterValues[(size_t) index].store(value, std::memory_order_relaxed);
    const int slot = (*parameterTable)[index].dspTarget;
    if (slot < 0)
        return;
    auto& held = dspSlots[(size_t) slot];
    const auto* repeating = signalRepeatThread.load(std::memory_order_relaxed);
    if (repeating != nullptr && repeating == juce::Thread::getCurrentThreadId()
        && held.load(std::memory_order_relaxed) == value)
        return; // the audio thread took this very write already
    held.store(value, std::memory_order_relaxed);
    dspSlotsChanged.fetch_or(uint64_t { 1 } << slot, std::memory_order_release);
}

//==================================================================================================
// Couplings

uint32_t MyEffect::moveCoupled(const Coupling& coupling, int index, float value, float* values) noexcept
{
    // Members keep their values in the record or the effect: parameterValues holds them all.
    for (int k = 0; k < coupling.size(); ++k)
        values[k] = parameterValues[(size_t) coupling.member(k)].load(std::memory_order_relaxed);
    const uint32_t set = coupling.apply(coupling.positionOf(index), value, values);
    for (int k = 0; k < coupling.size(); ++k)
        if (((set >> k) & 1u) != 0)
            storeParameterValue(coupling.member(k), sanitiseNormalised(values[k]));
    return set;
}

void MyEffect::writeCoupled(const Coupling& coupling, int index, float value)
{
    float values[Coupling::maxMembers];
    const uint32_t set = moveCoupled(coupling, index, value, values);
    for (int k = 0; k < coupling.size(); ++k)
    {
        if (((set >> k) & 1u) == 0)
            continue;
        const int member = coupling.member(k);
        const bool written = member == index;
        const float v = sanitiseNormalised(values[k]);
        // A value moved with one set by hand counts as set by hand.
        if (! written)
            NonInterpolateParameter(member, true);
        if ((*parameterTable)[member].isInRecord() && (written || ! coupling.isView(k)))
            storeProgramValue(member, v);
        if (parameterTable->selectorOf(member) >= 0)
            resetAgitation(member);
    }
    // The host keeps its own copy of each moved value, and of the written one when the rule kept
    // it from what was written (an edge clamped at the other); told once all of them are stored.
    for (int k = 0; k < coupling.size(); ++k)
    {
        if (((set >> k) & 1u) == 0)
            continue;
        const int member = coupling.member(k);
        if (member != index || sanitiseNormalised(values[k]) != value)
            notifyHostOfParameterChange(member);
    }
}

bool MyEffect::applySignalWrite(int index, float value) noexcept
{
    if (parameterTable == nullptr || ! parameterTable->storesForSignalPathOnly(index))
        return false;
    const auto& row = (*parameterTable)[index];
    float v = sanitiseNormalised(value);
    // The snap the setter makes (SearchSyncValue), at the tempo this thread read at the top of the
    // block; the setter's bookkeeping (sync record, sign) follows when it runs.
    if (row.canSync() && followsTempo(index))
    {
        const SyncTempo tempo { msPerWholeNote, timeSigNumerator, timeSigDenominator };
        const float current = parameterValues[(size_t) index].load(std::memory_order_relaxed);
        if (const auto snap = snapToTempo(row, v, getValueContext(), tempo, current))
            v = sanitiseNormalised(snap->value);
    }
    v = row.storedValue(v);
    if (const auto* coupling = row.coupling)
    {
        float values[Coupling::maxMembers];
        moveCoupled(*coupling, index, v, values);
    }
    else
    {
        storeParameterValue(index, v);
    }
    return true;
}

//==================================================================================================
// Row facts

namespace
{
const ParameterRow& rowOf(const ParameterTable* table, int index)
{
    return table != nullptr ? (*table)[index] : emptyRow();
}
} // namespace

bool MyEffect::getIndexedParameterDiscrete(int index)
{
    return rowOf(parameterTable, index).discrete;
}

int MyEffect::getIndexedParameterNumSteps(int index)
{
    return rowOf(parameterTable, index).numSteps;
}

juce::String MyEffect::getIndexedParameterName(int index)
{
    return rowOf(parameterTable, index).name;
}

bool MyEffect::getIndexedParameterStat(int index)
{
    return rowOf(parameterTable, index).stat;
}

float MyEffect::getIndexedDefaultValue(int index)
{
    return rowOf(parameterTable, index).defaultValue;
}

bool MyEffect::isMetaIndexedParameter(int index) const
{
    return rowOf(parameterTable, index).meta;
}

float MyEffect::getSyncMsFromValue(int index, float value)
{
    return syncMsFromValue(rowOf(parameterTable, index).sync, value);
}

float MyEffect::getSyncValueFromMs(int index, float ms)
{
    return syncValueFromMs(rowOf(parameterTable, index).sync, ms);
}

//==================================================================================================
// Texts

juce::String MyEffect::getIndexedParameterTextFromValue(int index, float value, int)
{
    char text[kMaxValueText] = {};
    const float v = sanitiseNormalised(value);
    const auto& row = rowOf(parameterTable, index);
    if (row.hostTextAtZero != nullptr && v == 0.0f)
        return row.hostTextAtZero;
    if (row.syncedValueText && row.canSync() && GetSyncMode(index))
    {
        SyncToDelaiStr(index, text);
        return juce::String::fromUTF8(text);
    }
    if (isSuperSlider(index))
        getSuperText(v, text);
    else if (row.valueFamily != nullptr && row.valueFamily->text != nullptr)
        row.valueFamily->text(v, text, getValueContext());
    else
        return " ";
    return juce::String::fromUTF8(text);
}

juce::String MyEffect::getIndexedParameterText(int index)
{
    if (parameterTable == nullptr || index < 0 || index >= parameterTable->size())
        return " ";
    const auto& row = (*parameterTable)[index];
    if (row.canSync() && GetSyncMode(index))
    {
        char text[kMaxValueText] = {};
        SyncToDelaiStr(index, text);
        return juce::String::fromUTF8(text);
    }
    // The switch shows whether agitation runs, which starts above 0.5.
    if (row.home == ValueHome::agitationSwitch)
        return agitationOn ? "on" : "off";
    if (row.hostTextAtZero != nullptr && row.valueFamily != nullptr && row.valueFamily->text != nullptr)
    {
        char text[kMaxValueText] = {};
        row.valueFamily->text(sanitiseNormalised(getIndexedParameter(index)), text, getValueContext());
        return juce::String::fromUTF8(text);
    }
    return getIndexedParameterTextFromValue(index, getIndexedParameter(index), kMaxValueText);
}

float MyEffect::getIndexedParameterValueFromText(int index, juce::String text)
{
    const auto& row = rowOf(parameterTable, index);
    std::optional<float> value;
    if (isSuperSlider(index))
        value = superSliderValueFromText(text.toRawUTF8(), getIndexedParameter(index));
    else if (row.valueFamily != nullptr && row.valueFamily->parse != nullptr)
        value = row.valueFamily->parse(text.toRawUTF8(), getValueContext());
    // A text the family cannot read changes nothing: the current value comes back.
    return value ? *value : getIndexedParameter(index);
}

std::optional<float> MyEffect::superSliderValueFromText(const char* text, float current)
{
    const auto typed = leadingNumber(text);
    if (! typed)
        return std::nullopt;
    if (findSuperSliderSpan(superStates, superSliderPositions, 0.0f).isEmpty())
        return std::nullopt; // every cell empty: the text is "  off"

    const auto distance = [this, &typed](float x)
    {
        const auto span = findSuperSliderSpan(superStates, superSliderPositions, x);
        return std::abs(superSliderPresetNumber(superStates, span) - *typed);
    };

    // The preset number is piecewise linear in the slider value: the nearest grid point, then
    // the exact point around it.
    float best = 0.0f;
    float bestDistance = distance(0.0f);
    for (int k = 1; k <= superSliderSearchPoints; ++k)
    {
        const float x = (float) k / (float) superSliderSearchPoints;
        const float d = distance(x);
        if (d < bestDistance || (d == bestDistance && std::abs(x - current) < std::abs(best - current)))
        {
            best = x;
            bestDistance = d;
        }
    }
    float lo = std::max(0.0f, best - 1.0f / superSliderSearchPoints);
    float hi = std::min(1.0f, best + 1.0f / superSliderSearchPoints);
    for (int i = 0; i < 40 && bestDistance > 0.0f; ++i)
    {
        const float a = lo + (hi - lo) / 3.0f;
        const float b = hi - (hi - lo) / 3.0f;
        if (distance(a) < distance(b))
            hi = b;
        else
            lo = a;
        const float mid = 0.5f * (lo + hi);
        if (distance(mid) < bestDistance)
        {
            best = mid;
            bestDistance = distance(mid);
        }
    }
    return best;
}

//==================================================================================================
// Values

float MyEffect::getIndexedParameter(int index)
{
    if (parameterTable == nullptr || index < 0 || index >= parameterTable->size())
        return 0.0f;
    const auto& row = (*parameterTable)[index];
    const int g = row.group;
    switch (row.home)
    {
        case ValueHome::agitationAmplitude: return agitationAmplitudes[g];
        case ValueHome::agitationSpeed: return agitationSpeedValues[g];
        case ValueHome::agitationSwitch: return agitationSwitchValue;
        default: break;
    }
    return parameterValues[(size_t) index].load(std::memory_order_relaxed);
}

void MyEffect::setIndexedParameter(int index, float value)
{
    if (parameterTable == nullptr || index < 0 || index >= parameterTable->size())
        return;
    const auto& row = (*parameterTable)[index];

    float v = sanitiseNormalised(value);
    NonInterpolateParameter(index, true);
    if (row.canSync())
        v = sanitiseNormalised(SearchSyncValue(index, v));
    v = row.storedValue(v);

    if (row.coupling != nullptr)
    {
        writeCoupled(*row.coupling, index, v);
        updateEditor();
        return;
    }

    const int g = row.group;
    switch (row.home)
    {
        case ValueHome::record:
            storeParameterValue(index, v);
            if (parameterTable->selectorOf(index) >= 0)
                resetAgitation(index);
            break;
        case ValueHome::interpolationSpeed:
            storeParameterValue(index, v);
            interpolationStep = rampIncrement(FloatToInterSpeed, v);
            break;
        case ValueHome::agitationAmplitude:
            storeParameterValue(index, v);
            agitationAmplitudes[g] = v;
            break;
        case ValueHome::agitationSpeed:
            storeParameterValue(index, v);
            agitationSpeedValues[g] = v;
            agitationSpeeds[g] = rampIncrement(FloatToAgitationSpeed, v);
            break;
        case ValueHome::agitationSwitch:
            storeParameterValue(index, v);
            agitationSwitchValue = v;
            agitationOn = v > 0.5f;
            break;
        case ValueHome::agitationSelector:
            v = setAgitationForParam(g, index, v);
            storeParameterValue(index, v);
            break;
        case ValueHome::effect:
            storeParameterValue(index, v);
            break;
    }
    if (row.isInRecord())
        storeProgramValue(index, v);

    updateEditor();
}
