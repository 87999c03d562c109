#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The thin bar under the waveform view that chooses the shown part of the file, as fractions
    0..1 of its length. Drag an edge to move it (never narrower than 5 pixels), the middle to
    move the part (upward motion widens it, downward narrows it, down to 1 pixel); a
    double-click shows the whole file. Every change of the zoom sends a change message. The
    red line marks the play position. */
class ZoomControl : public juce::Component,
                    public juce::ChangeBroadcaster
{
public:
    ZoomControl();

    void getZoom(float* start, float* end) const;

    void paint(juce::Graphics&) override;
    void resized() override {}
    void mouseMove(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override {}
    void mouseDoubleClick(const juce::MouseEvent&) override;

    /** 0 move and stretch, 1 left edge, 2 right edge: chosen by `mouseMove`. */
    int getDragMode() const noexcept { return dragMode; }

    /** The play position as a fraction of the file's length; written by the strip. */
    double position = 0.0;
    juce::Colour insideColour { juce::Colours::darkgreen };
    juce::Colour outsideColour { juce::Colours::darkred };

private:
    float zoomStart = 0.0f;
    float zoomEnd = 1.0f;
    int pressX = 0;
    int lastY = 0;
    int selectionX = 0;
    int selectionWidth = 0;
    int grabOffset = 0;
    int dragMode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoomControl)
};
