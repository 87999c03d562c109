#pragma once

#include <cstdint>

/**
    Which output slots a layout writes and what each carries. Slots are the engine's: 0 front
    left, 1 front right, 2 centre, 3 left surround, 4 right surround, 5 and 6 the extra pair of
    eight outputs, 7 the LFE of 5.1. Sums are the wet sums of the signal path (the two channel
    outputs in the stereo path, the eight placed sums beyond it). Slots a layout does not list
    are never written, whatever the slot pointers hold.
*/
class KaleidaRouting
{
public:
    enum class Feed : uint8_t
    {
        dryWet,   ///< (1 - mix) input + mix sum
        wet,      ///< mix sum
        silence,  ///< 0
        averaged, ///< (1 - mix) input + mix (sum 0 + sum 1) / 2: one output for both pairs
    };

    struct Entry
    {
        uint8_t slot;
        Feed feed;
        uint8_t input; ///< 0 or 1
        uint8_t sum;   ///< 0..7
    };

    static constexpr int maxEntries = 8;

    /**
        The table for `outputs` outputs and one or two input channels. 1, 2, 4, 5, 6 and 8
        outputs have their own rows; any other count writes slot 0 only (the first sum with the
        dry first channel), and none below 1.
    */
    static KaleidaRouting forLayout(int outputs, bool twoInputs) noexcept;

    int size() const noexcept { return numEntries; }
    const Entry& operator[](int i) const noexcept { return entries[i]; }

    /**
        Writes frames offset .. offset + count - 1 of every slot of the table that has a channel
        (null slots are skipped) from frames 0 .. count - 1 of the eight sums, of the two dry
        input channels and of the mix. Slots must not share memory with the inputs or sums.
    */
    void write(float* const* slots, int offset, int count, const float* const* sums, const float* const* inputs,
               const float* mix) const noexcept;

private:
    void add(int slot, Feed feed, int input, int sum) noexcept;

    Entry entries[maxEntries] {};
    int numEntries = 0;
};
