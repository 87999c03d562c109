#pragma once

// The fixture of the editor and panel tests of every effect: a recording test effect with its
// editor open, the record emptied of what opening wrote.

#include "MessageLoop.h"
#include "editor/MyOscLight.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

#include <memory>

namespace zarqtest
{
/** The editor `effect` creates, as the effect's own editor class; null when it makes another. */
template <typename Editor>
std::unique_ptr<Editor> openEditorOf(juce::AudioProcessor& effect)
{
    return std::unique_ptr<Editor>(dynamic_cast<Editor*>(effect.createEditorIfNeeded()));
}

/** `Effect` records what the panel does in its member `record` (a container); each test starts
    with the editor open and that record empty. */
template <typename Effect, typename Editor, auto record = &Effect::gestures>
struct OpenEditorFixture : ::testing::Test
{
    void SetUp() override
    {
        installTolerantXErrorHandler();
        editor = openEditorOf<Editor>(effect);
        ASSERT_NE(editor, nullptr);
        (effect.*record).clear();
    }
    void TearDown() override { editor.reset(); }

    auto& panel() { return editor->getPanel(); }
    /** Lets queued label messages and change broadcasts arrive. */
    void settle() { EXPECT_TRUE(drainMessageQueue()) << "the queued messages were not delivered"; }

    /** The whole check of the OSC activity light on the panel's hidden OSC button: an identify
        request lights it at the next refresh and clears the flag, the light goes off by itself,
        and a switch-off still pending when the editor closes finds no panel and does nothing.
        Closes the editor. */
    void checkOscLightGoesOffAndOutlivesNoPanel()
    {
        effect.setHighlightOSC(true);
        editor->updateParametersFromFilter();
        EXPECT_EQ(panel().oscButton->highlightColour, juce::Colours::red);
        EXPECT_FALSE(effect.isHighlightOSC());
        EXPECT_TRUE(runMessageLoopUntil(
            [&] { return panel().oscButton->highlightColour == juce::Colours::transparentBlack; }));

        effect.setHighlightOSC(true);
        editor->updateParametersFromFilter();
        editor.reset();
        // A timer started after the switch-off, and longer, comes due after it.
        EXPECT_TRUE(letTimersFire(MyOscLight::milliseconds + 500, 1));
    }

    Effect effect;
    std::unique_ptr<Editor> editor;
};
} // namespace zarqtest
