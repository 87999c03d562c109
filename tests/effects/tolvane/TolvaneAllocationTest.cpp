// Proves that the Tolvane processor allocates nothing on the audio thread once prepared, counted
// by the test binaries' allocation counter (tests/support/AllocationCounter.h).

#include "AllocationCounter.h"
#include "TickedTolvane.h"

#include "TolvaneParameters.h"

#include <gtest/gtest.h>

using zarqtest::AllocationCounter;

namespace P = TolvaneParam;

// A new followed by its delete must read as exactly one, so the counter tallies allocations made
// on this thread while it lives and does not count frees.
TEST(TolvaneAllocation, TheCounterSeesAllocationsOfItsOwnThread)
{
    AllocationCounter counter;
    auto* p = new int(3);
    // The empty asm takes p as an input and clobbers memory, so the compiler must treat the
    // pointer as used and cannot drop the new/delete pair that the count relies on.
    asm volatile("" : : "g"(p) : "memory"); // the optimiser may not elide the pair
    delete p;
    EXPECT_EQ(counter.count(), 1);
}

TEST(TolvaneAllocation, ProcessBlockAllocatesNothingAfterPrepareToPlay)
{
    zarqtest::TickedTolvane effect;
    for (int i : { P::feedback, P::periodicAmplitude, P::randomAmplitude, P::pitchDetector })
        effect.setIndexedParameter(i, 1.0f);
    effect.setIndexedParameter(P::transposeDifference, 0.8f);
    effect.prepareToPlay(48000.0, 1024);

    juce::AudioBuffer<float> buffer(2, 1024);
    juce::MidiBuffer midi;
    // The MIDI storage is reserved and the one event is added before the counter exists, so
    // neither can show in the count.
    midi.ensureSize(256);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 64), 0);

    long allocations = 0;
    {
        AllocationCounter counter;
        int block = 0;
        // The lengths cover one sample, one below and exactly at the prepared 1024, and odd sizes
        // between; 20 blocks of each makes 120 blocks in all.
        for (int length : { 1, 64, 1023, 1024, 500, 7 })
            for (int k = 0; k < 20; ++k, ++block)
            {
                // The slice refers to the channels of buffer and owns no samples, so making a new
                // one per block adds no sample storage inside the counted region.
                juce::AudioBuffer<float> slice(buffer.getArrayOfWritePointers(), 2, 0, length);
                for (int i = 0; i < length; ++i)
                    slice.setSample(0, i, (float) ((block * 37 + i) % 101) / 101.0f - 0.5f);
                // k = 4, 9, 14 and 19 take the bypassed path, so the switches between bypassed and
                // normal processing are counted too.
                if (k % 5 == 4)
                    effect.processBlockBypassed(slice, midi);
                else
                    effect.processBlock(slice, midi);
            }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
}

TEST(TolvaneAllocation, AnInterpolationRunOnTheAudioThreadAllocatesNothing)
{
    // Offline rendering runs the interpolation step inside processBlock.
    zarqtest::TickedTolvane effect;
    effect.setNonRealtime(true);
    effect.prepareToPlay(44100.0, 512);
    effect.setIndexedParameter(P::interSpeed, 0.0f);

    juce::AudioBuffer<float> buffer(2, 512);
    buffer.clear();
    juce::MidiBuffer midi;

    long allocations = 0;
    {
        AllocationCounter counter;
        // The preset is switched inside the counted region, so starting the interpolation must not
        // allocate either.
        effect.SetPreset(8, 0);
        for (int k = 0; k < 4; ++k)
        {
            // Time is advanced by hand; four blocks after 3.0 ticks each must carry the
            // interpolation all the way to its end.
            effect.ticks += 3.0;
            effect.processBlock(buffer, midi);
        }
        allocations = counter.count();
    }
    // The comparison is exact: the run must have ended at 1.0, not merely come close.
    EXPECT_EQ(effect.interpolationPosition, 1.0f);
    EXPECT_EQ(allocations, 0);
}
