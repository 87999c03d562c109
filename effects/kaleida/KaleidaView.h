#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The fragment view of one output channel: over a background picture, black everywhere outside
    a trapezoid window. The window's bottom edge runs from `windowStart` to `windowEnd` (fractions
    of the width: how far behind the write head the fragment started and where it ends), its top
    edge is narrower by the fade on each side (`fadeWidth`, from the Envelope value), so Envelope 0
    shows a rectangle and Envelope 1 a triangle. While the fragment reads the second source the
    whole view is black.

    The panel feeds it at every editor tick; an unchanged set of values repaints nothing. Use this
    class's `setBounds` (it rescales the picture once per size). Message thread only.
*/
class KaleidaView : public juce::Component
{
public:
    /** `name` is not used: the owner names the component. */
    explicit KaleidaView(const juce::String& name);

    /** Stores the window and repaints, unless all four equal what is shown. */
    void setValues(float start, float end, float envelope, bool silent);
    /** Sets the bounds and rescales the picture to the new size. */
    void setBounds(int x, int y, int width, int height);
    /** The picture under the window, at its own size until the next `setBounds`. */
    void setImage(const juce::Image& picture);

    void paint(juce::Graphics&) override;

    float getWindowStart() const noexcept { return windowStart; }
    float getWindowEnd() const noexcept { return windowEnd; }
    float getEnvelope() const noexcept { return envelope; }
    float getFadeWidth() const noexcept { return fadeWidth; }
    bool isSilent() const noexcept { return silent; }
    const juce::Image& getDisplayImage() const noexcept { return scaledBackground; }
    /** How many times new values asked for a repaint. */
    int getValueRepaints() const noexcept { return valueRepaints; }

private:
    float windowStart = 0.0f;
    float windowEnd = 1.0f;
    float envelope = 0.0f;
    /** (end - start) x envelope / 2, fraction of the width. */
    float fadeWidth = 0.0f;
    bool silent = false;
    int valueRepaints = 0;
    juce::Image background;
    /** An unshared copy of `background` at the view's size: it never aliases the panel's picture. */
    juce::Image scaledBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KaleidaView)
};
