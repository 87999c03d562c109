// With the editor open and fed on every engine tick (the pad's source positions, refreshes after
// changes), the audio thread still allocates nothing: the editor only reads what processBlock
// leaves behind.

#include "AllocationCounter.h"
#include "MessageLoop.h"
#include "VantrelEditorTestSupport.h"

#include <atomic>
#include <cmath>
#include <thread>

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

    std::atomic<bool> done { false };
    std::atomic<long> allocations { -1 };
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize(256);
        AllocationCounter counter;
        for (int block = 0; block < 300; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample(ch, i, 0.3f * std::sin(0.02f * (float) (block * 512 + i) * (float) (ch + 1)));
            {
                const juce::ScopedLock lock(effect.getCallbackLock());
                effect.processBlock(buffer, midi);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        allocations = counter.count();
        done = true;
    });

    // Meanwhile the message thread moves the position and lets the engine tick the editor.
    int round = 0;
    const auto& pad = *editor->getPanel().pad;
    const auto start = pad.getSourceCorner(1);
    const bool finished = runMessageLoopUntil([&] {
        effect.setParameterNotifyingHost(VantrelParam::xPos, (float) (round++ % 100) / 100.0f);
        editor->updateParametersFromFilter();
        editor->timerCallback();
        return done.load();
    });
    audio.join();
    ASSERT_TRUE(finished);
    EXPECT_GT(round, 1) << "the editor ticked while the audio ran";
    EXPECT_NE(pad.getSourceCorner(1), start) << "the pad was fed";
    EXPECT_EQ(allocations.load(), 0);
    editor.reset();
    effect.releaseResources();
}
