// With the editor open and fed on every engine tick (the pad's source positions, refreshes after
// changes), the audio thread still allocates nothing: the editor only reads what processBlock
// leaves behind.

#include "AudioThreadAllocations.h"
#include "MessageLoop.h"
#include "VantrelEditorTestSupport.h"

using namespace zarqtest;

TEST(VantrelEditorAllocation, TheAudioThreadAllocatesNothingWhileTheEditorIsOpenAndTicking)
{
    installTolerantXErrorHandler();
    TestedVantrel effect;
    effect.prepareToPlay(48000.0, 512);
    effect.setParameterNotifyingHost(VantrelParam::circleAmplitude, 0.8f);
    auto editor = openVantrelEditor(effect);
    ASSERT_NE(editor, nullptr);
    editor->addToDesktop(0);
    editor->setVisible(true);

    // Meanwhile the message thread moves the position and lets the engine tick the editor.
    int round = 0;
    const auto& pad = *editor->getPanel().pad;
    const auto start = pad.getSourceCorner(1);
    const auto audio = countAudioThreadAllocations(effect, 300, [&] {
        effect.setParameterNotifyingHost(VantrelParam::xPos, (float) (round++ % 100) / 100.0f);
        editor->updateParametersFromFilter();
        editor->timerCallback();
    });
    ASSERT_TRUE(audio.finished);
    EXPECT_GT(round, 1) << "the editor ticked while the audio ran";
    EXPECT_NE(pad.getSourceCorner(1), start) << "the pad was fed";
    EXPECT_EQ(audio.count, 0);
    editor.reset();
    effect.releaseResources();
}
