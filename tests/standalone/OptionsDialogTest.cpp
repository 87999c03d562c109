// The options dialog: the setters tick what the getters read back, the record page's warning about
// splitting an appended take, and the dialog itself, which keeps every change when closed with
// Escape.

#include "MessageLoop.h"
#include "OptionsComponent.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
// The values one row hands to the setters; record and bits are choice indices, while rate and
// quality go in as ints but are compared as bools once read back.
struct Options
{
    int record;
    int bits;
    bool split;
    int rate;
    int quality;
};

// The text of the ticked button in each radio group, as the pages show it: empty if none is
// ticked, and joined with " + " if more than one is.
struct Shown
{
    const char* record;
    const char* bits;
    bool split;
    const char* rate;
    const char* quality;
    bool operator==(const Shown& o) const
    {
        // Each pointer is wrapped in juce::String so that texts are compared by content rather
        // than by address.
        return juce::String(record) == o.record && juce::String(bits) == o.bits && split == o.split
               && juce::String(rate) == o.rate && juce::String(quality) == o.quality;
    }
};

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.record << " | " << s.bits << " | split " << s.split << " | " << s.rate << " | " << s.quality;
}

// Returns a pointer into one static string, which the next call overwrites, so a caller must copy
// the text before calling again.
const char* tickedOf(std::initializer_list<juce::ToggleButton*> group)
{
    static juce::String text;
    text = {};
    for (auto* b : group)
        if (b->getToggleState())
            text << (text.isEmpty() ? "" : " + ") << b->getButtonText();
    return text.toRawUTF8();
}

Shown shownBy(OptionsComponent& options)
{
    auto& r = options.getRecordPage();
    auto& s = options.getSampleRatePage();
    // These are static so the pointers in the returned Shown outlive the call; the next shownBy
    // call overwrites them, so compare the result before calling it again.
    static juce::String record, bits, rate, quality;
    record = tickedOf({ &r.overwriteButton, &r.appendButton, &r.renameButton });
    bits = tickedOf({ &r.bits16Button, &r.bits24Button, &r.bits32Button });
    rate = tickedOf({ &s.fromFileButton, &s.fromSoundCardButton });
    quality = tickedOf({ &s.normalButton, &s.highButton });
    return { record.toRawUTF8(), bits.toRawUTF8(), r.splitButton.getToggleState(), rate.toRawUTF8(),
             quality.toRawUTF8() };
}
} // namespace

TEST(OptionsDialog, TheSettersTickWhatTheGettersReadBack)
{
    struct Row
    {
        const char* name;
        Options set;
        Shown shown;
        Options got;  // rate and quality read back as bools
    };
    // Rows in which an index is out of range show the first choice: record 7 or -1 ticks Overwrite
    // and reads back 0, and bits 7 ticks 16 bits. Rate and quality behave as bools: 7 or -1 counts
    // as true, giving "From sound card" and "High".
    const Row rows[] = {
        { "the window's defaults", { 2, 0, false, 1, 1 },
          { "Automatically rename the current file", "Integer 16 bits", false, "From sound card", "High" },
          { 2, 0, false, 1, 1 } },
        { "the other choices", { 1, 1, false, 0, 0 },
          { "Append samples to the end of the current file", "Integer 24 bits", false, "From input file", "Normal" },
          { 1, 1, false, 0, 0 } },
        { "values out of range take the first choice", { 7, 7, true, 7, 7 },
          { "Overwrite the current file", "Integer 16 bits", true, "From sound card", "High" }, { 0, 0, true, 1, 1 } },
        { "negative values", { -1, 2, false, -1, -1 },
          { "Overwrite the current file", "Floating point 32 bits", false, "From sound card", "High" },
          { 0, 2, false, 1, 1 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A fresh component for each row, so no ticks carry over from the row before.
        OptionsComponent options(nullptr);
        options.setConfig(row.set.record);
        options.setBitsConfig(row.set.bits);
        options.setSplitConfig(row.set.split);
        options.setSrConfig(row.set.rate);
        options.setQualityConfig(row.set.quality);
        EXPECT_EQ(shownBy(options), row.shown);
        EXPECT_EQ(options.getConfig(), row.got.record);
        EXPECT_EQ(options.getBitsConfig(), row.got.bits);
        EXPECT_EQ(options.getSplitConfig(), row.got.split);
        EXPECT_EQ(options.getSrConfig(), row.got.rate != 0);
        EXPECT_EQ(options.getQualityConfig(), row.got.quality != 0);
    }
}

TEST(OptionsDialog, SettingAppendAndSplitSilentlyKeepsBothAndNoWarning)
{
    // The setters skip the click handling, so append and split both stay set and no warning
    // appears; the next test shows what clicks do instead.
    OptionsComponent options(nullptr);
    options.setConfig(1);
    options.setSplitConfig(true);
    EXPECT_TRUE(options.getSplitConfig());
    EXPECT_EQ(options.getConfig(), 1);
    EXPECT_FALSE(options.getRecordPage().splitWarning.isVisible());
}

TEST(OptionsDialog, SplittingAnAppendedTakeIsRefusedWithAWarning)
{
    OptionsComponent options(nullptr);
    auto& page = options.getRecordPage();
    // The click is only processed once the message queue is drained; an ASSERT failure inside the
    // lambda returns from the lambda, not from the test.
    const auto click = [](juce::Button& b) {
        b.triggerClick();
        ASSERT_TRUE(drainMessageQueue());
    };
    click(page.appendButton);
    click(page.splitButton);
    // Turning split on while append is chosen is undone at once, and the warning is shown.
    EXPECT_FALSE(page.splitButton.getToggleState());
    EXPECT_TRUE(page.splitWarning.isVisible());
    EXPECT_EQ(page.splitWarning.getText(), "Split files is not compatible with \"Append Mode\"");

    click(page.overwriteButton);
    EXPECT_FALSE(page.splitWarning.isVisible());
    click(page.splitButton);
    EXPECT_TRUE(page.splitButton.getToggleState());
    // The refusal works in both orders: choosing append while split is on clears split.
    click(page.appendButton);
    EXPECT_FALSE(page.splitButton.getToggleState());
    EXPECT_TRUE(page.splitWarning.isVisible());
    click(page.renameButton);
    EXPECT_FALSE(page.splitWarning.isVisible());
    EXPECT_EQ(options.getConfig(), 2);
}

TEST(OptionsDialog, HasThreeTabsOfItsOwnLook)
{
    OptionsComponent options(nullptr);
    auto& tabs = options.getTabs();
    EXPECT_EQ(tabs.getTabNames(), (juce::StringArray { "Audio", "Record", "Sample Rate" }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs.getTabBackgroundColour(i), juce::Colour(0xFFEDEDED)) << i;
    EXPECT_EQ(tabs.getTabbedButtonBar().getOrientation(), juce::TabbedButtonBar::TabsAtTop);
    EXPECT_EQ(tabs.getWidth(), 500);
    EXPECT_EQ(tabs.getHeight(), 450);
    EXPECT_NE(dynamic_cast<juce::LookAndFeel_V3*>(&tabs.getLookAndFeel()), nullptr);
    EXPECT_EQ(options.getName(), "OptionComponent");
    EXPECT_EQ(options.getRecordPage().getName(), "FileOptionComponent");
    EXPECT_EQ(options.getSampleRatePage().getName(), "ResamplingOptionsComponent");
}

namespace
{
/** Acts on the dialog once it shows, from the message loop that its modal state runs. */
class DialogDriver : public juce::Timer
{
public:
    // Fires every 20 ms on the message thread and retries the step until it returns true. This is
    // how the test reaches a dialog that runs modally inside show().
    explicit DialogDriver(std::function<bool()> step) : step(std::move(step)) { startTimer(20); }
    void timerCallback() override
    {
        if (step())
            stopTimer();
    }

private:
    std::function<bool()> step;
};

juce::DialogWindow* openDialog()
{
    // Walks the top-level windows from the last index down and returns the first DialogWindow that
    // is showing; it returns null until the dialog has appeared.
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* dialog = dynamic_cast<juce::DialogWindow*>(juce::TopLevelWindow::getTopLevelWindow(i)))
            if (dialog->isShowing())
                return dialog;
    return nullptr;
}
} // namespace

TEST(OptionsDialogWindow, EscapeClosesItAndKeepsEveryChange)
{
    installTolerantXErrorHandler();
    OptionsComponent options(nullptr);
    options.setConfig(0);
    options.setQualityConfig(1);
    juce::String title;
    bool centred = false;
    // Returns false, so the timer tries again, until the dialog is on screen. It then records the
    // title and centring, changes two options with synchronous notification, and sends Escape to
    // close the dialog.
    DialogDriver driver([&] {
        auto* dialog = openDialog();
        if (dialog == nullptr)
            return false;
        title = dialog->getName();
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        // Only horizontal centring is checked, against the primary display's user area, within one
        // pixel.
        centred = std::abs(dialog->getBounds().getCentreX() - screen.getCentreX()) <= 1;
        options.getRecordPage().appendButton.setToggleState(true, juce::sendNotificationSync);
        options.getSampleRatePage().normalButton.setToggleState(true, juce::sendNotificationSync);
        static_cast<juce::Component*>(dialog)->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
        return true;
    });
    // Returns only once the dialog has closed, so the checks below see what the driver's step left
    // behind.
    options.show();
    EXPECT_EQ(title, "Options");
    EXPECT_TRUE(centred);
    // 1 is append, and a false quality is Normal: both changes made while the dialog was open
    // survived Escape.
    EXPECT_EQ(options.getConfig(), 1);
    EXPECT_FALSE(options.getQualityConfig());
}
