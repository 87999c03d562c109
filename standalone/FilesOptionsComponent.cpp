/*
 * Builds the Record options page with fixed bounds: three record-mode radios, three bit-depth
 * radios, a split toggle and a hidden warning label. The owner reads the choices back as indices
 * through getConfig and getBitsConfig. The page listens to the mode buttons and split so that
 * split and append are never left ticked together.
 */
#include "FilesOptionsComponent.h"

namespace
{
// Separate radio group ids keep the mode buttons and the bit-depth buttons exclusive only within
// their own set.
constexpr int recordModeGroup = 1234;
constexpr int bitsGroupId = 5678;

void setUpToggle(juce::Component& page, juce::ToggleButton& b, const char* text, juce::Rectangle<int> bounds,
                 int radioGroup, const char* tooltip)
{
    b.setButtonText(text);
    b.setBounds(bounds);
    // A group id of 0 leaves the button independent, as the split toggle is.
    if (radioGroup != 0)
        b.setRadioGroupId(radioGroup);
    if (tooltip != nullptr)
        b.setTooltip(tooltip);
    page.addAndMakeVisible(b);
}
} // namespace

FilesOptionsComponent::FilesOptionsComponent(juce::Component*) : juce::Component("FileOptionComponent")
{
    modeGroup.setText("Record Modes");
    modeGroup.setBounds(60, 20, 330, 100);
    addAndMakeVisible(modeGroup);
    setUpToggle(*this, overwriteButton, "Overwrite the current file", { 70, 40, 300, 22 }, recordModeGroup,
                "Overwrite the current file when pressing the record button");
    setUpToggle(*this, appendButton, "Append samples to the end of the current file", { 70, 62, 300, 22 },
                recordModeGroup, "Append samples to the end of the current file when pressing the record button");
    setUpToggle(*this, renameButton, "Automatically rename the current file", { 70, 84, 300, 22 },
                recordModeGroup, "Automatically rename the current file when pressing the record button");

    bitsGroup.setText("Bits per Sample");
    bitsGroup.setBounds(60, 150, 330, 100);
    addAndMakeVisible(bitsGroup);
    setUpToggle(*this, bits16Button, "Integer 16 bits", { 70, 170, 180, 22 }, bitsGroupId, nullptr);
    setUpToggle(*this, bits24Button, "Integer 24 bits", { 70, 192, 180, 22 }, bitsGroupId, nullptr);
    setUpToggle(*this, bits32Button, "Floating point 32 bits", { 70, 214, 180, 22 }, bitsGroupId, nullptr);

    setUpToggle(*this, splitButton, "Split files", { 70, 260, 180, 22 }, 0,
                "Split the record file in differents mono files");

    splitWarning.setText("Split files is not compatible with \"Append Mode\"", juce::dontSendNotification);
    splitWarning.setBounds(70, 280, 380, 22);
    // Added hidden; buttonClicked shows it only while append and split clash.
    addChildComponent(splitWarning);

    // Defaults are overwrite and 16 bits; split starts unticked.
    overwriteButton.setToggleState(true, juce::dontSendNotification);
    bits16Button.setToggleState(true, juce::dontSendNotification);

    // The bit-depth buttons are not listened to, since they play no part in the split and append
    // check.
    for (auto* b : { &overwriteButton, &appendButton, &renameButton, &splitButton })
        b->addListener(this);
}

FilesOptionsComponent::~FilesOptionsComponent()
{
    for (auto* b : { &overwriteButton, &appendButton, &renameButton, &splitButton })
        b->removeListener(this);
}

// Returns 0 when nothing is ticked, the same as overwrite.
int FilesOptionsComponent::getConfig() const
{
    if (overwriteButton.getToggleState())
        return 0;
    if (appendButton.getToggleState())
        return 1;
    if (renameButton.getToggleState())
        return 2;
    return 0;
}

int FilesOptionsComponent::getBitsConfig() const
{
    if (bits16Button.getToggleState())
        return 0;
    if (bits24Button.getToggleState())
        return 1;
    if (bits32Button.getToggleState())
        return 2;
    return 0;
}

// Runs on a click of any of the four listened buttons. Whichever of append or split was clicked
// last, split is the one unticked. It is unticked without notification, so this handler is not
// re-entered. Any later click that leaves no clash hides the warning again.
void FilesOptionsComponent::buttonClicked(juce::Button*)
{
    // A split take cannot be appended to one file: the later choice gives way.
    if (appendButton.getToggleState() && splitButton.getToggleState())
    {
        splitWarning.setVisible(true);
        splitButton.setToggleState(false, juce::dontSendNotification);
    }
    else
    {
        splitWarning.setVisible(false);
    }
}
