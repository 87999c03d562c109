// Every built VST3 bundle on a mono track as Ardour 7 sets it up: the test talks to the bundle's
// IComponent and IAudioProcessor itself and makes the host's calls in the host's order. Ardour
// reads each bus's width once, when it loads the plug-in; it switches buses one at a time with
// activateBus and arranges them with setBusArrangements. Up to 7.3 it then hands process()
// buffers of the widths it read, the channels the track lacks silent; from 7.4 on it reads the
// arrangement the plug-in kept back with getBusArrangement and hands buffers of that width. The
// bundles tell the versions apart by the revision text of the Ardour in their process, which the
// test process shows them.

#include "ArdourInTheProcess.h"
#include "PluginLoader.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using namespace Steinberg;

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

/** The bus calls and the process calls of the host, on one loaded bundle. */
class BusSwitchingHost
{
public:
    /** `readsBack`: whether the host reads the arrangement back after setting it (7.4 on). */
    BusSwitchingHost(juce::AudioPluginInstance& plugin, bool readsBack) : readsBackArrangement(readsBack)
    {
        struct ComponentOf : juce::ExtensionsVisitor
        {
            void visitVST3Client(const VST3Client& client) override { found = client.getIComponentPtr(); }
            Vst::IComponent* found = nullptr;
        } visitor;
        plugin.getExtensions(visitor);
        component = visitor.found;
        if (component != nullptr)
            component->queryInterface(Vst::IAudioProcessor_iid, reinterpret_cast<void**>(&processor));
    }

    ~BusSwitchingHost()
    {
        deactivate();
        if (processor != nullptr)
            processor->release();
    }

    bool valid() const { return component != nullptr && processor != nullptr; }

    /** What the host does when it loads the plug-in: reads the width of each main bus, switches
        the event buses on and sets up processing. */
    void load()
    {
        inWidth = inHanded = widthOf(Vst::kInput);
        outWidth = outHanded = widthOf(Vst::kOutput);
        for (auto dir : { Vst::kInput, Vst::kOutput })
            for (int32 i = 0; i < component->getBusCount(Vst::kEvent, dir); ++i)
                component->activateBus(Vst::kEvent, dir, i, true);

        Vst::ProcessSetup setup {};
        setup.processMode = Vst::kRealtime;
        setup.symbolicSampleSize = Vst::kSample32;
        setup.maxSamplesPerBlock = kBlock;
        setup.sampleRate = kRate;
        processor->setupProcessing(setup);
    }

    /** The host's enable_io: the channels in use of each main bus (the first `usedIn` and
        `usedOut`), deactivating around the change when active. */
    void useChannels(int usedIn, int usedOut)
    {
        const bool wasActive = active;
        deactivate();
        const auto arrangementOf = [](int used, int width) {
            const int n = std::min(used, width);
            // The host's own rule: the left speaker alone is a mono bus.
            return n == 1 ? Vst::SpeakerArr::kMono : (Vst::SpeakerArrangement) ((1u << n) - 1u);
        };
        Vst::SpeakerArrangement in = arrangementOf(usedIn, inWidth), out = arrangementOf(usedOut, outWidth);
        component->activateBus(Vst::kAudio, Vst::kInput, 0, usedIn > 0);
        component->activateBus(Vst::kAudio, Vst::kOutput, 0, usedOut > 0);
        processor->setBusArrangements(&in, 1, &out, 1);
        if (readsBackArrangement)
        {
            inHanded = std::min(inWidth, arrangedWidth(Vst::kInput));
            outHanded = std::min(outWidth, arrangedWidth(Vst::kOutput));
        }
        if (wasActive)
            activate();
    }

    void activate()
    {
        component->setActive(true);
        processor->setProcessing(true);
        active = true;
    }

    void deactivate()
    {
        if (! active)
            return;
        processor->setProcessing(false);
        component->setActive(false);
        active = false;
    }

    /** Runs `blocks` blocks of a 0.5 sine into the first input channel, silence into the others,
        handing the widths read at load or those read back. Returns the output channels of the
        widths read at load (a channel not handed stays silent). */
    std::vector<std::vector<float>> run(int blocks)
    {
        std::vector<std::vector<float>> ins((size_t) inWidth, std::vector<float>(kBlock, 0.0f));
        std::vector<std::vector<float>> outs((size_t) outWidth, std::vector<float>(kBlock, 0.0f));
        std::vector<std::vector<float>> result((size_t) outWidth);
        std::vector<float*> inPointers, outPointers;
        for (auto& c : ins)
            inPointers.push_back(c.data());
        for (auto& c : outs)
            outPointers.push_back(c.data());

        Vst::AudioBusBuffers inBus {}, outBus {};
        inBus.numChannels = inHanded;
        inBus.channelBuffers32 = inPointers.data();
        outBus.numChannels = outHanded;
        outBus.channelBuffers32 = outPointers.data();
        Vst::ProcessContext context {};
        context.sampleRate = kRate;

        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < kBlock; ++i)
                ins[0][(size_t) i] = 0.5f * (float) std::sin(2.0 * juce::MathConstants<double>::pi * 330.0
                                                              * (double) (position + i) / kRate);
            position += kBlock;

            Vst::ProcessData data {};
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = Vst::kSample32;
            data.numSamples = kBlock;
            data.numInputs = 1;
            data.numOutputs = 1;
            data.inputs = &inBus;
            data.outputs = &outBus;
            data.processContext = &context;
            processor->process(data);
            for (int c = 0; c < outWidth; ++c)
                result[(size_t) c].insert(result[(size_t) c].end(), outs[(size_t) c].begin(), outs[(size_t) c].end());
        }
        return result;
    }

    int inputWidth() const { return inWidth; }
    /** The input channels process() hands over. */
    int inputsHanded() const { return inHanded; }

private:
    int widthOf(Vst::BusDirection dir) const
    {
        Vst::BusInfo info {};
        return component->getBusInfo(Vst::kAudio, dir, 0, info) == kResultTrue ? (int) info.channelCount : 0;
    }

    int arrangedWidth(Vst::BusDirection dir) const
    {
        Vst::SpeakerArrangement arrangement = 0;
        return processor->getBusArrangement(dir, 0, arrangement) == kResultTrue
                   ? Vst::SpeakerArr::getChannelCount(arrangement)
                   : 0;
    }

    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    const bool readsBackArrangement;
    int inWidth = 0, outWidth = 0;
    int inHanded = 0, outHanded = 0; ///< the widths process() hands over
    bool active = false;
    int64_t position = 0;
};

double rmsOf(const std::vector<float>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += (double) x[i] * x[i];
    return x.size() > from ? std::sqrt(sum / (double) (x.size() - from)) : 0.0;
}

/** The bundles; those with a mono-to-stereo layout play a mono track on both outputs once the
    source they place the input at is where both speakers hear it. */
struct Product
{
    const char* name;
    bool monoToStereo;
    const char* placingParameter = nullptr; ///< set to placingValue before the host loads it
    float placingValue = 0.0f;
};
const Product kProducts[] = {
    { "Zarq Tolvane Stereo", true },
    // Source 1 alone hears a mono input, and by default it sits left of the listener, out of the
    // right speaker's reach; without separation it sits in the middle.
    { "Zarq Vantrel", true, "Separation", 0.0f },
    { "Zarq Vantrel Stereo", false },
    { "Zarq Rastrel", false },
    { "Zarq Vrek Stereo", false },
    { "Zarq Vrek", false },
    { "Zarq Belvox Stereo", false },
    { "Zarq Kaleida", true },
    { "Zarq Vantrel Mono", true },
    { "Zarq Stilmo", true },
};

/** Sets the parameter of this name, as a user does in the host's generic editor. */
bool setParameterNamed(juce::AudioPluginInstance& plugin, const juce::String& name, float value)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName(64) == name)
        {
            parameter->setValueNotifyingHost(value);
            return true;
        }
    return false;
}

/** A mono track's plug-in insert: the first input in use, and all outputs (a track with two
    outputs) or the first only (a track with one). */
struct Track
{
    const char* what;
    int usedOutputs;
};
const Track kTracks[] = { { "mono in, stereo out", 2 }, { "mono in, mono out", 1 } };

/** The host: the Ardour revision in its process (null: none), and whether it reads the
    arrangement back. The last arranges the buses the track uses, as the effect accepts them. */
struct Host
{
    const char* what;
    const char* ardourRevision;
    bool readsBack;
};
const Host kHosts[] = {
    { "Ardour 7.3, handing the widths read at load", "7.3.0~ds0", false },
    { "Ardour 7.4, reading the arrangement back", "7.4.0~ds0", true },
    { "a host without Ardour, reading the arrangement back", nullptr, true },
};
const Host& kArrangingHost = kHosts[2];

/** What a mono track played: the output channels of the widths read at load (none when the
    product could not be loaded), and the input channels the host handed over at the end. */
struct Played
{
    std::vector<std::vector<float>> out;
    int inputsHanded = 0;
};

/** The product loaded in the host and switched to the track as Ardour does it. */
Played playMonoTrack(const Product& product, const Track& track, const Host& hostKind)
{
    zarqtest::ArdourInTheProcess ardour(hostKind.ardourRevision);
    auto plugin = zarqtest::loadVst3(product.name, kRate, kBlock);
    if (plugin == nullptr)
        return {};
    if (product.placingParameter != nullptr && ! setParameterNamed(*plugin, product.placingParameter, product.placingValue))
        return {};
    BusSwitchingHost host(*plugin, hostKind.readsBack);
    if (! host.valid())
        return {};

    // Loaded: every channel in use, then activated and running...
    host.load();
    host.useChannels(host.inputWidth(), 2);
    host.activate();
    host.run(8);
    // ...until the track's routing is applied from the process thread.
    host.useChannels(1, track.usedOutputs);
    auto out = host.run(200);
    return { std::move(out), host.inputsHanded() };
}

float largestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = a.size() == b.size() ? 0.0f : std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}
} // namespace

TEST(Vst3BusSequenceHosting, EveryBundleSoundsOnAMonoTrackSwitchedAsArdourDoes)
{
    for (const auto& product : kProducts)
        for (const auto& track : kTracks)
        {
            const auto arrangedPlay = playMonoTrack(product, track, kArrangingHost);
            const auto& arranged = arrangedPlay.out;
            for (const auto& hostKind : kHosts)
            {
                SCOPED_TRACE(std::string(product.name) + ", " + track.what + ", " + hostKind.what);
                const auto played = &hostKind == &kArrangingHost ? arrangedPlay : playMonoTrack(product, track, hostKind);
                const auto& out = played.out;
                ASSERT_GE(out.size(), 1u) << "loaded and played";

                bool finite = true;
                for (const auto& channel : out)
                    for (float v : channel)
                        finite = finite && std::isfinite(v);
                EXPECT_TRUE(finite);
                // The effects' default programs pass a good part of a 0.5 sine (0.354 RMS) through.
                EXPECT_GT(rmsOf(out[0], out[0].size() / 2), 0.02);
                if (! product.monoToStereo)
                    continue;
                // The narrowing is refused only to a host that hands the widths it read at load.
                if (hostKind.readsBack)
                {
                    EXPECT_EQ(played.inputsHanded, 1) << "the mono input read back";
                }
                if (track.usedOutputs != 2)
                    continue;

                // The one input is heard as in the mono-to-stereo layout, on both outputs.
                ASSERT_EQ(out.size(), 2u);
                EXPECT_GT(rmsOf(out[1], out[1].size() / 2), 0.02) << "the right output";
                ASSERT_EQ(arranged.size(), 2u);
                for (size_t c = 0; c < 2; ++c)
                    EXPECT_LE(largestDifference(out[c], arranged[c]), 1.0e-6f)
                        << "output " << c << " as the effect arranged mono to stereo plays it";
            }
        }
}
