#include "TolvaneEditor.h"

#include "TolvaneParameters.h"
#include "TolvaneValues.h"

#include "editor/MyHighlightColours.h"
#include "engine/MyEffect.h"
#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"

#include <cstring>

namespace
{
/** The step and text-to-value functions of one value family. */
struct StepFamily
{
    void (*up)(char* text, bool big);
    void (*down)(char* text, bool big);
    float (*parse)(char* text, float* x);
};

/** The family that steps parameter `index`; null for a parameter without steps. */
const StepFamily* stepFamily(long index)
{
    using namespace TolvaneParam;
    static const StepFamily interSpeedFamily { IncInterSpeed, DecInterSpeed, InterSpeedStrToFloat };
    static const StepFamily transposeFamily { tolvane::IncTranspose, tolvane::DecTranspose, tolvane::TransposeStrToFloat };
    static const StepFamily delaiFamily { tolvane::IncDelai, tolvane::DecDelai, tolvane::DelaiStrToFloat };
    static const StepFamily gainFamily { tolvane::IncGain, tolvane::DecGain, tolvane::GainStrToFloat };
    static const StepFamily freqModFamily { tolvane::IncFreqMod, tolvane::DecFreqMod, tolvane::FreqModStrToFloat };
    static const StepFamily perCentFamily { IncPerCent, DecPerCent, PerCentStrToFloat };
    static const StepFamily degreeFamily { tolvane::IncDegree, tolvane::DecDegree, tolvane::DegreeStrToFloat };
    static const StepFamily windowFamily { tolvane::IncWindow, tolvane::DecWindow, tolvane::WindowStrToFloat };
    static const StepFamily amplFamily { IncAgitationAmpl, DecAgitationAmpl, AgitationAmplStrToFloat };
    static const StepFamily speedFamily { IncAgitationSpeed, DecAgitationSpeed, AgitationSpeedStrToFloat };

    switch (index)
    {
        case interSpeed: return &interSpeedFamily;
        case transpose1:
        case transpose2: return &transposeFamily;
        case delay1:
        case delay2: return &delaiFamily;
        case gain1:
        case gain2:
        case direct: return &gainFamily;
        case periodicFrequency:
        case randomFrequency: return &freqModFamily;
        case periodicAmplitude:
        case randomAmplitude:
        case randomSmooth:
        case feedback:
        case stereo:
        case xfade: return &perCentFamily;
        case periodicPhase: return &degreeFamily;
        case window: return &windowFamily;
        case agitation1Ampl:
        case agitation2Ampl:
        case agitation3Ampl:
        case agitation4Ampl: return &amplFamily;
        case agitation1Speed:
        case agitation2Speed:
        case agitation3Speed:
        case agitation4Speed: return &speedFamily;
        default: return nullptr;
    }
}
} // namespace

TolvaneEditor::TolvaneEditor(MyEffect* effect) : MyEditor(effect), panel(this)
{
    addAndMakeVisible(panel);

    // Minimum size, ratio component, resize corner and the stored opening size.
    openWithPanel(panel);
    if (effect->IsAS())
    {
        // Hosts that render the effect offline as a file process show no resize corner.
        removeChildComponent(resizeCorner.get());
        resizeCorner.reset();
    }
    // Hosts that resize the editor themselves go through the same constrainer: never below the
    // panel's designed size, proportions kept while Shift is held.
    setConstrainer(&boundsConstrainer);
    panelWidth = TolvaneComponent::designedWidth;
    panelHeight = TolvaneComponent::designedHeight;
}

TolvaneEditor::~TolvaneEditor() = default;

void TolvaneEditor::resized()
{
    layoutPanel(panel);
    // Lay out even when the size did not change.
    panel.resized();
}

void TolvaneEditor::updateParametersFromFilter()
{
    panel.updateParametersFromFilter();
}

void TolvaneEditor::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    panel.SetControlHighliteInfo(index, isHighlighted, colourIndex);
}

void TolvaneEditor::setControlHighlight(juce::AudioProcessorEditor::ParameterControlHighlightInfo info)
{
    SetControlHighliteInfo(info.parameterIndex, info.isHighlighted ? 1 : 0, MyHighlightColours::indexOfHostColour(info.suggestedColour));
}

int TolvaneEditor::getControlParameterIndex(juce::Component& component)
{
    return panel.getControlParameterIndex(component);
}

void TolvaneEditor::IncrParametre(long index)
{
    stepParameter(index, true);
}

void TolvaneEditor::DecrParametre(long index)
{
    stepParameter(index, false);
}

void TolvaneEditor::stepParameter(long index, bool up)
{
    const auto* family = stepFamily(index);
    if (family == nullptr)
        return;

    auto* effect = getEffect();
    const bool big = juce::ModifierKeys::currentModifiers.isCommandDown();

    // The label shows at most 17 characters of the value text; the step functions may write
    // up to kMaxValueText characters back.
    char text[kMaxValueText] = {};
    const auto current = effect->getIndexedParameterText((int) index);
    std::strncpy(text, current.toRawUTF8(), 17);

    if (effect->GetSyncMode((int) index))
    {
        if (up)
            effect->IncSync((int) index);
        else
            effect->DecSync((int) index);
        return;
    }

    (up ? family->up : family->down)(text, big);
    const float value = family->parse(text, nullptr);
    effect->setParameterNotifyingHost((int) index, value);
}
