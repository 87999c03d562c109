#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

/** The waveform view of the player strip: the thumbnail of the shown part of the file, the loop
    band, the red play cursor and, when asked, the time at the cursor and at the pointer.

    The mouse sets the loop (press beside it to extend it to the file's edge, drag its ends, drag
    it to move it while upward motion widens it, Shift-press to draw a new one, double-click for
    the whole file) and asks for a play position (a press released without moving sends
    "Position <seconds>" as an action message). Every loop change sends a change message. The
    loop stays inside the shown part and at least 2 pixels wide.

    A view without a usable scale (zero length, zero width or an empty shown part) draws no loop
    or cursor and sends nothing. The thumbnail belongs to the strip. */
class SoundEditorComponent : public juce::Component,
                             public juce::ChangeBroadcaster,
                             public juce::ActionBroadcaster,
                             public juce::ChangeListener
{
public:
    /** Mouse states. */
    enum { idle = 0, pressed = 1, onLoopBegin = 3, onLoopEnd = 4, movingLoop = 5, drawingLoop = 7 };

    explicit SoundEditorComponent(juce::AudioThumbnail* thumbnail = nullptr);
    ~SoundEditorComponent() override;

    /** The strip's thumbnail of a new file (the whole file shown and looped), or null when the
        file was cleared (length, shown part and loop keep their values). */
    void setThumbnail(juce::AudioThumbnail* thumbnail);
    /** The shown part as fractions of the length (the zoom bar's). */
    void setDisplayNorm(double start, double end);
    /** Seconds; ignored while a mouse gesture is in progress. `notify`: a change message. */
    void setLoop(double begin, double end, bool notify);
    void getLoop(double* begin, double* end) const;
    /** Keeps the loop inside the shown part and the file, and at least 2 pixels wide. */
    void validateLoop();

    /** The menu of a right-click or Ctrl-click: item 1 "Time at cursor", item 2 "Time at
        mouse", ticked while shown. */
    juce::PopupMenu buildTimeMenu();
    /** What a menu result does: 1 and 2 flip their flag, anything else nothing. */
    void timeMenuChosen(int result);

    /** "05:25" below a minute, "  1:05:50" from one: minutes, seconds, hundredths. */
    static juce::String timeText(double seconds);

    void paint(juce::Graphics&) override;
    void resized() override;
    void mouseMove(const juce::MouseEvent&) override;
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    double getLength() const noexcept { return length; }
    double getDisplayStart() const noexcept { return displayStart; }
    double getDisplayEnd() const noexcept { return displayEnd; }
    double getLoopBeginX() const noexcept { return loopBeginX; }
    double getLoopEndX() const noexcept { return loopEndX; }
    int getMouseState() const noexcept { return mouseState; }

    /** The play position in seconds; written by the strip. */
    double currentTime = 0.0;
    /** Read and written by the window (settings) and flipped by the view's menu. */
    bool showTimeAtCursor = false;
    bool showTimeAtMouse = true;

private:
    /** Recomputes pixels per second; false when the view has no usable scale (zero length,
        zero width or an empty shown part), when nothing may be drawn or sent. */
    bool updateScale();
    /** Valid after `updateScale` returned true. */
    double pixelOf(double seconds) const;
    double timeOf(double x) const;
    int clampedX(const juce::MouseEvent&) const;
    /** The loop's pixels from its times, clamped to 0..width - 1. */
    void placeLoopClamped();
    /** The box's top is `boxBottom` - font height + 1. */
    void paintTimeText(juce::Graphics&, double seconds, int boxX, int boxBottom, int textX, int baseline);

    juce::LookAndFeel_V2 menuLook;
    juce::AudioThumbnail* thumbnail = nullptr;
    double length = 1.0;
    double displayStart = 0.0;
    double displayEnd = 1.0;
    double pixelsPerSecond = 1.0;
    double loopBegin = 0.0;
    double loopEnd = 1.0;
    double loopBeginX = 0.0;
    double loopEndX = 0.0;
    int pressX = 0;
    int lastY = 0;
    int grabOffset = 0;
    int mouseState = idle;
    bool mouseInside = false;
    int mouseX = 0;
    int mouseY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SoundEditorComponent)
};
