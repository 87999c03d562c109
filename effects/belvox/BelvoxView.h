#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <cstdint>

/**
    The filter display: over a background picture, one vertical bar per resonant filter, placed
    at the filter's detuned frequency and as high and as opaque as its recent output peak. The
    panel feeds it every editor tick; the view only stores and draws what it is given.

    A level of 0 (silence, or no block processed since the last tick) keeps the bar's previous
    height, so a filter that falls silent goes on showing its last peak. An OpenGL context renders
    the view where one can be created. Use this class's `setBounds` (it rescales the picture).
    Message thread only.
*/
class BelvoxView : public juce::Component
{
public:
    /** Room for this many bars; counts above it are clamped. */
    static constexpr int maxBars = 128;
    /** Colour of the bars (light goldenrod yellow); their alpha follows the level. */
    static constexpr juce::uint32 barColour = 0xfffafad2;

    /** `name` is not used: the owner names the component. */
    explicit BelvoxView(const juce::String& name);
    ~BelvoxView() override;

    /** Takes `count` bars (clamped to 0..maxBars): positions 0..1 across the width, copied as
        they are, and peaks as linear amplitudes, shown on a 50 dB scale (1.0 fills the height).
        A peak that is not above 0 leaves the bar's level as it was. Repaints; allocates nothing. */
    void setValues(const float* positions, const float* levels, long count);
    /** Sets the bounds and rescales the picture to the new size (once per size, not per frame). */
    void setBounds(int x, int y, int width, int height);
    /** The picture drawn under the bars, at its own size until the next `setBounds`. */
    void setImage(const juce::Image& picture);

    void paint(juce::Graphics&) override;

    /** Where and how bar `i` is drawn in a view of `width` x `height`: a one-pixel line from
        (x, top) down to the bottom edge. */
    struct Bar
    {
        float x;
        float top;
        float alpha;
    };
    Bar getBar(int i, float width, float height) const;

    /** The display level 0..1 of a peak, or nothing when the peak is not above 0. */
    static bool levelOfPeak(float peak, float& level);

    int64_t getCount() const noexcept { return count; }
    float getPosition(int i) const noexcept { return positions[i]; }
    float getLevel(int i) const noexcept { return levels[i]; }
    const juce::Image& getDisplayImage() const noexcept { return displayImage; }
    /** An OpenGL context was attached (it renders once the view is on screen). */
    bool isOpenGLAttached() const noexcept { return openGLContext.getTargetComponent() != nullptr; }

private:
    juce::Image sourceImage;
    juce::Image displayImage;
    float positions[maxBars] = {};
    float levels[maxBars] = {};
    int64_t count = maxBars;
    juce::OpenGLContext openGLContext;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BelvoxView)
};
