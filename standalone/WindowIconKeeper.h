#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/**
    Gives every top-level window of the process the family's icon as it takes the keyboard
    focus: the dialogs, alerts and file choosers that JUCE builds itself, out of the application's
    reach until then. A modal window always takes the focus when it opens. Each native window
    gets it once. Message thread only.
*/
class WindowIconKeeper : private juce::FocusChangeListener
{
public:
    explicit WindowIconKeeper(juce::Image icon);
    ~WindowIconKeeper() override;

    /** Gives the native window of `window` the icon, unless it has it already (menus, tooltips
        and other windows a window manager does not decorate get none). */
    void giveTo(juce::Component& window);

private:
    void globalFocusChanged(juce::Component* focused) override;

    juce::Image icon;
    std::vector<juce::uint32> givenPeers; // ComponentPeer::getUniqueID() of the windows served

    JUCE_DECLARE_NON_COPYABLE(WindowIconKeeper)
};
