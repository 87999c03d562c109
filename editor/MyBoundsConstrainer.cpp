/*
 * Turns the panel's proportions into an aspect ratio for the whole main component on each drag
 * step. resizeStart samples the ratio component's width over height once per drag. checkBounds
 * then clamps a Shift bottom-right drag to the minimum size and sets the base class's fixed ratio,
 * or clears it for any other drag, before the base class applies it.
 */
#include "MyBoundsConstrainer.h"

MyBoundsConstrainer::MyBoundsConstrainer(bool standalone) : addedHeight(standalone ? 20 : 0) {}

void MyBoundsConstrainer::updateExtraSize()
{
    if (ratioComponent == nullptr || mainComponent == nullptr)
        return;
    extraWidth = mainComponent->getWidth() - ratioComponent->getWidth();
    extraHeight = mainComponent->getHeight() - ratioComponent->getHeight();
}

void MyBoundsConstrainer::setRatioComponent(juce::Component* ratio, juce::Component* main)
{
    ratioComponent = ratio;
    mainComponent = main;
    updateExtraSize();
}

void MyBoundsConstrainer::setMainComponent(juce::Component* main)
{
    mainComponent = main;
    updateExtraSize();
}

void MyBoundsConstrainer::resizeStart()
{
    if (ratioComponent == nullptr || mainComponent == nullptr)
        return;
    updateExtraSize();
    // Single-precision division, as the stored proportions have always been computed.
    ratio = (double) ((float) ratioComponent->getWidth() / (float) ratioComponent->getHeight());
}

void MyBoundsConstrainer::checkBounds(juce::Rectangle<int>& bounds,
                                      const juce::Rectangle<int>& previousBounds,
                                      const juce::Rectangle<int>& limits, bool isStretchingTop,
                                      bool isStretchingLeft, bool isStretchingBottom,
                                      bool isStretchingRight)
{
    const bool holdRatio = juce::ModifierKeys::getCurrentModifiers().isShiftDown()
                           && isStretchingBottom && isStretchingRight && mainComponent != nullptr
                           && ratioComponent != nullptr;

    if (holdRatio)
    {
        extraWidth = mainComponent->getWidth() - ratioComponent->getWidth();
        // Unlike updateExtraSize, the height extra here includes addedHeight.
        extraHeight = mainComponent->getHeight() - ratioComponent->getHeight() + addedHeight;

        // A drag below a minimum keeps the other side from the previous bounds instead of
        // shrinking it.
        if (bounds.getWidth() < getMinimumWidth())
        {
            bounds.setWidth(getMinimumWidth());
            bounds.setHeight(previousBounds.getHeight());
        }

        // Example: proportions 2, extra width 0, extra height 20 and h 420 give (0 - 40) / 420 +
        // 2, about 1.905. The main component is then 800 wide, and the panel, 20 pixels shorter,
        // is 800 by 400.
        int h = bounds.getHeight();
        if (h < getMinimumHeight())
        {
            bounds.setWidth(previousBounds.getWidth());
            bounds.setHeight(getMinimumHeight());
            h = getMinimumHeight();
        }

        // Width-to-height ratio at which a main component h high holds a ratio component of
        // the kept proportions plus the fixed extra width and height.
        // A zero height (no minimum set) would give an infinite ratio: leave it free then.
        setFixedAspectRatio(h > 0 ? (extraWidth - extraHeight * ratio) / (double) h + ratio : 0.0);
    }
    else
    {
        // Any other drag, or Shift without both components set, resizes freely.
        setFixedAspectRatio(0.0);
    }

    juce::ComponentBoundsConstrainer::checkBounds(bounds, previousBounds, limits, isStretchingTop,
                                                  isStretchingLeft, isStretchingBottom,
                                                  isStretchingRight);
}
