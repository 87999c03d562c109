/*
 * Builds the About box and closes it on a timer. Two local helpers style the labels and links, the
 * constructor loads both images from embedded data, and resized() places everything at fixed
 * positions. show() writes the version line, puts the box on the desktop as a modal window without
 * a modal loop, sets closeTime and starts the timer. inputAttemptWhenModal() only raises
 * clickedOutside, and timerCallback() deletes the object once that flag is up or closeTime has
 * passed, so show() must run before the first tick can see a valid closeTime.
 */
#include "AboutComponent.h"

#include "MyArialFont.h"
#include "ZarqImages.h"

namespace
{
const char* const versionNumber = "3.10.0";
const char* const buildText = "260";

const char* const makerSiteUrl = "https://zarqtools.example/";
const char* const makerShopUrl = "https://zarqtools.example/shop/";
const char* const juceUrl = "https://juce.com/";

const char* const firstCreditsText = "Signal processing and interface\n"
                                     "by the Zarq Tools team.\n"
                                     "Thanks to every musician who\n"
                                     "tested these effects.";

const char* const secondCreditsText = "Zarq Tools audio effects\n"
                                      "\n"
                                      "Transposing delays, comb and resonant filter banks,\n"
                                      "moving sources, band filters, fragment replay and\n"
                                      "capture loops, with presets that morph, agitation,\n"
                                      "tempo sync, MIDI learn and OSC remote control.\n"
                                      "\n"
                                      "Copyright Zarq Tools. All rights reserved.";

// Each link shows its target as a tooltip and uses the same 11-point font, centred.
void styleLink(juce::HyperlinkButton& link, const juce::String& text, const char* url)
{
    link.setButtonText(text);
    link.setURL(juce::URL(url));
    link.setTooltip(url);
    link.setFont(MyArialFont::getArialFont(11.0f), false, juce::Justification::centred);
}

// Labels are read-only; the text editor colours give black text on a transparent background.
void styleLabel(juce::Label& label, const juce::String& text, juce::Colour colour, juce::Justification justification)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(MyArialFont::getArialFont(11.0f));
    label.setJustificationType(justification);
    label.setEditable(false, false, false);
    label.setColour(juce::Label::textColourId, colour);
    label.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
}
} // namespace

AboutComponent::AboutComponent()
{
    styleLabel(firstCredits, firstCreditsText, juce::Colours::white, juce::Justification::topLeft);
    styleLabel(secondCredits, secondCreditsText, juce::Colours::white, juce::Justification::topLeft);
    styleLabel(versionLabel, {}, juce::Colour(252, 252, 252), juce::Justification::centredLeft);

    styleLink(juceLink, "Powered by JUCE", juceUrl);
    styleLink(makerSiteLink, "zarqtools.example", makerSiteUrl);
    styleLink(makerShopLink, "Zarq Tools shop", makerShopUrl);

    for (auto* c : std::initializer_list<juce::Component*> { &firstCredits, &secondCredits, &versionLabel, &juceLink,
                                                             &makerSiteLink, &makerShopLink })
        addAndMakeVisible(c);

    // An image that fails to load stays invalid, and paint() then skips it instead of drawing.
    picture = juce::ImageCache::getFromMemory(ZarqImages::about_png, ZarqImages::about_pngSize);
    logo = juce::ImageCache::getFromMemory(ZarqImages::makerLogo_png, ZarqImages::makerLogo_pngSize);

    setSize(528, 370);
}

AboutComponent::~AboutComponent()
{
    stopTimer();
}

// Takes the build text after its first colon, if there is one, and keeps only its digits. For
// example, "r:12a3" becomes "12a3" and then "123". The default "260" has no colon and passes
// through unchanged.
juce::String AboutComponent::makeVersionText(const juce::String& version, const juce::String& build)
{
    auto digits = build.containsChar(':') ? build.fromFirstOccurrenceOf(":", false, false) : build;
    digits = digits.retainCharacters("0123456789");
    return version + "   (Build " + digits + ")";
}

juce::String AboutComponent::getVersionText()
{
    return makeVersionText(versionNumber, buildText);
}

// The version label is filled here rather than in the constructor, and the link colours are set
// again each time the box opens.
void AboutComponent::show(MyEffect*)
{
    versionLabel.setText(getVersionText(), juce::dontSendNotification);
    for (auto* link : { &juceLink, &makerSiteLink, &makerShopLink })
        link->setColour(juce::HyperlinkButton::textColourId, juce::Colours::white);

    setAlwaysOnTop(true);
    setVisible(true);
    centreWithSize(getWidth(), getHeight());
    addToDesktop(juce::ComponentPeer::windowHasDropShadow);
    toFront(false);

    // No modal loop here: the box is drawn by the message loop as soon as the caller returns.
    closeTime = juce::Time::getCurrentTime() + juce::RelativeTime::milliseconds(openMilliseconds);
    clickedOutside = false;
    // Passing false for deleteWhenDismissed leaves the modal manager without ownership; the box is
    // deleted only by timerCallback().
    enterModalState(true, nullptr, false);
    startTimer(tickMilliseconds);
}

void AboutComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    if (picture.isValid())
        g.drawImage(picture, { -1.0f, 0.0f, 530.0f, 300.0f }, juce::RectanglePlacement::stretchToFit);
    if (logo.isValid())
        g.drawImage(logo, { (float) (getWidth() / 2 - 23), (float) (getHeight() - 56), 46.0f, 46.0f },
                    juce::RectanglePlacement::stretchToFit);
}

// The links are anchored to the bottom edge: at a height of 370 they sit at y 347. Every other
// child is placed at absolute coordinates.
void AboutComponent::resized()
{
    const int h = getHeight();
    firstCredits.setBounds(328, 225, 192, 79);
    secondCredits.setBounds(15, 192, 264, 174);
    versionLabel.setBounds(161, 52, 150, 16);
    juceLink.setBounds(416, h - 23, 106, 17);
    makerSiteLink.setBounds(16, h - 23, 96, 17);
    makerShopLink.setBounds(112, h - 23, 104, 17);
}

void AboutComponent::inputAttemptWhenModal()
{
    // Only records the click. The box closes on the next 50 ms tick, not during the input event
    // itself.
    clickedOutside = true;
}

void AboutComponent::timerCallback()
{
    if (clickedOutside || juce::Time::getCurrentTime() > closeTime)
    {
        // Deleting ends the modal state; the timer stops with the box, so nothing calls back.
        stopTimer();
        delete this;
    }
}
