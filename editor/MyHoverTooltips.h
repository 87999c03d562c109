#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/**
    An editor's tooltip window, which exists only while the pointer is over a window of this
    process. A tooltip window asks the display server where the pointer is several times a
    second, and while it exists the desktop tracks the pointer for it too: timer wake-ups and
    round trips that an open editor nobody points at would otherwise pay all the time.

    The window comes when the pointer enters the window the editor is in or another window of
    this process that was on the desktop at the last enter or exit (so a dialog the editor opened
    counts once the pointer leaves the editor for it), and goes when the pointer leaves them for a
    window of another program or the bare desktop. While it exists it serves every component of
    the process, as a tooltip window without a parent does. Message thread only.
*/
class MyHoverTooltips : private juce::MouseListener
{
public:
    /** Watches `editor` and its nested components from now on; tips appear after the pointer
        rested `millisecondsBeforeTipAppears` on a component. */
    MyHoverTooltips(juce::Component& editor, int millisecondsBeforeTipAppears);
    ~MyHoverTooltips() override;

    /** Watches the window `editor` is in now, the whole of it (a standalone window's own
        controls around the editor too); call when the editor's parent changed. */
    void watchWindowOf(juce::Component& editor);

    /** The tooltip window while the pointer is over a watched window, else null. */
    juce::TooltipWindow* getWindow() const noexcept { return window.get(); }

private:
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    /** Adds the windows now on the desktop (but the tooltip window) to the watched ones. */
    void watchDesktopWindows();
    void watch(juce::Component& component);

    const int delayMs;
    std::vector<juce::Component::SafePointer<juce::Component>> watched;
    std::unique_ptr<juce::TooltipWindow> window;

    JUCE_DECLARE_NON_COPYABLE(MyHoverTooltips)
};
