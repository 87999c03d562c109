#pragma once

#include "StilmoOutline.h"

#include "editor/MyElasticDrag.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

/**
    The waveform view: the envelope of the captured sound as a filled outline, the loop window
    (Begin to End of the capture buffer) lit over it, and a tick per playing voice at the voice's
    place in the buffer. It is also the loop window's editor: a drag moves the window or, near an
    edge, that edge; dragging up or down widens or narrows it; the wheel grows it around its centre
    or moves it; a double-click takes the whole buffer; Ctrl makes a move elastic.

    Every change goes out as a synchronous change message whose `messageCode` says what it is: 2 a
    gesture opens (one per press, one per wheel sequence), 0 the window changed, -2 the gesture
    closes. The listener reads `getCenter()` and `getDuree()`. The view knows no effect: its owner
    feeds it the envelope, the hold state and the voice places, and the window from the effect's
    Begin and End (`setSelection`).

    Window in pixels: 1 <= selWidth <= W and 0 <= selX <= W - selWidth after every change (W the
    view's width); a fraction f becomes the pixel f * W + 0.5 truncated. An OpenGL context renders
    the view where one can be created. Use this class's `setBounds`. Message thread only.
*/
class StilmoView : public juce::Component,
                   public juce::ChangeBroadcaster,
                   private juce::Timer
{
public:
    static constexpr int numPoints = 1024;
    static constexpr int maxPhases = 128;
    /** Change message codes. */
    static constexpr int gestureStarts = 2;
    static constexpr int valueChanges = 0;
    static constexpr int gestureEnds = -2;
    /** What a drag does: nothing, move the left edge, the right edge, or the whole window. */
    enum DragMode
    {
        dragNone = 0,
        dragLeftEdge = 3,
        dragRightEdge = 4,
        dragWindow = 5
    };
    /** An edge is taken within this many pixels of the pointer. */
    static constexpr int edgeReach = 4;
    /** A wheel sequence ends after this much wheel silence. */
    static constexpr juce::uint32 wheelSilenceMs = 500;
    static constexpr int tickMs = 50;
    static constexpr int relayoutMs = 200;

    StilmoView();
    ~StilmoView() override;

    /** The component's bounds, and the window again from its fractions at the new width; the
        feed repaints nothing for the next 200 ms (the resize decides when the view redraws). */
    void setBounds(int x, int y, int width, int height);
    /** The window from the effect's Begin and End (fractions of the width); no message, no
        repaint. */
    void setSelection(float start, float end);
    /** The places (fractions of the buffer) of the first `count` voices; at most 128 are kept. */
    void setPhases(const float* values, int count);
    /** Centre and width of the window as fractions of the view, 0..1. */
    float getCenter() const;
    float getDuree() const;
    /** Repaints when anything the owner feeds changed since the last time, unless the view was
        resized less than 200 ms ago. */
    void doRepaint();

    /** The elastic line from the window's centre to the pointer while a Ctrl-drag runs, offset by
        (dx, dy) from the view's parent's coordinates: the owner draws it over every widget with
        (0, 0); the view itself draws it with minus its position. */
    void drawElastic(juce::Graphics& g, int dx, int dy) const;

    void paint(juce::Graphics&) override;
    void mouseMove(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    /** The 50 ms tick: ends the re-layout pause and a silent wheel sequence, and keeps an elastic
        window gliding toward a pointer that stands still. */
    void timerCallback() override;

    //==============================================================================================
    // What the owner feeds and reads

    /** Envelope points 0..1, oldest first; the owner fills `numWavePoints` of them. */
    float* getWavePoints() noexcept { return wavePoints.data(); }
    int64_t numWavePoints = numPoints;
    /** Drawn stretched into the window, opaque while held. */
    juce::Image selectionImage;
    bool held = false;
    /** The code of the last change message. */
    int messageCode = 0;
    /** Fill of the envelope. */
    juce::Colour waveColour { 205, 238, 248 };

    /** The clock the wheel's silence is measured on (milliseconds); tests replace it. */
    std::function<juce::uint32()> clock = [] { return juce::Time::getMillisecondCounter(); };

    //==============================================================================================
    // State, for the owner's tests

    int getSelX() const noexcept { return selX; }
    int getSelWidth() const noexcept { return selWidth; }
    int getDragMode() const noexcept { return dragMode; }
    int getNumPhases() const noexcept { return numPhases; }
    bool isGestureOpen() const noexcept { return gestureOpen; }
    bool isWheelActive() const noexcept { return wheelActive; }
    bool isElastic() const noexcept { return elastic.isActive(); }
    bool isRelayingOut() const noexcept { return boundsChanged; }
    bool isOpenGLAttached() const noexcept { return glContext.getTargetComponent() != nullptr; }
    /** How many repaints doRepaint() asked for. */
    int64_t getFedRepaints() const noexcept { return fedRepaints; }

private:
    /** f * W + 0.5, truncated. */
    int toPixels(float fraction) const;
    /** 1 <= selWidth <= W, then selX inside the view. */
    void clampWindow();
    /** The left or right edge to pixel x, as a drag on that edge moves it. */
    void moveEdge(int x);
    /** What doRepaint() last showed of what the owner feeds, and whether that changed since. */
    struct Fed
    {
        std::vector<float> wavePoints;
        std::array<float, maxPhases> phases {};
        int numPhases = -1;
        bool held = false;
        int width = -1, height = -1, selX = -1, selWidth = -1;
        juce::Image selectionImage;
        juce::Colour waveColour;
    };
    bool fedChanged() const;
    void send(int code);
    void openGesture();
    void closeGesture();
    /** Column `x` of the envelope's outline in `colour`. */
    void paintColumn(juce::Graphics&, int x, const StilmoOutline::Column&, juce::Colour);
    /** The selection picture stretched to `width` x `height`, over black at the opacity the hold
        state gives it: opaque. */
    const juce::Image& windowPicture(int width, int height);
    int clampedX(int x) const { return juce::jlimit(0, getWidth(), x); }

    std::vector<float> wavePoints = std::vector<float>((size_t) numPoints, 0.0f);
    int dragMode = dragNone;
    /** y of the press, then of the last drag step. */
    int lastY = 0;
    MyElasticDrag elastic;
    /** The smoothed point an elastic move follows. */
    float elasticX = 0.0f;
    float elasticY = 0.0f;
    /** The last drag event's raw position. */
    int lastMouseX = 0;
    int lastMouseY = 0;
    float selStart = 0.0f;
    float selEnd = 0.0f;
    int selX = 0;
    int selWidth = 1;
    int numPhases = 0;
    std::array<float, maxPhases> phases {};
    bool wheelActive = false;
    juce::uint32 wheelTimeMs = 0;
    bool gestureOpen = false;
    bool boundsChanged = false;
    juce::Image scaledFrom;
    juce::Image scaledSelection;
    juce::Image windowPictureShown;
    bool windowPictureHeld = false;
    /** paint()'s, kept to spare allocations. */
    StilmoOutline outline;
    Fed lastFed;
    int64_t fedRepaints = 0;
    juce::OpenGLContext glContext;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StilmoView)
};
