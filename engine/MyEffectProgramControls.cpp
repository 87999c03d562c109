// The parameters the program logic itself moves (the Preset selector, the super slider and
// LoadSpeed), set the same way in every effect that has program records.

#include "MyEffect.h"

bool MyEffect::setProgramControl(int index, float value)
{
    const auto* values = getProgramValues();
    if (values == nullptr || index < 0)
        return false;

    if (index == values->presetSelector)
    {
        NonInterpolateParameter(index, true);
        storeParameterValue(index, value);
        updatePresetStatus = true;
        SetPreset((long) ((float) (values->numPresets - 1) * value), 0);
    }
    else if (index == values->superSlider)
    {
        NonInterpolateParameter(index, true);
        storeParameterValue(index, value);
        storeProgramValue(index, value);
        if (superSliderMorph)
            MakeSuperSlider();
        superSliderMorph = true;
    }
    else if (index == values->loadSpeed)
    {
        NonInterpolateParameter(index, true);
        const float on = value >= 0.5f ? 1.0f : 0.0f;
        storeParameterValue(index, on);
        storeProgramValue(index, on);
    }
    else
    {
        return false;
    }
    updateEditor();
    return true;
}
