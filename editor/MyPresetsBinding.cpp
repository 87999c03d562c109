/*
 * Binds the preset strip to the Preset parameter. Construction gives the strip the effect and
 * subscribes to its changes. Each change is dispatched on the strip's last action and cell.
 * `refresh` shows the text and slot states taken from the effect, and `refreshAlways` passes
 * `getAlfa` to the strip at every pass.
 */
#include "MyPresetsBinding.h"

#include "MyEffect.h"
#include "MyJucePresets.h"

MyPresetsBinding::MyPresetsBinding(MyEditor& editor, MyJucePresets& boundStrip, int presetIndex)
    : MyParameterBinding(editor, boundStrip, presetIndex), strip(boundStrip)
{
    // The strip's clipboard menu copies and pastes the effect's presets itself.
    strip.effect = &getEffect();
    strip.addChangeListener(this);
}

MyPresetsBinding::~MyPresetsBinding()
{
    strip.removeChangeListener(this);
}

void MyPresetsBinding::refresh()
{
    auto& effect = getEffect();
    strip.setText(getValue(), effect.getUpdatePresetStatus());
    // Zeroed, then filled by the effect with one state per cell.
    int states[MyJucePresets::numCells] = {};
    effect.getPresetStates(states);
    strip.setStates(states);
}

void MyPresetsBinding::refreshAlways()
{
    strip.SetValue(getEffect().getAlfa());
}

void MyPresetsBinding::showHighlight(bool isHighlighted, short colourIndex)
{
    strip.SetControlHighliteInfo(isHighlighted, colourIndex);
}

void MyPresetsBinding::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // The cell is read once, for the load and `SetPreset` branches.
    const int cell = strip.lastPreset;
    switch (strip.lastAction)
    {
        case MyJucePresets::actionStopInterpolation:
            getEffect().StopInterpolation();
            break;
        case MyJucePresets::actionLoad:
            // Maps cell to 0..1 by dividing by 15: cell 3 gives 0.2 and cell 15 gives 1.0. The
            // division is done in double and then narrowed.
            writeInGesture((float) ((double) cell / 15.0));
            break;
        case MyJucePresets::actionSave:
        case MyJucePresets::actionReset:
        case MyJucePresets::actionLoadAndMark:
            // The action itself is passed on, so `SetPreset` tells store, reset and load-and-mark
            // apart.
            getEffect().SetPreset(cell, strip.lastAction);
            break;
        // Any other action is ignored.
        default:
            break;
    }
}
