/*
 * Implements the part that every effect panel shares. The constructor loads the pictures and finds
 * the shared parameters in the effect's parameter table; open() then builds the derived panel's
 * widget table, binds the shared widgets, sizes the panel and shows the effect's values. After
 * that, resized lays out the table and the shared widgets, updateParametersFromFilter copies the
 * effect into the widgets through the bindings, and the listener callbacks turn clicks and
 * selector changes into calls on the effect. The agitation knobs follow whichever of the four
 * groups the effect reports as selected, read again on every use. The isOpen flag keeps layout and
 * overlay drawing idle until open has run.
 */
#include "MyEffectPanel.h"

#include "AboutComponent.h"
#include "MyEditor.h"
#include "MyEffect.h"
#include "MyKnobLookAndFeel.h"
#include "MyOscLight.h"
#include "MyPanelBackground.h"
#include "MyPresetsBinding.h"
#include "MySliderBinding.h"
#include "MyStandaloneKeys.h"
#include "MyToggleButtonBinding.h"
#include "MyValueLabelBinding.h"
#include "ZarqImages.h"

MyEffectPanel::MyEffectPanel(MyEditor* ownerEditor, const Design& panelDesign)
    : juce::Component(panelDesign.name),
      editor(ownerEditor),
      manual(frenchManual, englishManual),
      table(*this),
      design(panelDesign),
      shared(sharedParametersOf(*ownerEditor->getEffect()))
{
    // Without this the panel could not take keyboard focus, and keyPressed would not be called.
    setWantsKeyboardFocus(true);

    familyLogo = picture(ZarqImages::tolvaneFamily_png, ZarqImages::tolvaneFamily_pngSize);
    titleImage = picture(design.title, design.titleSize);
    makerLogo = picture(ZarqImages::makerLogo_png, ZarqImages::makerLogo_pngSize);
    // The tag after the family logo says what the build takes: one input channel or two.
    makerBadge = effect().getMaxInputChannels() == 1
                     ? picture(ZarqImages::tolvaneMonoBadge_png, ZarqImages::tolvaneMonoBadge_pngSize)
                     : picture(ZarqImages::tolvaneBadge_png, ZarqImages::tolvaneBadge_pngSize);
    // Only with pictureKnobs is a knob look-and-feel made; otherwise knobLook stays null.
    if (design.pictureKnobs)
        knobLook = std::make_unique<MyKnobLookAndFeel>(
            picture(ZarqImages::tolvaneKnob_png, ZarqImages::tolvaneKnob_pngSize));
    // Save and Load go through this object, which takes the design's preset file extension.
    presetFiles = std::make_unique<MyPresetFiles>(effect(), design.presetFiles);
}

MyEffectPanel::~MyEffectPanel() = default;

// juce::ImageCache hands back an image it has already decoded from the same data, so panels asking
// for the same family picture do not decode it again.
juce::Image MyEffectPanel::picture(const void* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

MyEffect& MyEffectPanel::effect() const
{
    return *editor->getEffect();
}

// Scans every row once, and a later row with the same home overwrites an earlier index. Amplitude
// and speed rows whose group lies outside 0..3 are skipped, so their slots stay -1. Without a
// table the defaults stand: preset 0, super slider 1, interpolation 2, the rest -1.
MyEffectPanel::SharedParameters MyEffectPanel::sharedParametersOf(const MyEffect& effect)
{
    // The rows every effect with programs has (engine/CommonParameterRows): Preset, SuperSlider and
    // InterSpeed first; LoadSpeed just before the first group's amplitude.
    SharedParameters p;
    const auto* rows = effect.getParameterTable();
    if (rows == nullptr)
        return p;
    for (int i = 0; i < rows->size(); ++i)
    {
        const auto& row = (*rows)[i];
        const bool inGroup = row.group >= 0 && row.group < 4;
        if (row.home == ValueHome::interpolationSpeed)
            p.interSpeed = i;
        else if (row.home == ValueHome::agitationSwitch)
            p.agitation = i;
        else if (row.home == ValueHome::agitationAmplitude && inGroup)
            p.amplitudes[(size_t) row.group] = i;
        else if (row.home == ValueHome::agitationSpeed && inGroup)
            p.speeds[(size_t) row.group] = i;
    }
    // For example, with group 0's amplitude at row 7, LoadSpeed is row 6. An amplitude at row 0,
    // or no amplitude at all (-1), gives -1.
    p.loadSpeed = p.amplitudes[0] > 0 ? p.amplitudes[0] - 1 : -1;
    return p;
}

//==================================================================================================
// Opening

void MyEffectPanel::open()
{
    addWidgets(table);
    bindSharedWidgets();
    // isOpen is set before setSize, so the resized call that setSize makes when the size changes
    // lays out the new widgets instead of returning early.
    isOpen = true;
    setSize(design.width, design.height);
    // Pictures come after this first layout because pads and displays scale them to their laid-out
    // size.
    takePictures();

    midiPanel->setVisible(false);
    oscPanel->setVisible(false);
    // Defaults are taken before the first refresh writes the effect's values into every widget.
    initDefaultValues();
    updateParametersFromFilter();
    // The refresh just above has enabled undo and redo from the effect's history; this design
    // turns them off again until the next refresh sets them.
    if (design.historyDisabledUntilRefresh)
    {
        undoButton->setEnabled(false);
        redoButton->setEnabled(false);
    }
}

void MyEffectPanel::bindSharedWidgets()
{
    auto& ed = *editor;
    // Each binding ties one widget to one parameter index. The interpolation slider and its label
    // both use shared.interSpeed, so they move together.
    bindings.add<MyPresetsBinding>(ed, *presets, shared.preset);
    bindings.add<MySliderBinding>(ed, *superSlider, shared.superSlider);
    bindings.add<MySliderBinding>(ed, *interSpeedSlider, shared.interSpeed);
    // The label shows and edits the interpolation time but is not offered to the host's query.
    auto& interSpeedValue = bindings.add<MyValueLabelBinding>(ed, *interSpeedLabel, shared.interSpeed);
    interSpeedValue.withoutHostQuery();
    // The two flags overlap: quietInterpolationLabel already removes gestures, so setting both
    // changes nothing more.
    if (design.quietInterpolationLabel)
        interSpeedValue.withoutGestures().withoutHighlight();
    if (design.interpolationLabelWithoutGestures)
        interSpeedValue.withoutGestures();
    auto& loadSpeedSwitch = bindings.add<MyToggleButtonBinding>(ed, *loadSpeedButton, shared.loadSpeed);
    if (design.unlitLoadSpeedSwitch)
        loadSpeedSwitch.withoutHighlight();

    // The knobs and their labels take a MyBoundParameter instead of a fixed index, so they follow
    // the agitation group selected at the time.
    bindings.add<MySliderBinding>(ed, *agitDepthKnob, agitationAmplitude());
    bindings.add<MyValueLabelBinding>(ed, *agitDepthLabel, agitationAmplitude());
    bindings.add<MySliderBinding>(ed, *agitSpeedKnob, agitationSpeed());
    bindings.add<MyValueLabelBinding>(ed, *agitSpeedLabel, agitationSpeed());
    bindings.add<MyToggleButtonBinding>(ed, *agitationButton, shared.agitation, true);
}

//==================================================================================================
// Layout and painting

void MyEffectPanel::resized()
{
    if (! isOpen)
        return; // sized before the widgets exist
    table.layOut(getWidth(), getHeight());
    layOutSharedWidgets();
}

void MyEffectPanel::layOutSharedWidgets()
{
    const auto& places = design.places;
    const int w = getWidth();
    const int h = getHeight();

    // Every shared widget is placed from the right or bottom edge, so the column and the strip
    // follow the panel at any size. For example, at width 600 the preset strip spans x 519 to 569.
    presets->setBounds(w - 81, 6, 50, 144);
    interSpeedSlider->setBounds(w - places.interpolationSliderFromRight, 6, 16, 144);
    interSpeedLabel->setBounds(w - 81, 157, 50, 14);
    loadSpeedButton->setBounds(w - places.loadSpeedFromRight, 157, 20, 14);
    agitGroupSelector->setBounds(w - 81, places.groupSelectorTop, 75, 14);
    const int knobs = places.agitationKnobsTop;
    agitDepthKnob->setBounds(w - 82, knobs, 32, 32);
    agitSpeedKnob->setBounds(w - 38, knobs, 32, 32);
    agitDepthLabel->setBounds(w - 83, knobs + 32, 37, 14);
    agitSpeedLabel->setBounds(w - 42, knobs + 32, 38, 14);
    agitationButton->setBounds(w - 81, knobs + 50, 75, 14);
    undoButton->setBounds(w - places.undoFromRight, h - places.historyFromBottom, 36, 14);
    // With the default places, undo sits at w - 80 and redo at w - 42.
    redoButton->setBounds(w - places.undoFromRight + places.redoRightOfUndo, h - places.historyFromBottom, 36, 14);

    // The super strip stretches with the panel: at width 600 and the default left edge, the cells
    // start at x 7 and are 585 wide.
    superPreset->setBounds(places.superStripLeft, h - 88, w - 15, 13);
    superSlider->setBounds(places.superStripLeft + 2, h - 73, w - 19, 16);
    saveButton->setBounds(w - 120, h - 48, 64, 14);
    loadButton->setBounds(w - 120, h - 32, 64, 14);
    midiButton->setBounds(w - 120, h - 16, 64, 14);
    oscButton->setBounds(w - places.oscFromRight, h - 16, 31, 14);
    logoButton->setBounds(w - 49, h - 48, 47, 46);
    manualButton->setBounds(0, h - 46, 158, 46);
    // Both side panels take the same box. toggleMidiPanel and openOscPanel hide the other panel
    // when they open one.
    midiPanel->setBounds(w / 2 - places.sidePanelsLeftOfCentre, h - 52, 274, 52);
    oscPanel->setBounds(w / 2 - places.sidePanelsLeftOfCentre, h - 52, 274, 52);
}

void MyEffectPanel::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // The title box is worked out from the current size on every paint. The table's grounds are
    // painted over the background, and the children are drawn after both.
    MyPanelBackground::paint(g, w, h, { familyLogo, titleImage, design.titleBox.at(w, h), makerLogo, makerBadge });
    table.paintGrounds(g);
}

void MyEffectPanel::paintOverChildren(juce::Graphics& g)
{
    if (! isOpen)
        return;
    // Drawn over the children, so the elastic lines cross the sliders they link.
    superSlider->DrawElas(g);
    interSpeedSlider->DrawElas(g);
    table.drawElasticLines(g);
}

//==================================================================================================
// Agitation group

int MyEffectPanel::getAgitationGroup() const
{
    return effect().getAgitationGroup();
}

MyBoundParameter MyEffectPanel::agitationAmplitude() const
{
    // The four indices are copied, but the lambda captures this and reads the group each time it
    // runs. The returned object must therefore not outlive the panel, and it follows later group
    // changes.
    return { { shared.amplitudes.begin(), shared.amplitudes.end() }, [this] { return getAgitationGroup(); } };
}

MyBoundParameter MyEffectPanel::agitationSpeed() const
{
    return { { shared.speeds.begin(), shared.speeds.end() }, [this] { return getAgitationGroup(); } };
}

int MyEffectPanel::getAmplitudeIndex() const
{
    return agitationAmplitude().current();
}

int MyEffectPanel::getSpeedIndex() const
{
    return agitationSpeed().current();
}

//==================================================================================================
// Events of the widgets without a parameter

void MyEffectPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto& e = effect();
    if (source == superPreset.get())
    {
        // Any change copies all the cells to the effect, not only the one that was clicked.
        for (int k = 0; k < MyJuceSuperPreset::numCells; ++k)
            e.setSuperState(k, superPreset->GetState(k));
    }
    else if (source == agitGroupSelector.get())
    {
        // The next refresh shows the group's amplitude and speed.
        e.setAgitationGroup((int) agitGroupSelector->getValue(true));
        // The flag makes the next updateParametersFromFilter move the selector, knobs and labels
        // to the new group.
        e.setAgitationControlsChanged(true);
        e.updateEditor();
    }
}

void MyEffectPanel::buttonClicked(juce::Button* button)
{
    if (button == saveButton.get() || button == loadButton.get() || button == midiButton.get())
    {
        // These fire on the press; a call without the button down is not a click.
        if (! button->isDown())
            return;
        if (button == saveButton.get())
            presetFiles->save();
        else if (button == loadButton.get())
            presetFiles->load();
        else
            midiButtonPressed();
        return;
    }

    if (button == undoButton.get())
    {
        // Undo and redo act only while their button is enabled; each refresh keeps the buttons in
        // step with canUndo and canRedo.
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
        manual.open();
    }
    // The OSC button is hidden: it only lights.
}

//==================================================================================================
// The Midi button, its settings menu, the MIDI learn and OSC panels

void MyEffectPanel::midiButtonPressed()
{
    // Without the design flag, or without the popup-menu modifier (a right-click, or Ctrl-click on
    // macOS), Midi just toggles the MIDI learn panel.
    if (design.midiSettingsMenu && juce::ModifierKeys::currentModifiers.isPopupMenu())
        showSettingsMenu();
    else
        toggleMidiPanel();
}

void MyEffectPanel::toggleMidiPanel()
{
    // Opening the MIDI panel hides the OSC settings; closing it leaves the OSC panel as it is.
    if (! midiPanel->isVisible())
        oscPanel->setVisible(false);
    midiPanel->toggleLearning();
}

void MyEffectPanel::openOscPanel()
{
    // Hiding the MIDI panel from here also switches the effect's MIDI binding off.
    if (midiPanel->isVisible())
    {
        midiPanel->setVisible(false);
        effect().setMidiBind(false);
    }
    oscPanel->open();
}

void MyEffectPanel::showSettingsMenu()
{
    juce::PopupMenu menu;
    menu.addItem(menuMidi, "MIDI learn", true, midiPanel->isVisible());
    menu.addItem(menuOsc, "OSC settings", true, oscPanel->isVisible());
    // The menu returns at once. If the panel is deleted before the user chooses, the SafePointer
    // reads null and the choice is dropped; a dismissed menu gives 0, which settingsMenuItemChosen
    // ignores.
    juce::Component::SafePointer<MyEffectPanel> self(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(midiButton.get()), [self](int result) {
        if (self != nullptr)
            self->settingsMenuItemChosen(result);
    });
}

void MyEffectPanel::settingsMenuItemChosen(int result)
{
    if (result == menuMidi)
        toggleMidiPanel();
    else if (result == menuOsc)
        openOscPanel();
}

//==================================================================================================
// Keys

bool MyEffectPanel::isStandalone() const
{
    return MyStandaloneKeys::isStandalone(effect());
}

bool MyEffectPanel::keyPressed(const juce::KeyPress& key)
{
    // With the design flag only the history keys are handled, whatever the build. Otherwise the
    // standalone key handler takes the editor.
    if (design.historyKeysInEveryBuild)
        return MyStandaloneKeys::historyKeyPressed(effect(), key);
    return MyStandaloneKeys::keyPressed(*editor, key);
}

//==================================================================================================
// Refresh and the host's requests

void MyEffectPanel::updateParametersFromFilter()
{
    auto& e = effect();

    // A new group in the selector: the knobs and their labels show its parameters, whether or not
    // their flags are set.
    if (e.isAgitationControlsChanged())
    {
        agitGroupSelector->setValue((float) e.getAgitationGroup(), true);
        bindings.refreshParameter(getAmplitudeIndex());
        bindings.refreshParameter(getSpeedIndex());
    }
    bindings.refresh(e, design.refreshEveryValue);

    // Only cells that differ: setting a cell repaints the strip.
    for (int k = 0; k < MyJuceSuperPreset::numCells; ++k)
        if (superPreset->GetState(k) != e.getSuperState(k))
            superPreset->SetState(k, e.getSuperState(k));

    // This is what re-enables undo and redo after historyDisabledUntilRefresh, once the effect's
    // history allows them.
    if (undoButton->isEnabled() != e.canUndo())
        undoButton->setEnabled(e.canUndo());
    if (redoButton->isEnabled() != e.canRedo())
        redoButton->setEnabled(e.canRedo());

    // A hidden MIDI learn panel is skipped and is brought up to date at the first refresh after it
    // is shown.
    if (midiPanel->isVisible())
        midiPanel->updateParametersFromFilter();

    // The OSC button serves only as this light, and it is updated on every refresh whatever else
    // changed.
    MyOscLight::showActivity(e, *oscButton);
}

void MyEffectPanel::initDefaultValues()
{
    bindings.takeDefaults();
}

void MyEffectPanel::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    // Any non-zero isHighlighted lights the widgets. The panel repaints only when some binding
    // took the highlight, so an index without widgets causes no repaint.
    if (bindings.highlight((int) index, isHighlighted != 0, colourIndex))
        repaint();
}

int MyEffectPanel::getControlParameterIndex(juce::Component& component)
{
    return bindings.parameterIndexOf(component);
}
