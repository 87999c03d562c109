#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MyEffect;

/**
    The "MIDI Binding" window: a resizable, always-on-top document window whose content is the
    binding table of the effect. The constructor puts it on the desktop, centred at 418 x 600;
    the owner makes it modal (asynchronously) and deletes it when the modal state ends. The close
    button ends the modal state with result 0.
*/
class MidiView : public juce::DocumentWindow
{
public:
    /** `unused`: kept for the callers' signature; the window is placed on its own. */
    MidiView(MyEffect* effect, juce::Component* unused);
    ~MidiView() override;

    void closeButtonPressed() override;

private:
    MyEffect* effect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiView)
};
