#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps the proportions of a ratio component (the effect panel) while the user drags the
    bottom-right corner of the main component with Shift held. The main component may be larger
    than the ratio component by a fixed extra width and height (the standalone window adds its
    own strip); those extras are left out of the kept proportions. */
class MyBoundsConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    /** `standalone`: the standalone applications add 20 pixels of height outside the panel. */
    explicit MyBoundsConstrainer(bool standalone = false);
    ~MyBoundsConstrainer() override = default;

    /** Both pointers are kept (not owned); the extra size is recomputed from their sizes. */
    void setRatioComponent(juce::Component* ratio, juce::Component* main);
    /** The component being constrained; recomputes the extra size when both are set. */
    void setMainComponent(juce::Component* main);

    void checkBounds(juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                     const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                     bool isStretchingBottom, bool isStretchingRight) override;
    /** Takes the ratio component's width / height as the proportions to keep. */
    void resizeStart() override;

    double getRatio() const noexcept { return ratio; }
    double getExtraWidth() const noexcept { return extraWidth; }
    double getExtraHeight() const noexcept { return extraHeight; }
    int getAddedHeight() const noexcept { return addedHeight; }

private:
    void updateExtraSize();

    double ratio = 2.0;
    double extraWidth = 0.0;
    double extraHeight = 0.0;
    juce::Component* ratioComponent = nullptr;
    juce::Component* mainComponent = nullptr;
    int addedHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyBoundsConstrainer)
};
