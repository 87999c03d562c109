/*
 * Builds a fixed table of slot entries for a layout, then mixes each chunk into the slots.
 * forLayout picks the rows by output count and input channels, add appends one entry, and write
 * runs every entry over the chunk's frames with the per-frame mix.
 */
#include "KaleidaRouting.h"

#include <algorithm>

KaleidaRouting KaleidaRouting::forLayout(int outputs, bool twoInputs) noexcept
{
    KaleidaRouting r;
    const int second = twoInputs ? 1 : 0; // the dry channel of the right side
    switch (outputs)
    {
        case 1:
            // A single output mixes both wet sums, averaged, with the first dry channel.
            r.add(0, Feed::averaged, 0, 0);
            break;
        case 2:
        case 4:
        case 8:
            r.add(0, Feed::dryWet, 0, 0);
            // With one input channel, both front sides take dry channel 0.
            r.add(1, Feed::dryWet, second, 1);
            if (outputs == 4)
            {
                // No centre speaker: the centre sum is not routed.
                r.add(3, Feed::wet, 0, 3);
                r.add(4, Feed::wet, 0, 4);
            }
            else if (outputs == 8)
            {
                r.add(2, Feed::wet, 0, 2);
                r.add(3, Feed::wet, 0, 3);
                r.add(4, Feed::wet, 0, 4);
                r.add(7, Feed::wet, 0, 5);
                r.add(5, Feed::wet, 0, 6);
                r.add(6, Feed::wet, 0, 7);
            }
            break;
        case 5:
        case 6:
            if (twoInputs)
            {
                r.add(0, Feed::dryWet, 0, 0);
                r.add(1, Feed::dryWet, 1, 1);
                r.add(2, Feed::wet, 0, 2);
            }
            else
            {
                // One input channel: the dry signal goes to the centre only.
                r.add(0, Feed::wet, 0, 0);
                r.add(1, Feed::wet, 0, 1);
                r.add(2, Feed::dryWet, 0, 2);
            }
            r.add(3, Feed::wet, 0, 3);
            r.add(4, Feed::wet, 0, 4);
            if (outputs == 6)
                r.add(7, Feed::silence, 0, 0);
            break;
        default:
            // A count of zero or below gives an empty table, so write touches no slot.
            if (outputs >= 1)
                r.add(0, Feed::dryWet, 0, 0);
            break;
    }
    return r;
}

void KaleidaRouting::add(int slot, Feed feed, int input, int sum) noexcept
{
    // The rows of forLayout add at most eight entries (the eight-output row), which is maxEntries.
    entries[numEntries++] = { (uint8_t) slot, feed, (uint8_t) input, (uint8_t) sum };
}

void KaleidaRouting::write(float* const* slots, int offset, int count, const float* const* sums,
                           const float* const* inputs, const float* mix) const noexcept
{
    const float* __restrict m = mix;
    for (int e = 0; e < numEntries; ++e)
    {
        const Entry& entry = entries[e];
        // A null slot pointer skips its entry.
        if (slots[entry.slot] == nullptr)
            continue;
        float* __restrict out = slots[entry.slot] + offset;
        const float* __restrict dry = inputs[entry.input];
        const float* __restrict w = sums[entry.sum];
        switch (entry.feed)
        {
            case Feed::dryWet:
                for (int n = 0; n < count; ++n)
                    out[n] = (1.0f - m[n]) * dry[n] + m[n] * w[n];
                break;
            case Feed::wet:
                for (int n = 0; n < count; ++n)
                    out[n] = m[n] * w[n];
                break;
            case Feed::silence:
                std::fill(out, out + count, 0.0f);
                break;
            case Feed::averaged:
            {
                // Reads sum 1 directly, whichever sum the entry names.
                const float* __restrict w1 = sums[1];
                for (int n = 0; n < count; ++n)
                    out[n] = (1.0f - m[n]) * dry[n] + m[n] * (w[n] + w1[n]) * 0.5f;
                break;
            }
        }
    }
}
