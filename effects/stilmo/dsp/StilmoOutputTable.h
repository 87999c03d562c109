#pragma once

/**
    Where the Stilmo signal path's wet sums go. The sums are indexed like the gains of a place
    (0 front left, 1 centre, 2 front right, 3 and 4 surround, 5 to 7 the further speakers of the
    ring); the output slots are the engine's (0 front left, 1 front right, 2 centre, 3 and 4
    surround, 5 and 6 the extra pair, 7 LFE). Only the sums a layout writes are formed.
*/
namespace StilmoOutputTable
{
/** The sums a layout of `outputs` channels writes: 2 up to three outputs (0 and 2), 4 for a quad
    (0, 2, 3, 4), 5 for five to seven (0 to 4), all 8 for eight. */
constexpr int sumsFor(int outputs)
{
    return outputs >= 8 ? 8 : (outputs >= 5 ? 5 : (outputs == 4 ? 4 : 2));
}

inline constexpr int gainsOfTwoSums[] = { 0, 2 };
inline constexpr int gainsOfFourSums[] = { 0, 2, 3, 4 };
inline constexpr int gainsOfFiveSums[] = { 0, 1, 2, 3, 4 };
inline constexpr int gainsOfEightSums[] = { 0, 1, 2, 3, 4, 5, 6, 7 };

/** Gain index of each of the `numSums` sums a layout forms. */
constexpr const int* gainsOfSums(int numSums)
{
    return numSums == 2 ? gainsOfTwoSums
                        : (numSums == 4 ? gainsOfFourSums : (numSums == 5 ? gainsOfFiveSums : gainsOfEightSums));
}

inline void write(float* const* slots, int slot, int i, float v) noexcept
{
    if (slots[slot] != nullptr)
        slots[slot][i] = v;
}

/**
    Frame i of the output table for `outputs` channels: the wet sums A times the mix m, the dry
    input (left xL, right xR) times 1 - m. A mono source keeps its dry signal in the centre of
    five or more outputs; one or three outputs of a mono source carry the mean of the front pair.
    Slots a row does not name are not written; six and seven outputs silence slot 7.
*/
inline void writeFrame(float* const* out, int outputs, bool stereoInput, int i, float m, float xL, float xR,
                       const float* A) noexcept
{
    const float dry = 1.0f - m;
    if (outputs >= 5)
    {
        write(out, 0, i, (stereoInput ? dry * xL : 0.0f) + m * A[0]);
        write(out, 1, i, (stereoInput ? dry * xR : 0.0f) + m * A[2]);
        write(out, 2, i, (stereoInput ? 0.0f : dry * xL) + m * A[1]);
        write(out, 3, i, m * A[3]);
        write(out, 4, i, m * A[4]);
        if (outputs >= 8)
        {
            write(out, 5, i, m * A[6]);
            write(out, 6, i, m * A[7]);
            write(out, 7, i, m * A[5]);
        }
        else if (outputs >= 6)
            write(out, 7, i, 0.0f);
        return;
    }
    if (outputs == 2 || outputs == 4 || stereoInput)
    {
        write(out, 0, i, dry * xL + m * A[0]);
        write(out, 1, i, dry * xR + m * A[2]);
        if (outputs == 4)
        {
            write(out, 3, i, m * A[3]);
            write(out, 4, i, m * A[4]);
        }
        return;
    }
    write(out, 0, i, dry * xL + m * 0.5f * (A[0] + A[2]));
}
} // namespace StilmoOutputTable
