/*
 * Tests window layout: the player strip above the editor, the window's minimum size, resizing in
 * both directions and the options dialog. The strip is 80 high in modes 1 and 7 and 60 in modes 0
 * and -1. The minimum height is the designed height plus the strip plus 24, so an 80 strip raises
 * it by 104. Resizing the window sizes the editor to the content less the strip, and resizing the
 * editor sizes the content to it plus the strip.
 */
#include "AppWindowFixture.h"

#include "MessageLoop.h"
#include "TolvaneComponent.h"

using namespace zarqtest;

TEST_F(AppWindowTest, TheStripGrowsInVariableModeAndTheMinimumSizeFollows)
{
    openWindow();
    auto* editor = content().getEditor();
    const int editorHeight = editor->getHeight();
    auto* limits = window().getConstrainer();
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->getMinimumWidth(), TolvaneComponent::designedWidth);

    struct Case
    {
        int mode;
        int strip;
    };
    // Mode to strip height: 1 and 7 give 80; 0 and -1 give 60.
    for (const Case c : { Case { 1, 80 }, Case { 7, 80 }, Case { 0, 60 }, Case { -1, 60 } })
    {
        content().newMode(c.mode);
        EXPECT_EQ(content().getPlayerHeight(), c.strip) << c.mode;
        EXPECT_EQ(player().getHeight(), c.strip) << c.mode;
        EXPECT_EQ(editor->getY(), c.strip) << c.mode;
        // Only the strip grows; the editor keeps its height and moves down to start below the
        // strip.
        EXPECT_EQ(editor->getHeight(), editorHeight) << c.mode;
        EXPECT_EQ(content().getHeight(), c.strip + editorHeight) << c.mode;
        EXPECT_EQ(limits->getMinimumHeight(), TolvaneComponent::designedHeight + c.strip + 24) << c.mode;
    }
}

TEST_F(AppWindowTest, TheWindowAndTheEditorResizeEachOther)
{
    openWindow();
    auto* editor = content().getEditor();
    const auto designed = juce::Point<int>(TolvaneComponent::designedWidth, TolvaneComponent::designedHeight);

    // Window to editor: the content's size, less the strip.
    window().setSize(window().getWidth() + 100, window().getHeight() + 50);
    EXPECT_EQ(editor->getWidth(), content().getWidth());
    // 60 is the strip in the starting mode.
    EXPECT_EQ(editor->getHeight(), content().getHeight() - 60);
    EXPECT_EQ(player().getWidth(), content().getWidth());

    // Editor to window.
    editor->setSize(designed.x + 40, designed.y + 30);
    EXPECT_EQ(content().getWidth(), designed.x + 40);
    EXPECT_EQ(content().getHeight(), designed.y + 30 + 60);
    EXPECT_EQ(player().getWidth(), designed.x + 40);

    // Never below the designed size plus the strip and the menu bar.
    window().setBoundsConstrained(window().getBounds().withSize(10, 10));
    EXPECT_GE(window().getWidth(), designed.x);
    EXPECT_GE(window().getHeight(), designed.y + 60 + 24);
}

// whileOptionsOpen runs while the dialog is up and ticks three toggles on every page after the
// first. Closing then writes bitsOption 1, fileOption 1 and srQuality 0. With no file open, the
// title shows an empty name before the rate.
TEST_F(AppWindowTest, TheOptionsDialogHandsItsChoicesOnAndTitlesTheWindowWithTheRate)
{
    openWindow();
    // The user ticks "Integer 24 bits", "Append ..." and "Normal" on the dialog's pages.
    closer->whileOptionsOpen = [](juce::Component& dialogContent) {
        auto* tabs = dynamic_cast<juce::TabbedComponent*>(&dialogContent);
        ASSERT_NE(tabs, nullptr);
        // Page 0 is skipped; the ticks are only looked for on later pages.
        for (int page = 1; page < tabs->getNumTabs(); ++page)
            for (auto* child : tabs->getTabContentComponent(page)->getChildren())
                if (auto* tick = dynamic_cast<juce::ToggleButton*>(child))
                    if (tick->getButtonText() == "Integer 24 bits" || tick->getButtonText().startsWith("Append")
                        || tick->getButtonText() == "Normal")
                        tick->setToggleState(true, juce::sendNotificationSync);
    };
    window().menuItemSelected(1, 1); // "Audio & Midi Settings..."
    ASSERT_EQ(closer->shown.size(), 1u);
    EXPECT_EQ(closer->shown[0].title, "Options");
    EXPECT_EQ(window().getName(), "Zarq Tolvane :  (48 kHz)");
    auto* device = window().getDeviceManager()->getCurrentAudioDevice();
    // The audio device must still be running after the dialog closes.
    EXPECT_TRUE(device != nullptr && device->isPlaying());

    auto written = closeWindow();
    EXPECT_EQ(written->getValue("bitsOption"), "1");
    EXPECT_EQ(written->getValue("fileOption"), "1");
    EXPECT_EQ(written->getValue("srQuality"), "0");
}

// A different display name and an eight-output identity; the dialog still opens once, and the
// title takes the new name.
TEST_F(AppWindowTest, TheEightOutputApplicationOpensItsDialog)
{
    displayName = "Zarq Test Effect";
    openWindow(eightOutputIdentity());
    EXPECT_EQ(window().getIdentity().maxOutputChannels, 8);
    window().menuItemSelected(1, 1);
    ASSERT_EQ(closer->shown.size(), 1u);
    EXPECT_EQ(window().getName(), "Zarq Test Effect :  (48 kHz)");
}
