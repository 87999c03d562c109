#pragma once

// The fixture of the editor and panel tests of every effect: a recording test effect with its
// editor open, the record emptied of what opening wrote.

#include "MessageLoop.h"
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

    Effect effect;
    std::unique_ptr<Editor> editor;
};
} // namespace zarqtest
