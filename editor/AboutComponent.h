#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MyEffect;

/**
    The About box: a borderless, always-on-top, modal window of 528 x 370 with the About picture,
    the maker's logo, credits, the version and three links. It closes itself 10 s after it was
    shown, or on the first 50 ms tick after a click outside it, and deletes itself on closing (or
    at shutdown). Create it with new and call show(); never delete it yourself.
*/
class AboutComponent : public juce::Component,
                       public juce::Timer,
                       public juce::DeletedAtShutdown
{
public:
    AboutComponent();
    ~AboutComponent() override;

    /** Puts the box on the desktop, centred, modal, and starts its closing timer. The effect is
        not used. */
    void show(MyEffect* effect);

    void mouseDown(const juce::MouseEvent&) override {}
    void paint(juce::Graphics&) override;
    void resized() override;
    void inputAttemptWhenModal() override;

    /** "3.10.0   (Build n)": n is the digits of `build` after its first colon (if any). */
    static juce::String makeVersionText(const juce::String& version, const juce::String& build);
    /** The version line this build shows. */
    static juce::String getVersionText();

    /** How long the box stays open without input, in milliseconds. */
    static constexpr int openMilliseconds = 10000;
    /** Period of the closing check, in milliseconds. */
    static constexpr int tickMilliseconds = 50;

    juce::Label firstCredits { "first credits" };
    juce::Label secondCredits { "second credits" };
    juce::Label versionLabel { "version" };
    juce::HyperlinkButton juceLink;
    juce::HyperlinkButton makerSiteLink;
    juce::HyperlinkButton makerShopLink;

    /** Every 50 ms: closes (deletes) the box when its time is up or the user clicked outside. */
    void timerCallback() override;

protected:

    juce::Time closeTime;
    bool clickedOutside = false;

private:
    juce::Image picture;
    juce::Image logo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutComponent)
};
