#pragma once

#include "ComponentPlayerListener.h"
#include "MyJucePopup.h"
#include "MyJuceLabel.h"
#include "MyJuceSimpleTextButton.h"
#include "MyJuceSlider.h"
#include "MyJuceTextButton.h"
#include "MyJuceVuMeter.h"
#include "SoundEditorComponent.h"
#include "ZoomControl.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

/** The player strip above the effect's editor: waveform view and zoom bar, transport buttons,
    play-mode popup and speed controls, output gain, bypass, CPU bar and one level meter per
    output (up to 64).

    It holds no player state: every user action leaves as an action message ("Begin", "Start",
    "Pause", "Start&Record", "Pause&Record", "LoopOn", "LoopOff", "RecordOn", "RecordOff",
    "ByPassOn", "ByPassOff", "Gain <v>", "Loop <b> <e> ", "Position <s>", "Open <path>") or a
    `myComponentPlayerListener` call, and the window sends the state back through the update
    operations every 50 ms. Message thread only. */
class ComponentPlayer : public juce::Component,
                        public juce::Button::Listener,
                        public juce::Slider::Listener,
                        public juce::ChangeListener,
                        public juce::ActionListener,
                        public juce::ActionBroadcaster,
                        public juce::Label::Listener,
                        public juce::FileDragAndDropTarget,
                        public myComponentPlayerBroadcaster
{
public:
    static constexpr int maxMeters = 64;

    /** `variableSpeedControls`: the mode popup, speed slider and speed field are offered. */
    explicit ComponentPlayer(bool variableSpeedControls);
    ~ComponentPlayer() override;

    /** Shows a new file (already validated by the window) and the transport buttons. */
    void openFile(juce::File file);
    /** Drops the thumbnail and hides the transport buttons. */
    void clearCurrentFile();

    void setCurrentTime(float seconds);
    void updateStartButton(bool isPlaying);
    void updateRecordButton(bool recording);
    /** Normalised gain 0..1. */
    void updateGain(float value);
    /** Speed -2..2. */
    void updateVariableSpeed(float speed);
    /** The reader's play mode: 2 variable speed, else normal. */
    void updatePlayMode(int mode);
    void setRecordTime(juce::String text);
    /** Meters shown: min(count, 64). */
    void setNumChannels(int count);
    void setVuMeter(int index, float level);

    int getNumMeters() const noexcept { return meterCount; }
    int getMeterStripWidth() const noexcept { return meterStripWidth; }
    bool hasThumbnail() const noexcept { return thumbnail != nullptr; }
    const juce::String& getHintText() const noexcept { return hintText; }

    void paintOverChildren(juce::Graphics&) override;
    void resized() override;
    void buttonClicked(juce::Button*) override;
    void sliderValueChanged(juce::Slider*) override;
    void labelTextChanged(juce::Label*) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void actionListenerCallback(const juce::String& message) override;
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    /** The CPU usage 0..1 the bar shows; written by the window. Declared first: the bar holds a
        reference to it. */
    double cpuUsage = 0.0;

    juce::AudioFormatManager formatManager;
    /** Reached by the window to restore and save the loop and the time-display flags. */
    SoundEditorComponent soundEditor;
    ZoomControl zoomControl;
    MyJuceSimpleTextButton syncButton { "sync" };
    MyJuceTextButton beginButton { "begin" };
    MyJuceTextButton startButton { "start" };
    MyJuceTextButton loopButton { "loop" };
    MyJuceTextButton recordButton { "record" };
    MyJuceSimpleTextButton bypassButton { "bypass" };
    juce::Slider gainSlider;
    juce::Label gainText;
    juce::Label statusText;
    juce::ProgressBar cpuBar { cpuUsage };
    juce::OwnedArray<MyJuceVuMeter> meters;
    MyJucePopup modePopup;
    MyJuceSlider speedSlider { "speed" };
    MyJuceLabel speedField;

private:
    void sendSpeedFieldStep();

    const juce::String hintText { "Drop an audio file in this area" };
    int cpuBarWidth = 42;
    std::unique_ptr<juce::AudioThumbnail> thumbnail;
    std::unique_ptr<juce::AudioThumbnailCache> thumbnailCache;
    int meterStripWidth = 31;
    int meterCount = 5;
    bool variableSpeedControls;
    bool syncShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ComponentPlayer)
};
