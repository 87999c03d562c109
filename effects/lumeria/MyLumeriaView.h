#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The band display of one filter channel: a picture of the frequency range with the stopped part
    blacked out (outside low..high in pass mode, low..high itself in reject mode). The edges are
    fractions of the width, given as they come from the normalised High and Low parameters: the
    view neither converts nor orders them, and whatever falls outside the view is clipped.

    It takes no mouse input and sends nothing back. Position it through this class's `setBounds`,
    which keeps the rescaled picture at the view's size. Message thread only.
*/
class MyLumeriaView : public juce::Component
{
public:
    /** `name` becomes the component's name. */
    explicit MyLumeriaView(const juce::String& name);

    /** Keeps the picture and rescales it to the current size. Does not repaint. */
    void setImage(const juce::Image& image);
    /** Sets the bounds and rescales the picture to the new size (once per layout, never in paint). */
    void setBounds(int x, int y, int width, int height);
    /** Stores the band and repaints, unless all three equal what is shown already. */
    void setValues(float low, float high, bool reject);

    void paint(juce::Graphics&) override;

    float getLow() const noexcept { return low; }
    float getHigh() const noexcept { return high; }
    bool isReject() const noexcept { return reject; }
    /** The picture as `paint` draws it: the source rescaled to the last size given. */
    const juce::Image& getScaledImage() const noexcept { return scaledImage; }

private:
    void rescale();

    juce::Image image;
    juce::Image scaledImage;
    float low = 0.0f;
    float high = 0.0f;
    bool reject = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyLumeriaView)
};
