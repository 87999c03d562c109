// With the editor open and fed on every engine tick (meter, spectrum, refreshes after changes),
// the audio thread still allocates nothing: the editor only reads what processBlock leaves behind.

#include "AudioThreadAllocations.h"
#include "RastrelEditorTestSupport.h"

using namespace zarqtest;

TEST(RastrelEditorAllocation, TheAudioThreadAllocatesNothingWhileTheEditorIsOpenAndTicking)
{
    RecordingRastrel effect;
    effect.prepareToPlay(48000.0, 512);
    auto editor = openRastrelEditor(effect);
    ASSERT_NE(editor, nullptr);
    editor->addToDesktop(0);
    editor->setVisible(true);

    // Meanwhile the message thread changes parameters and lets the engine tick the editor.
    int round = 0;
    const auto audio = countAudioThreadAllocations(effect, 300, [&] {
        effect.setParameterNotifyingHost(RastrelParam::masterFrequency, (float) (round++ % 100) / 100.0f);
        editor->timerCallback();
    });
    ASSERT_TRUE(audio.finished);
    EXPECT_GT(round, 1) << "the editor ticked while the audio ran";
    EXPECT_GT(editor->getPanel().vuMeter->getLevel(), 0.0f);
    EXPECT_EQ(audio.count, 0);
    editor.reset();
    effect.releaseResources();
}
