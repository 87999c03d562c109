// Agitation: agitated parameters move in straight ramps between random targets drawn around
// their base values, in four groups with their own speed and amplitude.
//
// The group lists are changed on the message thread while the agitator thread (or the audio
// thread while rendering offline) walks them. agitationLock guards them; the step and
// resetAgitation only try it, so neither ever waits: a step that finds the lists busy is left to
// the next one (30 ms later; progress follows the elapsed ticks, so nothing is lost), and a reset
// that finds them busy is noted in pendingAgitationResets and done at the start of the next step.
//
// Values the agitation writes must not re-base their own ramps. Whether a write comes from the
// agitation is a property of the writing thread, so it is kept per thread (agitationWriter);
// settingWithoutAgitation is still set for whoever reads it.

#include "MyEffect.h"

#include "MyNumeric.h"
#include "MyValueFunctions.h"

#include <algorithm>

namespace
{
constexpr int64_t minTicksBetweenSteps = 3; // 50 ms
constexpr int pendingBitsPerWord = 64;
constexpr int pendingWords = 4;

/** The effect whose agitation is writing a value on this thread, if any. */
thread_local const MyEffect* agitationWriter = nullptr;

/** Amplitude 0..1 of a group from its normalised amplitude value. */
float groupAmplitude(float normalised) noexcept
{
    return FloatToAgitationAmpl(normalised, nullptr);
}

/** A random target within amplitude / 2 of `base`, kept in 0..1. */
float targetAround(float base, float amplitude) noexcept
{
    return Clip(0.0f, 1.0f, base + RandC() * amplitude);
}

/** Starts a new ramp from the parameter's current value, which also becomes its base. */
void restartRamp(MyEffect& effect, MyEffect::agitationStruct& e, float amplitude)
{
    effect.setSpecificAgitationInitialization(e.paramIndex);
    if (! effect.doSpecificRandomizeAgitation(e.paramIndex, amplitude))
    {
        const float v = effect.getIndexedParameter(e.paramIndex);
        e.base = v;
        e.start = v;
        e.target = targetAround(v, amplitude);
    }
    e.progress = 0.0f;
}

void removeParameter(std::vector<MyEffect::agitationStruct>& list, int index)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [index](const MyEffect::agitationStruct& e) { return e.paramIndex == index; }),
               list.end());
}
} // namespace

void MyEffect::setParameterNoAgit(int index, float value)
{
    const auto* previousWriter = agitationWriter;
    const bool was = settingWithoutAgitation;
    agitationWriter = this;
    settingWithoutAgitation = true;
    setIndexedParameter(index, value);
    settingWithoutAgitation = was;
    agitationWriter = previousWriter;
}

float MyEffect::setAgitationForParam(int index, int selectorIndex, float value)
{
    float previous = getIndexedParameter(selectorIndex);
    if (! (previous >= 0.0f && previous <= 1.0f))
        previous = 0.0f;
    const float selector = Clip(0.0f, 1.0f, value);

    bool oldOn = StateFromAgitationIDValue(previous);
    int oldGroup = AgitationIDFromAgitationIDValue(previous);
    const bool newOn = StateFromAgitationIDValue(selector);
    const int newGroup = AgitationIDFromAgitationIDValue(selector);

    const juce::ScopedLock lock(agitationLock);

    // The list the parameter is filed in knows best where it is.
    bool found = false;
    for (int g = 0; g < 4 && ! found; ++g)
    {
        for (const auto& e : agitationLists[g])
        {
            if (e.paramIndex == index)
            {
                oldOn = StateFromAgitationIDValue(e.selector);
                oldGroup = AgitationIDFromAgitationIDValue(e.selector);
                found = true;
                break;
            }
        }
    }
    if (found && oldOn == newOn && oldGroup == newGroup)
        return selector;

    if (oldGroup != newGroup)
    {
        removeParameter(agitationLists[oldGroup], index);
        if (newOn)
        {
            agitationGroup = newGroup;
            agitationControlsChanged = true;
            updateEditor();
        }
    }

    if (newOn)
    {
        const float a = groupAmplitude(agitationAmplitudes[newGroup]);
        const float v = getIndexedParameter(index);
        setSpecificAgitationInitialization(index);
        doSpecificRandomizeAgitation(index, a);
        // Progress 1: the next step starts the first ramp from the then current value.
        agitationLists[newGroup].push_back({ index, selector, v, targetAround(v, a), v, 1.0f });
    }
    else
    {
        removeParameter(agitationLists[newGroup], index);
    }
    return selector;
}

void MyEffect::SetAgitation()
{
    if (! agitationOn || agitationWriter == this)
        return;

    const juce::ScopedLock lock(agitationLock);
    for (auto& word : pendingAgitationResets)
        word = 0; // every ramp restarts here anyway

    for (int g = 0; g < 4; ++g)
    {
        const float a = groupAmplitude(agitationAmplitudes[g]);
        for (auto& e : agitationLists[g])
            restartRamp(*this, e, a);
    }
    lastAgitationTick = (int64_t) TickCount();
}

void MyEffect::resetAgitation(int index)
{
    if (! agitationOn || agitationWriter == this || index < 0)
        return;

    const auto restartFirst = [this, index]
    {
        for (int g = 0; g < 4; ++g)
        {
            for (auto& e : agitationLists[g])
            {
                if (e.paramIndex == index)
                {
                    restartRamp(*this, e, groupAmplitude(agitationAmplitudes[g]));
                    return;
                }
            }
        }
    };

    const juce::ScopedTryLock lock(agitationLock);
    if (lock.isLocked())
    {
        restartFirst();
        return;
    }

    if (index < pendingWords * pendingBitsPerWord)
    {
        pendingAgitationResets[index / pendingBitsPerWord].fetch_or(uint64_t { 1 } << (index % pendingBitsPerWord));
        return;
    }

    // No effect has this many parameters; wait rather than lose the reset.
    const juce::ScopedLock wait(agitationLock);
    restartFirst();
}

void MyEffect::DoAgitation()
{
    // The agitated values go into the program record, whose lock (interpolationLock) is taken
    // before agitationLock everywhere, storeProgramValue included.
    const juce::ScopedTryLock recordHold(interpolationLock);
    const juce::ScopedTryLock lock(agitationLock);
    if (! recordHold.isLocked() || ! lock.isLocked())
        return;

    const auto now = (int64_t) TickCount();
    if (lastAgitationTick + minTicksBetweenSteps - 1 >= now)
        return;

    // Resets that arrived while the lists were busy.
    for (int w = 0; w < pendingWords; ++w)
    {
        auto bits = pendingAgitationResets[w].exchange(0);
        for (int b = 0; bits != 0; ++b, bits >>= 1)
        {
            if ((bits & 1) == 0)
                continue;
            const int index = w * pendingBitsPerWord + b;
            bool done = false;
            for (int g = 0; g < 4 && ! done; ++g)
            {
                for (auto& e : agitationLists[g])
                {
                    if (e.paramIndex == index)
                    {
                        restartRamp(*this, e, groupAmplitude(agitationAmplitudes[g]));
                        done = true;
                        break;
                    }
                }
            }
        }
    }

    const float elapsed = (float) (now - lastAgitationTick);
    for (int g = 0; g < 4; ++g)
    {
        auto& list = agitationLists[g];
        const float speed = agitationSpeeds[g];
        const float a = groupAmplitude(agitationAmplitudes[g]);

        // By index: an effect's setter runs in the loop, and the list must not be walked by
        // iterator across it.
        for (size_t k = 0; k < list.size(); ++k)
        {
            auto e = list[k];
            if (e.progress < 1.0f)
            {
                e.progress = std::min(1.0f, e.progress + elapsed * speed);
                if (! doSpecificAgitation(e.paramIndex, e.progress))
                {
                    const double rest = (double) (1.0f - e.progress) * (double) e.start;
                    setParameterNoAgit(e.paramIndex, (float) ((double) (e.progress * e.target) + rest));
                }
            }
            else
            {
                if (! doSpecificRandomizeAgitation(e.paramIndex, a))
                {
                    e.start = getIndexedParameter(e.paramIndex);
                    e.target = targetAround(e.base, a);
                }
                e.progress = 0.0f;
            }
            if (k < list.size() && list[k].paramIndex == e.paramIndex)
                list[k] = e;
        }
    }
    lastAgitationTick = now;
}
