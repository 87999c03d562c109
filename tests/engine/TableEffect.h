#pragma once

#include "TestEffect.h"

#include <utility>
#include <vector>

namespace zarqtest
{
/** DSP slots as a block takes them, (slot, value) in slot order; program stores as (index, value). */
using Slots = std::vector<std::pair<int, float>>;

/** The engine's test effect with a parameter table installed (one of at most eight rows, as many
    host parameters as the test effect has) and its indexed operations routed back to the
    engine's, which read the table. Program stores are recorded rather than made. */
class TableEffect : public TestEffect
{
public:
    explicit TableEffect(const ParameterTable& table)
    {
        useParameterTable(table);
        // Super-slider cells spread evenly, as effects place them.
        for (int k = 0; k < 8; ++k)
            superSliderPositions[k] = (float) k / 7.0f;
    }

    bool getIndexedParameterDiscrete(int i) override { return MyEffect::getIndexedParameterDiscrete(i); }
    int getIndexedParameterNumSteps(int i) override { return MyEffect::getIndexedParameterNumSteps(i); }
    juce::String getIndexedParameterTextFromValue(int i, float v, int n) override
    {
        return MyEffect::getIndexedParameterTextFromValue(i, v, n);
    }
    float getIndexedParameterValueFromText(int i, juce::String t) override
    {
        return MyEffect::getIndexedParameterValueFromText(i, t);
    }
    juce::String getIndexedParameterText(int i) override { return MyEffect::getIndexedParameterText(i); }
    void setIndexedParameter(int i, float v) override { MyEffect::setIndexedParameter(i, v); }
    float getIndexedParameter(int i) override { return MyEffect::getIndexedParameter(i); }
    juce::String getIndexedParameterName(int i) override { return MyEffect::getIndexedParameterName(i); }
    float getIndexedDefaultValue(int i) override { return MyEffect::getIndexedDefaultValue(i); }
    bool isMetaIndexedParameter(int i) const override { return MyEffect::isMetaIndexedParameter(i); }

    void storeProgramValue(int index, float value) override { stored.emplace_back(index, value); }

    /** The DSP slots a block would take now. */
    Slots takeSlots()
    {
        Slots taken;
        applyChangedDspSlots([&taken](int slot, float v) { taken.emplace_back(slot, v); });
        return taken;
    }

    Slots stored;
    using MyEffect::agitationSpeeds;
    using MyEffect::interpolationStep;
};
} // namespace zarqtest
