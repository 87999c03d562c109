/*
 * Builds and wires the player strip's children and turns the window's state updates into their
 * displays. The constructor registers this object as listener on the buttons, sliders, popup,
 * speed field, sound editor and zoom bar. It hides the transport buttons until openFile installs a
 * thumbnail, and clearCurrentFile hides them again. The thumbnail is drawn through soundEditor,
 * which openFile, clearCurrentFile and the destructor each detach before the thumbnail is replaced
 * or freed. The start and record toggles and the labels are set without notification, so a state
 * update does not come back as a user action.
 */
#include "ComponentPlayer.h"

#include "ComponentPlayerImages.h"
#include "MyArialFont.h"
#include "MyValueFunctions.h"
#include "SoundFileLength.h"

namespace
{
const juce::Colour valueTextColour(0xFFFFD79D);

// One image button's setup: pictures for the up and down states, the opacity passed with them,
// whether it toggles and whether it fires on mouse down.
struct ImageButtonLook
{
    juce::Image normal;
    juce::Image down;
    float normalOpacity;
    bool toggles;
    bool triggerOnMouseDown;
};

void setUpImageButton(MyJuceTextButton& b, const ImageButtonLook& look)
{
    b.setPictures(look.normal, look.down, look.normalOpacity);
    b.setParams({}, {}, look.toggles, look.triggerOnMouseDown);
}
} // namespace

ComponentPlayer::ComponentPlayer(bool variableSpeedControlsIn)
    : modePopup("mode", TRANS("mode")), speedField("speed", TRANS("123")),
      variableSpeedControls(variableSpeedControlsIn)
{
    // Registers the basic formats only when none are known, so openFile and the drag check have
    // readers and wildcards to work with.
    if (formatManager.getNumKnownFormats() == 0)
        formatManager.registerBasicFormats();
    // One cache of 5 entries serves every thumbnail openFile creates; the destructor frees the
    // thumbnail before the cache.
    thumbnailCache = std::make_unique<juce::AudioThumbnailCache>(5);

    addAndMakeVisible(soundEditor);
    soundEditor.addChangeListener(this);
    soundEditor.addActionListener(this);
    addAndMakeVisible(zoomControl);
    zoomControl.addChangeListener(this);

    syncButton.setParams("sync", "sync", true, true);
    namespace Images = ComponentPlayerImages;
    setUpImageButton(beginButton, { Images::begin(), Images::beginDown(), 1.0f, false, false });
    setUpImageButton(startButton, { Images::startNormal(), Images::startDown(), 0.9414f, true, true });
    setUpImageButton(loopButton, { Images::loopNormal(), Images::loopDown(), 0.9414f, true, true });
    setUpImageButton(recordButton, { Images::recordNormal(), Images::recordDown(), 1.0f, true, true });
    bypassButton.setParams("bypass", "bypass", true, true);
    bypassButton.upColour = juce::Colour(178, 187, 194);
    bypassButton.downColour = juce::Colours::darkgrey;
    bypassButton.textOnColour = juce::Colours::white;
    bypassButton.textOffColour = juce::Colours::black;
    bypassButton.textIndent = 0;
    // Each button reports to buttonClicked, which tells them apart by address.
    for (juce::Button* b : { (juce::Button*) &syncButton, (juce::Button*) &beginButton,
                             (juce::Button*) &startButton, (juce::Button*) &loopButton,
                             (juce::Button*) &recordButton, (juce::Button*) &bypassButton })
    {
        addAndMakeVisible(b);
        b->addListener(this);
    }

    gainSlider.setSliderStyle(juce::Slider::LinearBar);
    // The 0..1 range is the normalised gain that updateGain receives and sliderValueChanged sends.
    gainSlider.setRange(0.0, 1.0, 0.0);
    gainSlider.setTextBoxStyle(juce::Slider::NoTextBox, false, 20, 10);
    gainSlider.setColour(juce::Slider::thumbColourId, juce::Colour(0x91202020));
    gainSlider.addListener(this);
    addAndMakeVisible(gainSlider);

    gainText.setText("0 dB", juce::dontSendNotification);
    gainText.setJustificationType(juce::Justification::bottomRight);
    gainText.setFont(MyArialFont::getArialFont(12.0f));
    // Dark on the window's light background, whatever the look-and-feel's label colour.
    gainText.setColour(juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible(gainText);
    statusText.setText("file name", juce::dontSendNotification);
    statusText.setJustificationType(juce::Justification::bottomLeft);
    statusText.setFont(MyArialFont::getArialFont(12.0f));
    statusText.setColour(juce::Label::textColourId, juce::Colours::black);
    // 800 pixels wide, it reaches over the gain and bypass controls: it must not take their clicks.
    statusText.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(statusText);

    cpuBar.setTextToDisplay("Cpu Usage");
    addAndMakeVisible(cpuBar);

    // All 64 meters are created up front and only shown or hidden afterwards, so setNumChannels
    // never adds or removes children; 5 show at first.
    for (int i = 0; i < maxMeters; ++i)
    {
        auto* meter = meters.add(new MyJuceVuMeter("vumeter " + juce::String(i)));
        meter->setImage(ComponentPlayerImages::vuMeter());
        addChildComponent(meter);
        meter->setVisible(i < meterCount);
    }

    modePopup.setTooltip(TRANS("output panning of the selected player"));
    modePopup.setJustificationType(juce::Justification::centredBottom);
    modePopup.setColour(juce::Label::backgroundColourId, juce::Colours::black);
    modePopup.setColour(juce::Label::textColourId, valueTextColour);
    modePopup.setFont(MyArialFont::getArialFont(11.0f, true));
    modePopup.addItemText("normal");
    modePopup.addItemText("variable");
    modePopup.addChangeListener(this);
    addAndMakeVisible(modePopup);

    speedSlider.setTooltip("variable speed");
    speedSlider.setRange(0.0, 1.0, 0.0);
    speedSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    speedSlider.setTextBoxStyle(juce::Slider::NoTextBox, false, 80, 20);
    speedSlider.setColour(juce::Slider::thumbColourId, juce::Colour(0xFFDCFDFD));
    // 0.75 is speed 1 under the mapping speed * 0.25 + 0.5 used by updateVariableSpeed.
    speedSlider.defaultValue = 0.75f;  // speed 1
    speedSlider.addListener(this);
    addAndMakeVisible(speedSlider);

    speedField.setTooltip("variable speed");
    speedField.setFont(MyArialFont::getArialFont(11.0f, true));
    speedField.setJustificationType(juce::Justification::centredBottom);
    // Editing starts on double-click only, and losing focus keeps the typed text.
    speedField.setEditable(false, true, false);
    speedField.setColour(juce::Label::backgroundColourId, juce::Colours::black);
    speedField.setColour(juce::Label::textColourId, valueTextColour);
    speedField.setColour(juce::Label::textWhenEditingColourId, juce::Colours::white);
    speedField.setColour(juce::Label::backgroundWhenEditingColourId, juce::Colour(0x00999999));
    speedField.setColour(juce::TextEditor::highlightColourId, juce::Colour(0xFFC8C8C8));
    speedField.addChangeListener(this);
    // Change messages carry the field's step arrows to sendSpeedFieldStep; the Label listener
    // carries typed text to labelTextChanged.
    speedField.addListener(this);
    addAndMakeVisible(speedField);

    // The record toggle and its status text stay: a take can be recorded from the live input
    // without a file. Sync has no use here and stays hidden.
    for (juce::Component* c : { (juce::Component*) &loopButton, (juce::Component*) &startButton,
                                (juce::Component*) &syncButton, (juce::Component*) &beginButton,
                                (juce::Component*) &modePopup })
        c->setVisible(false);
    if (!variableSpeedControls)
    {
        speedSlider.setVisible(false);
        speedField.setVisible(false);
    }

    startButton.addShortcut(juce::KeyPress(' '));
    loopButton.addShortcut(juce::KeyPress('l'));
    beginButton.addShortcut(juce::KeyPress('b'));
}

ComponentPlayer::~ComponentPlayer()
{
    // soundEditor is detached first so it never draws a thumbnail being freed, and the thumbnail
    // goes before the cache it was built on.
    soundEditor.setThumbnail(nullptr);
    thumbnail.reset();
    thumbnailCache.reset();
    speedSlider.removeListener(this);
}

void ComponentPlayer::openFile(juce::File file)
{
    soundEditor.setThumbnail(nullptr);
    // The new thumbnail replaces and frees the old one, already detached above; 1024 source
    // samples make one thumbnail sample.
    thumbnail = std::make_unique<juce::AudioThumbnail>(1024, formatManager, *thumbnailCache);
    // The waveform spans the frames the file holds, as the player plays them.
    const juce::FileInputSource source(file, false);
    // When no reader can be made, the empty thumbnail is still installed, so the drop hint
    // disappears and the transport buttons show.
    if (auto reader = SoundFileLength::createReader(formatManager, file))
        thumbnail->setReader(reader.release(), source.hashCode());
    soundEditor.setThumbnail(thumbnail.get());
    beginButton.setVisible(true);
    startButton.setVisible(true);
    loopButton.setVisible(true);
    // The mode popup shows only once a file is open, and only on a strip with variable speed
    // controls.
    modePopup.setVisible(variableSpeedControls);
    resized();
    repaint();
}

void ComponentPlayer::clearCurrentFile()
{
    soundEditor.setThumbnail(nullptr);
    thumbnail.reset();
    loopButton.setVisible(false);
    startButton.setVisible(false);
    beginButton.setVisible(false);
    repaint();
}

void ComponentPlayer::setCurrentTime(float seconds)
{
    soundEditor.currentTime = seconds;
    soundEditor.repaint();
    const float length = (float) soundEditor.getLength();
    // position is the playhead as a fraction of the length: 3 s in a 12 s file gives 0.25; a zero
    // length gives 0 instead of a division by zero.
    zoomControl.position = length != 0.0f ? seconds / length : 0.0f;
    zoomControl.repaint();
}

void ComponentPlayer::updateStartButton(bool isPlaying)
{
    // Set only when different and without notification, so buttonClicked does not send Start or
    // Pause back.
    if (startButton.getToggleState() != isPlaying)
        startButton.setToggleState(isPlaying, juce::dontSendNotification);
}

void ComponentPlayer::updateRecordButton(bool recording)
{
    if (recordButton.getToggleState() != recording)
        recordButton.setToggleState(recording, juce::dontSendNotification);
}

void ComponentPlayer::updateGain(float value)
{
    // The async notification lets sliderValueChanged run later, sending a Gain message when the
    // value differs from the slider's previous one.
    gainSlider.setValue(value, juce::sendNotificationAsync);
    char text[64] = {};
    FloatToGain24Str(value, text);
    gainText.setText(text, juce::dontSendNotification);
}

void ComponentPlayer::updateVariableSpeed(float speed)
{
    // Maps speed -2..2 onto the slider's 0..1: -2 gives 0, 1 gives 0.75, 2 gives 1.
    speedSlider.setValue((float) (speed * 0.25 + 0.5), true, false);
    // "%6.3f" without the locale's decimal comma.
    speedField.setText(juce::String(speed, 3).paddedLeft(' ', 6), juce::dontSendNotification);
}

void ComponentPlayer::updatePlayMode(int mode)
{
    // Play mode 2 maps to popup index 1 (variable), every other mode to index 0 (normal).
    const int wanted = mode == 2 ? 1 : 0;
    if (modePopup.getCurrentIndex() == wanted)
        return;
    modePopup.setValue((float) wanted, true);
    // The new index is also reported to the listener through sendNewMode.
    sendNewMode(wanted);
}

void ComponentPlayer::setRecordTime(juce::String text)
{
    statusText.setText(text, juce::dontSendNotification);
}

void ComponentPlayer::setNumChannels(int count)
{
    if (count == meterCount)
        return;
    // Counts are clamped to 0..64, so a count of 70 shows 64 meters.
    meterCount = juce::jlimit(0, maxMeters, count);
    // Each meter takes 6 pixels plus one overall: 5 meters give 31, the starting width.
    meterStripWidth = 6 * meterCount + 1;
    for (int i = 0; i < maxMeters; ++i)
        meters[i]->setVisible(i < meterCount);
    resized();
}

void ComponentPlayer::setVuMeter(int index, float level)
{
    // Indices of hidden or nonexistent meters are ignored.
    if (index >= 0 && index < meterCount)
        meters[index]->setValues(level, -1.0f);
}

void ComponentPlayer::paintOverChildren(juce::Graphics& g)
{
    // The drop hint shows only while no thumbnail is installed.
    if (thumbnail != nullptr)
        return;
    g.setColour(juce::Colours::yellow);
    g.setFont(MyArialFont::getArialFont(12.0f, true));
    g.drawSingleLineText(hintText, 50, 24);
}
