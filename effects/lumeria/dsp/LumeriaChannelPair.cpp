// LumeriaChannel::processPair: while a channel glides, the two channels of a stereo pair run in
// the two lanes of 128-bit vectors, through the same filterSample as process(), so a pair gives
// its channels' results bit for bit in a little over half the time.

#include "LumeriaChannel.h"

#include "LumeriaFilterSample.h"

#include "engine/ScopedFlushDenormals.h"

#include <array>

namespace
{
using lumeria::Pair;

inline Pair pairOf(float a, float b) noexcept
{
    return Pair { (double) a, (double) b };
}

/** One table's rows of both channels, packed lane by lane; packed again only when a channel
    moves to another row. */
template <size_t size>
class PackedRows
{
public:
    explicit PackedRows(const std::array<std::array<double, size>, LumeriaRows::numRows>& t) : table(t) {}

    const Pair* rows(int a, int b) noexcept
    {
        if (a != rowA || b != rowB)
        {
            const auto& ra = table[(size_t) a];
            const auto& rb = table[(size_t) b];
            for (size_t k = 0; k < size; ++k)
                packed[k] = Pair { ra[k], rb[k] };
            rowA = a;
            rowB = b;
        }
        return packed;
    }

private:
    const std::array<std::array<double, size>, LumeriaRows::numRows>& table;
    Pair packed[size] = {};
    int rowA = -1, rowB = -1;
};
} // namespace

void LumeriaChannel::processPair(LumeriaChannel& a, LumeriaChannel& b, const float* inputA, const float* inputB,
                                 float* outputA, float* outputB, int numFrames) noexcept
{
    if (numFrames <= 0)
        return;
    // Once neither channel glides, each alone spreads its own stages over the lanes, which
    // beats sharing them between the channels. The lanes read one rate's rows.
    if ((a.settledFor(numFrames) && b.settledFor(numFrames)) || a.rows != b.rows)
    {
        a.process(inputA, outputA, numFrames);
        b.process(inputB, outputB, numFrames);
        return;
    }
    const ScopedFlushDenormals noDenormals;

    const float lowPassTargetA = a.lowPassTarget(), highPassTargetA = a.highPassTarget();
    const float lowPassTargetB = b.lowPassTarget(), highPassTargetB = b.highPassTarget();
    const Pair k = Pair { a.chainCoefficient(), b.chainCoefficient() };
    const Pair keep = Pair { 1.0, 1.0 } - k;
    const lumeria::PairMask rejecting = { a.rejecting ? -1 : 0, b.rejecting ? -1 : 0 };

    float gA = a.gain, mixA = a.mix, rowLPA = a.lowPassRow, rowHPA = a.highPassRow;
    float gB = b.gain, mixB = b.mix, rowLPB = b.lowPassRow, rowHPB = b.highPassRow;
    lumeria::FilterMemories<Pair> m;
    for (size_t s = 0; s < 4; ++s)
        for (size_t i = 0; i < 2; ++i)
        {
            m.lowPass[s][i] = Pair { a.memories.lowPass[s][i], b.memories.lowPass[s][i] };
            m.highPass[s][i] = Pair { a.memories.highPass[s][i], b.memories.highPass[s][i] };
        }
    for (size_t j = 0; j < 8; ++j)
        m.chain[j] = Pair { a.memories.chain[j], b.memories.chain[j] };

    PackedRows<LumeriaRows::lowPassRowSize> lowPass(a.rows->lowPass);
    PackedRows<LumeriaRows::highPassRowSize> highPass(a.rows->highPass);

    for (int n = 0; n < numFrames; ++n)
    {
        gA += (a.gainTarget - gA) * gainGlide;
        gB += (b.gainTarget - gB) * gainGlide;
        rowLPA += (lowPassTargetA - rowLPA) * rowGlide;
        rowLPB += (lowPassTargetB - rowLPB) * rowGlide;
        rowHPA += (highPassTargetA - rowHPA) * rowGlide;
        rowHPB += (highPassTargetB - rowHPB) * rowGlide;
        mixA += (a.mixTarget - mixA) * mixGlide;
        mixB += (b.mixTarget - mixB) * mixGlide;
        const float inA = inputA[n], inB = inputB[n];

        const Pair filtered = lumeria::filterSample(pairOf(gA * inA, gB * inB), lowPass.rows((int) rowLPA, (int) rowLPB),
                                                    highPass.rows((int) rowHPA, (int) rowHPB), m, k, keep, rejecting);
        const Pair out = pairOf(1.0f - mixA, 1.0f - mixB) * pairOf(inA, inB) + pairOf(mixA, mixB) * filtered;
        outputA[n] = (float) out[0];
        outputB[n] = (float) out[1];
    }

    a.gain = gA;
    a.mix = mixA;
    a.lowPassRow = rowLPA;
    a.highPassRow = rowHPA;
    b.gain = gB;
    b.mix = mixB;
    b.lowPassRow = rowLPB;
    b.highPassRow = rowHPB;
    for (size_t s = 0; s < 4; ++s)
        for (size_t i = 0; i < 2; ++i)
        {
            a.memories.lowPass[s][i] = m.lowPass[s][i][0];
            b.memories.lowPass[s][i] = m.lowPass[s][i][1];
            a.memories.highPass[s][i] = m.highPass[s][i][0];
            b.memories.highPass[s][i] = m.highPass[s][i][1];
        }
    for (size_t j = 0; j < 8; ++j)
    {
        a.memories.chain[j] = m.chain[j][0];
        b.memories.chain[j] = m.chain[j][1];
    }
    a.clearMemoriesIfNotFinite();
    b.clearMemoriesIfNotFinite();
}
