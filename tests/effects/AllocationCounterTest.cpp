// The allocation counter the audio-thread tests rely on must see every way the code under test
// can reach the heap, and only the counting thread's.

#include "AllocationCounter.h"
#include "HostAdapter.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using zarqtest::AllocationCounter;

namespace
{
/** A processBlock that builds a scratch buffer every block: the fault the counter must catch. */
class ScratchBufferEffect : public zarqtest::TestEffect
{
public:
    explicit ScratchBufferEffect(const DeliverableInfo& info) : TestEffect(info) {}

    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        juce::AudioBuffer<float> scratch(buffer.getNumChannels(), buffer.getNumSamples());
        scratch.makeCopyOf(buffer, true);
        TestEffect::processBlock(buffer, midi);
    }
};

/** Keeps the optimiser from eliding an allocation whose pointer goes nowhere else. */
template <typename T>
T* escape(T* p)
{
    asm volatile("" : : "g"(p) : "memory");
    return p;
}

// GTEST_SKIP returns from the function it is written in: a macro, so that it ends the test.
#define SKIP_WITHOUT_MALLOC_COUNTING()                                                                \
    if (! AllocationCounter::countsMalloc())                                                          \
    GTEST_SKIP() << "the sanitizer runtime owns malloc in this build; the plain build counts it"
} // namespace

TEST(AllocationCounter, CountsEveryFormOfOperatorNew)
{
    AllocationCounter counter;
    delete escape(new int(1));
    delete[] escape(new char[100]);
    delete escape(new (std::nothrow) double(2.0));
    EXPECT_EQ(counter.count(), 3);
}

TEST(AllocationCounter, CountsTheMallocFamily)
{
    SKIP_WITHOUT_MALLOC_COUNTING();
    AllocationCounter counter;
    void* a = escape(std::malloc(10));
    void* b = escape(std::calloc(4, 8));
    a = escape(std::realloc(a, 1000));
    void* c = nullptr;
    ASSERT_EQ(posix_memalign(&c, 64, 128), 0);
    void* d = escape(std::aligned_alloc(64, 128));
    escape(c);
    const long counted = counter.count();
    for (void* p : { a, b, c, d })
        std::free(p);
    EXPECT_EQ(counted, 5);
}

TEST(AllocationCounter, CountsJuceContainersThatAllocateThroughMalloc)
{
    SKIP_WITHOUT_MALLOC_COUNTING();
    AllocationCounter counter;
    {
        juce::HeapBlock<float> block(256);
        escape(block.get());
        juce::AudioBuffer<float> buffer(2, 512);
        escape(buffer.getWritePointer(0));
    }
    EXPECT_GE(counter.count(), 2);
}

TEST(AllocationCounter, SeesAProcessBlockThatBuildsAnAudioBuffer)
{
    SKIP_WITHOUT_MALLOC_COUNTING();
    HostAdapter<ScratchBufferEffect> effect(zarqtest::TestEffect::makeInfo());
    effect.prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> buffer(2, 512);
    buffer.clear();
    juce::MidiBuffer midi;

    AllocationCounter counter;
    effect.processBlock(buffer, midi);
    EXPECT_GT(counter.count(), 0);
}

TEST(AllocationCounter, IgnoresOtherThreads)
{
    AllocationCounter counter;
    std::thread([] {
        for (int i = 0; i < 1000; ++i)
        {
            delete escape(new int(i));
            std::free(escape(std::malloc(16)));
        }
    }).join();
    // Starting a thread allocates a little on the starting thread; the thread's own 2000 are not counted.
    EXPECT_LT(counter.count(), 10);
}
