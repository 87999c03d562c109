// What the panel sends to the effect when the user touches a widget, and its keys.

#include "TolvaneComponent.h"

#include "TolvaneParameters.h"

#include "editor/AboutComponent.h"
#include "editor/MyEditor.h"
#include "engine/MyEffect.h"

#include <cstdio>
#include <cstring>

namespace
{
/** Opens a change gesture on `index`, writes `value`, closes it. */
void writeInGesture(MyEffect& effect, int index, float value)
{
    effect.beginParameterChangeGesture(index);
    effect.setParameterNotifyingHost(index, value);
    effect.endParameterChangeGesture(index);
}

const char* const presetFilePattern = "*.zqt";
} // namespace

//==================================================================================================
// Parameter indices of the widgets

int TolvaneComponent::getAgitationGroup() const
{
    return effect().getAgitationGroup();
}

int TolvaneComponent::getAmplitudeIndex() const
{
    const int g = getAgitationGroup();
    return g >= 1 && g <= 3 ? TolvaneParam::agitation2Ampl - 1 + g : TolvaneParam::agitation1Ampl;
}

int TolvaneComponent::getSpeedIndex() const
{
    const int g = getAgitationGroup();
    return g >= 1 && g <= 3 ? TolvaneParam::agitation2Speed - 1 + g : TolvaneParam::agitation1Speed;
}

int TolvaneComponent::sliderParameter(const juce::Slider* slider) const
{
    if (slider == nullptr)
        return -1;
    if (slider == superSlider.get())
        return TolvaneParam::superSlider;
    if (slider == interSpeedSlider.get())
        return TolvaneParam::interSpeed;
    if (slider == agitDepthKnob.get() || slider == agitSpeedKnob.get())
    {
        const int g = getAgitationGroup();
        if (g < 0 || g > 3)
            return -1;
        return slider == agitDepthKnob.get() ? getAmplitudeIndex() : getSpeedIndex();
    }
    return rowOf(slider, rowSliders);
}

int TolvaneComponent::labelParameter(const juce::Label* label) const
{
    if (label == nullptr)
        return -1;
    if (label == interSpeedLabel.get())
        return TolvaneParam::interSpeed;
    if (label == agitDepthLabel.get())
        return getAmplitudeIndex();
    if (label == agitSpeedLabel.get())
        return getSpeedIndex();
    return rowOf(label, rowLabels);
}

//==================================================================================================
// Sliders, pad and knobs

void TolvaneComponent::sliderValueChanged(juce::Slider* slider)
{
    if (slider == transposePad.get())
    {
        effect().setParameterNotifyingHost(TolvaneParam::transpose, (float) transposePad->getXValue());
        effect().setParameterNotifyingHost(TolvaneParam::transposeDifference, (float) transposePad->getYValue());
        return;
    }
    const int index = sliderParameter(slider);
    if (index >= 0)
        effect().setParameterNotifyingHost(index, (float) slider->getValue());
}

void TolvaneComponent::sliderDragStarted(juce::Slider* slider)
{
    if (slider == transposePad.get())
    {
        effect().beginParameterChangeGesture(TolvaneParam::transpose);
        effect().beginParameterChangeGesture(TolvaneParam::transposeDifference);
        return;
    }
    const int index = sliderParameter(slider);
    if (index >= 0)
        effect().beginParameterChangeGesture(index);
}

void TolvaneComponent::sliderDragEnded(juce::Slider* slider)
{
    if (slider == transposePad.get())
    {
        effect().endParameterChangeGesture(TolvaneParam::transpose);
        effect().endParameterChangeGesture(TolvaneParam::transposeDifference);
        return;
    }
    const int index = sliderParameter(slider);
    if (index >= 0)
        effect().endParameterChangeGesture(index);
}

//==================================================================================================
// Labels

void TolvaneComponent::labelTextChanged(juce::Label* label)
{
    const int index = labelParameter(label);
    if (index >= 0)
        editor->setParameter(index, label->getText());
}

void TolvaneComponent::valueLabelChanged(MyJuceLabel& label)
{
    const int index = labelParameter(&label);
    if (index < 0)
        return;
    const float kind = label.getChangeKind();
    if (kind == MyJuceLabel::press)
        effect().beginParameterChangeGesture(index);
    else if (kind == MyJuceLabel::stepUp)
        editor->IncrParametre(index);
    else if (kind == MyJuceLabel::stepDown)
        editor->DecrParametre(index);
    else if (kind == MyJuceLabel::release)
        effect().endParameterChangeGesture(index);
    else if (label.isSyncable())
        effect().SetSyncMode(index, label.getSyncMode());
}

//==================================================================================================
// Change and action messages

void TolvaneComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == superPreset.get())
    {
        for (int k = 0; k < MyJuceSuperPreset::numCells; ++k)
            effect().setSuperState(k, superPreset->GetState(k));
    }
    else if (source == presets.get())
    {
        presetsChanged();
    }
    else if (source == waveformSelector.get())
    {
        writeInGesture(effect(), TolvaneParam::modulationWaveform, waveformSelector->getValue(false));
    }
    else if (source == agitGroupSelector.get())
    {
        effect().setAgitationGroup((int) agitGroupSelector->getValue(true));
        effect().setAgitationControlsChanged(true);
        effect().updateEditor();
    }
    else if (auto* label = dynamic_cast<MyJuceLabel*>(source))
    {
        valueLabelChanged(*label);
    }
}

void TolvaneComponent::presetsChanged()
{
    const int cell = presets->lastPreset;
    switch (presets->lastAction)
    {
        case MyJucePresets::actionStopInterpolation:
            effect().StopInterpolation();
            break;
        case MyJucePresets::actionLoad:
            writeInGesture(effect(), TolvaneParam::preset, (float) ((double) cell / 15.0));
            break;
        case MyJucePresets::actionSave:
        case MyJucePresets::actionReset:
        case MyJucePresets::actionLoadAndMark:
            effect().SetPreset(cell, presets->lastAction);
            break;
        default:
            break;
    }
}

void TolvaneComponent::actionListenerCallback(const juce::String& message)
{
    if (! message.startsWith("ChangeAgitation"))
        return;

    char text[100] = {};
    std::strncpy(text, message.toRawUTF8(), 99);
    int index = -1;
    float value = 0.0f;
    if (std::sscanf(text, "ChangeAgitation %d %f", &index, &value) != 2)
        return;
    if (index < 0 || index >= effect().getMyNumParameters())
        return;
    effect().setParameterNotifyingHost(index, value);
}

//==================================================================================================
// Buttons

void TolvaneComponent::buttonClicked(juce::Button* button)
{
    if (auto* selector = dynamic_cast<MySelectAgitButton*>(button))
    {
        const int row = rowOf(selector, rowAgits);
        if (row >= 0)
            writeInGesture(effect(), row + 24, selector->getAgitationID());
        return;
    }

    if (button == loadSpeedButton.get() || button == detectorButton.get() || button == agitationButton.get())
    {
        const int index = button == loadSpeedButton.get() ? TolvaneParam::loadSpeed
                          : button == detectorButton.get() ? TolvaneParam::pitchDetector
                                                            : TolvaneParam::agitation;
        writeInGesture(effect(), index, button->getToggleState() ? 1.0f : 0.0f);
        return;
    }

    if (button == saveButton.get() || button == loadButton.get() || button == midiButton.get())
    {
        // These fire on the press; a call without the button down is not a click.
        if (! button->isDown())
            return;
        if (button == saveButton.get())
            savePresetFile();
        else if (button == loadButton.get())
            loadPresetFile();
        else if (juce::ModifierKeys::currentModifiers.isPopupMenu())
            showSettingsMenu();
        else
            toggleMidiPanel();
        return;
    }

    if (button == undoButton.get())
    {
        if (undoButton->isEnabled())
            effect().undo();
    }
    else if (button == redoButton.get())
    {
        if (redoButton->isEnabled())
            effect().redo();
    }
    else if (button == logoButton.get())
    {
        // The box deletes itself when it closes.
        (new AboutComponent())->show(&effect());
    }
    else if (button == manualButton.get())
    {
        openManual();
    }
}

void TolvaneComponent::toggleMidiPanel()
{
    if (midiPanel->isVisible())
    {
        midiPanel->setVisible(false);
        effect().setMidiBind(false);
        return;
    }
    oscPanel->setVisible(false);
    // The panel shows the parameter last touched and its message only while learning.
    effect().setMidiBind(true);
    midiPanel->setVisible(true);
    midiPanel->updateParametersFromFilter();
}

void TolvaneComponent::openOscPanel()
{
    if (midiPanel->isVisible())
    {
        midiPanel->setVisible(false);
        effect().setMidiBind(false);
    }
    oscPanel->open();
}

void TolvaneComponent::showSettingsMenu()
{
    juce::PopupMenu menu;
    menu.addItem(menuMidi, "MIDI learn", true, midiPanel->isVisible());
    menu.addItem(menuOsc, "OSC settings", true, oscPanel->isVisible());
    juce::Component::SafePointer<TolvaneComponent> self(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(midiButton.get()), [self](int result) {
        if (self != nullptr)
            self->settingsMenuItemChosen(result);
    });
}

void TolvaneComponent::settingsMenuItemChosen(int result)
{
    if (result == menuMidi)
        toggleMidiPanel();
    else if (result == menuOsc)
        openOscPanel();
}

//==================================================================================================
// Preset files

void TolvaneComponent::savePresetFile()
{
    fileChooser = std::make_unique<juce::FileChooser>("save configuration", juce::File(), presetFilePattern);
    juce::Component::SafePointer<TolvaneComponent> self(this);
    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                      | juce::FileBrowserComponent::warnAboutOverwriting;
    fileChooser->launchAsync(flags, [self](const juce::FileChooser& chooser) {
        auto file = chooser.getResult();
        if (self == nullptr || file == juce::File())
            return;
        if (! file.hasFileExtension("zqt"))
            file = file.withFileExtension("zqt");
        // Written beside the target and moved over it, so a failed write leaves the old file.
        juce::TemporaryFile temporary(file);
        {
            juce::FileOutputStream out(temporary.getFile());
            if (! out.openedOk())
                return;
            self->effect().saveSelf(&out);
        }
        temporary.overwriteTargetFileWithTemporary();
    });
}

void TolvaneComponent::loadPresetFile()
{
    fileChooser = std::make_unique<juce::FileChooser>("load configuration", juce::File(), presetFilePattern);
    juce::Component::SafePointer<TolvaneComponent> self(this);
    const int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    fileChooser->launchAsync(flags, [self](const juce::FileChooser& chooser) {
        const auto file = chooser.getResult();
        if (self == nullptr || ! file.existsAsFile())
            return;
        juce::FileInputStream in(file);
        self->effect().loadSelf(&in);
    });
}

//==================================================================================================
// Manual

void TolvaneComponent::openManual()
{
    const auto manual = TolvaneManual::choose(manualFolder, TolvaneManual::userLanguage());
    if (manual.existsAsFile() && manualOpener)
        manualOpener(TolvaneManual::openCommand(manual));
}

//==================================================================================================
// Keys

bool TolvaneComponent::isStandalone() const
{
    auto& e = effect();
    return e.getDeliverable().format == DeliverableInfo::Format::standalone
           || e.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

bool TolvaneComponent::keyPressed(const juce::KeyPress& key)
{
    // The plug-in leaves every key to the host.
    if (! isStandalone())
        return false;

    const bool command = key.getModifiers().isCommandDown();
    int code = key.getKeyCode();
    if (code >= 'a' && code <= 'z')
        code += 'A' - 'a';

    if (code == '+' || code == juce::KeyPress::numberPadAdd)
    {
        if (! command)
            return false;
        editor->incrScale();
        return true;
    }
    if (code == 'Y')
        return command && effect().redo();
    if (code == 'Z')
        return command && effect().undo();
    if (code == '-' || code == juce::KeyPress::numberPadSubtract)
    {
        if (! command)
            return false;
        editor->decrScale();
        return true;
    }
    return false;
}
