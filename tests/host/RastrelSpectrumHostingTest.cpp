// The Rastrel builds with their spectrum analyser in place, as a host sees them (the built VST3
// and LV2 bundles through JUCE's plug-in hosting): the feed leaves every output sample as the
// processor makes it and adds no latency, and instances coming and going leave a running one as
// it was.

#include "PluginLoader.h"

#include "Rastrel.h"

#include "engine/HostAdapter.h"
#include "engine/StateHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
struct Build
{
    const char* product;
    char code[5];
    int channels;
    DeliverableInfo::Format format;
};
const Build kBuilds[] = {
    { "Zarq Rastrel", "Vrek", 2, DeliverableInfo::Format::audioUnit },
    { "Zarq Vrek Stereo", "ZV5S", 2, DeliverableInfo::Format::vst },
    { "Zarq Vrek", "ZQV5", 1, DeliverableInfo::Format::vst },
};

/** The same processor in this process, as the build's entry point makes it. */
std::unique_ptr<Rastrel> inProcess(const Build& build)
{
    DeliverableInfo info;
    info.name = build.product;
    info.code = fourCharCode(build.code);
    info.maxInputChannels = build.channels;
    info.maxOutputChannels = build.channels;
    info.format = build.format;
    info.tailSeconds = 10000.0;
    return std::make_unique<HostAdapter<Rastrel>>(info);
}

float noiseAt(int frame, int channel)
{
    auto x = (std::uint32_t) frame * 2654435761u + (std::uint32_t) channel * 40503u;
    x ^= x >> 13;
    x *= 1274126177u;
    return (float) (x >> 8) / 8388608.0f - 1.0f;
}

/** Processes `total` frames of noise from frame `first` in blocks of `block`, bypassed or not;
    returns channel 0. `afterBlock` runs after each block. */
template <typename Processor, typename AfterBlock>
std::vector<float> run(Processor& p, int channels, int block, int total, bool bypassed, AfterBlock&& afterBlock,
                       int first = 0)
{
    std::vector<float> out;
    out.reserve((size_t) total);
    juce::AudioBuffer<float> buffer(channels, block);
    juce::MidiBuffer midi;
    for (int done = 0; done < total; done += block)
    {
        const int n = std::min(block, total - done);
        buffer.setSize(channels, n, false, false, true);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample(c, i, noiseAt(first + done + i, c));
        if (bypassed)
            p.processBlockBypassed(buffer, midi);
        else
            p.processBlock(buffer, midi);
        out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + n);
        afterBlock();
    }
    return out;
}

int firstDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return -2;
    const auto where = std::mismatch(a.begin(), a.end(), b.begin());
    return where.first == a.end() ? -1 : (int) (where.first - a.begin());
}
} // namespace

TEST(RastrelSpectrumHosting, EachBuildGivesTheProcessorsOwnOutputWithNoLatency)
{
    // The processor here has its spectrum read after every block, as an open panel does; the
    // bundle's output must match it sample for sample, for host blocks of 1 to 4096 frames and,
    // bypassed, one of 70000.
    constexpr double rate = 48000.0;
    struct Run
    {
        int block, total;
        bool bypassed;
    };
    const Run runs[] = { { 1, 3000, false },    { 64, 8192, false },   { 1023, 8192, false }, { 1024, 8192, false },
                         { 1025, 8192, false }, { 4096, 16384, false }, { 70000, 70000, true } };

    for (const auto& build : kBuilds)
    {
        SCOPED_TRACE(build.product);
        auto plugin = zarqtest::loadVst3(build.product, rate, 70000);
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->getLatencySamples(), 0);
        plugin->prepareToPlay(rate, 70000);
        EXPECT_EQ(plugin->getLatencySamples(), 0);

        auto processor = inProcess(build);
        processor->prepareToPlay(rate, 70000);
        long bins = 0;
        const auto readSpectrum = [&] { processor->getSpectrum(&bins); };

        int first = 0;
        for (const auto& r : runs)
        {
            const auto hosted = run(*plugin, build.channels, r.block, r.total, r.bypassed, [] {}, first);
            const auto own = run(*processor, build.channels, r.block, r.total, r.bypassed, readSpectrum, first);
            EXPECT_EQ(firstDifference(hosted, own), -1) << "blocks of " << r.block << (r.bypassed ? ", bypassed" : "");
            EXPECT_TRUE(std::all_of(hosted.begin(), hosted.end(), [](float v) { return std::isfinite(v); }));
            first += r.total;
        }
        EXPECT_EQ(bins, 8192);
        plugin->releaseResources();
    }
}

TEST(RastrelSpectrumHosting, InstancesComingAndGoingLeaveARunningInstanceAsItWas)
{
    // Six instances of the three builds, VST3 and LV2 in turn (the running build's own binary
    // among them), each loaded, prepared at another rate, run and destroyed. The running instance
    // processes a round of blocks in each of those phases; its output must be what it gives alone.
    constexpr double rate = 48000.0;
    constexpr int block = 256, blocksPerRound = 20, instances = 6, phasesPerInstance = 3;
    constexpr int rounds = instances * phasesPerInstance, frames = rounds * blocksPerRound * block;

    std::vector<float> reference;
    {
        auto alone = zarqtest::loadVst3("Zarq Vrek Stereo", rate, block);
        ASSERT_NE(alone, nullptr);
        alone->prepareToPlay(rate, block);
        reference = run(*alone, 2, block, frames, false, [] {});
    }

    auto running = zarqtest::loadVst3("Zarq Vrek Stereo", rate, block);
    ASSERT_NE(running, nullptr);
    running->prepareToPlay(rate, block);

    std::mutex mutex;
    std::condition_variable phaseBegun;
    int phase = 0;
    std::vector<float> output;
    std::thread audio([&] {
        for (int round = 0; round < rounds; ++round)
        {
            {
                std::unique_lock<std::mutex> lock(mutex);
                phaseBegun.wait_for(lock, std::chrono::seconds(30), [&] { return phase > round; });
            }
            const int first = round * blocksPerRound * block;
            const auto part = run(*running, 2, block, blocksPerRound * block, false, [] {}, first);
            output.insert(output.end(), part.begin(), part.end());
        }
    });
    const auto beginPhase = [&] {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ++phase;
        }
        phaseBegun.notify_all();
    };

    // LV2 instances run their own message thread, whose timer fires while they are being built.
    for (int k = 0; k < instances; ++k)
    {
        const auto& build = kBuilds[k % 3];
        beginPhase();
        auto other = k % 2 == 0 ? zarqtest::loadVst3(build.product, 96000.0, 256)
                                : zarqtest::loadLv2(zarqtest::lv2UriFor(build.product), 96000.0, 256);
        EXPECT_NE(other, nullptr) << build.product;
        beginPhase();
        if (other != nullptr)
        {
            other->prepareToPlay(96000.0, 256);
            run(*other, build.channels, 256, 256, false, [] {});
            other->releaseResources();
        }
        beginPhase();
        other.reset();
    }
    audio.join();
    running->releaseResources();
    EXPECT_EQ(firstDifference(output, reference), -1);
}
