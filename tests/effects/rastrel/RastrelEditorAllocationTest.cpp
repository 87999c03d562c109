// With the editor open and fed on every engine tick (meter, spectrum, refreshes after changes),
// the audio thread still allocates nothing: the editor only reads what processBlock leaves behind.

#include "AllocationCounter.h"
#include "RastrelEditorTestSupport.h"

#include <atomic>
#include <thread>

using namespace zarqtest;

TEST(RastrelEditorAllocation, TheAudioThreadAllocatesNothingWhileTheEditorIsOpenAndTicking)
{
    RecordingRastrel effect;
    effect.prepareToPlay(48000.0, 512);
    auto editor = openRastrelEditor(effect);
    ASSERT_NE(editor, nullptr);
    editor->addToDesktop(0);
    editor->setVisible(true);

    std::atomic<bool> done { false };
    std::atomic<long> allocations { -1 };
    std::atomic<int> blocks { 0 };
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
            ++blocks;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        allocations = counter.count();
        done = true;
    });

    // Meanwhile the message thread changes parameters and lets the engine tick the editor.
    int round = 0;
    const bool finished = runMessageLoopUntil([&] {
        effect.setParameterNotifyingHost(RastrelParam::masterFrequency, (float) (round++ % 100) / 100.0f);
        editor->timerCallback();
        return done.load();
    });
    audio.join();
    ASSERT_TRUE(finished);
    EXPECT_GT(round, 1) << "the editor ticked while the audio ran";
    EXPECT_GT(editor->getPanel().vuMeter->getLevel(), 0.0f);
    EXPECT_EQ(allocations.load(), 0);
    editor.reset();
    effect.releaseResources();
}
