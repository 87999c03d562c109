/*
 * Opens the window and raises three boxes: the options dialog, the real file chooser, and the read
 * error from opening a file that does not exist. It then checks, by title, that each was shown and
 * that each had a window icon of the family icon's size while it was on screen.
 */
#include "AppWindowFixture.h"

#include "ChildApp.h"
#include "MessageLoop.h"

#include <algorithm>
#include <set>

using namespace zarqtest;

TEST_F(AppWindowTest, TheOptionsDialogTheFileChooserAndTheAlertsCarryTheFamilysIcon)
{
    openWindow();
    // Each box stays open until the display shows its icon (or the closer's patience ends).
    const auto family = StandaloneFilterWindow::familyIcon().getBounds();
    std::set<juce::String> withIcon;
    closer->mayClose = [&](juce::Component& box) {
        const auto icon = windowIcon(box.getName());
        // Only the icon's bounds are compared with the family's, so any icon of the same size
        // counts.
        if (icon.isValid() && icon.getBounds() == family)
            withIcon.insert(box.getName());
        return withIcon.count(box.getName()) > 0;
    };

    window().showAudioSettingsDialog();
    appWindow->realChooser = true;
    window().openFile();
    window().actionListenerCallback("Open " + home.file("nothing here.wav").getFullPathName());
    // Three boxes are expected: the options dialog, the chooser, and the error that the "Open"
    // message raises for the missing file.
    ASSERT_TRUE(waitFor([&] { return closer->shown.size() == 3; }));

    for (const char* title : { "Options", "Select a sound file", "Error in reading nothing here.wav" })
    {
        EXPECT_TRUE(std::any_of(closer->shown.begin(), closer->shown.end(), [&](const ShownBox& b) { return b.title == title; }))
            << title << " shown";
        EXPECT_EQ(withIcon.count(title), 1u) << title << " carries the icon";
    }
}
