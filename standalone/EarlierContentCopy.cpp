#include "EarlierContentCopy.h"

#include <vector>

EarlierContentCopy::EarlierContentCopy(std::unique_ptr<juce::AudioFormatReader> r, juce::int64 n,
                                       juce::AudioFormatWriter& w)
    : reader(std::move(r)), frames(n), writer(w)
{
    thread = std::thread([this] { run(); });
}

EarlierContentCopy::~EarlierContentCopy()
{
    cancelled = true;
    wait();
}

bool EarlierContentCopy::wait()
{
    if (thread.joinable())
        thread.join();
    return succeeded;
}

std::function<void()>& EarlierContentCopy::beforeEachPiece()
{
    static std::function<void()> hook;
    return hook;
}

void EarlierContentCopy::run()
{
    // Read and written as 32-bit integers: JUCE's WAV reader and writer move 16- and 24-bit
    // samples to and from their top bits and float samples as their bits, so nothing is rounded
    // on the way, as it would be through floats.
    const int channels = (int) reader->numChannels;
    std::vector<std::vector<int>> samples((size_t) channels, std::vector<int>((size_t) pieceFrames));
    std::vector<int*> pointers;
    for (auto& channel : samples)
        pointers.push_back(channel.data());
    pointers.push_back(nullptr);

    bool ok = true;
    for (juce::int64 position = 0; ok && position < frames; position += pieceFrames)
    {
        if (cancelled.load())
        {
            ok = false;
            break;
        }
        if (auto& hook = beforeEachPiece())
            hook();
        const int count = (int) juce::jmin((juce::int64) pieceFrames, frames - position);
        ok = reader->read(pointers.data(), channels, position, count, false)
             && writer.write(const_cast<const int**>(pointers.data()), count);
        writer.flush(); // the header follows: whenever the process dies, the copy reads as what it holds
    }
    succeeded = ok;
    done = true;
}
