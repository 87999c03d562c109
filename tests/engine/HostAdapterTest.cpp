// How HostAdapter hands a host block to the effect: the slices it cuts, the calls it makes, the
// block length it announces and the MIDI each call sees.

#include "ArdourInTheProcess.h"
#include "HostAdapter.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** One call the adapter made into the effect for a host block. */
struct SliceCall
{
    int offset;
    int length;
    bool bypassed;
    int midiEvents;
    int announcedBlockSize;

    bool operator==(const SliceCall& o) const
    {
        return offset == o.offset && length == o.length && bypassed == o.bypassed && midiEvents == o.midiEvents
               && announcedBlockSize == o.announcedBlockSize;
    }
};

std::ostream& operator<<(std::ostream& out, const SliceCall& c)
{
    return out << "{offset " << c.offset << ", length " << c.length << (c.bypassed ? ", bypassed" : "")
               << ", midi " << c.midiEvents << ", block size " << c.announcedBlockSize << "}";
}

/** The test effect, recording every call it gets. */
class RecordingEffect : public zarqtest::TestEffect
{
public:
    explicit RecordingEffect(const DeliverableInfo& info) : TestEffect(info) {}

    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        calls.push_back({ (int) (buffer.getReadPointer(0) - hostStart), buffer.getNumSamples(), isBypassed(),
                          midi.getNumEvents(), getHostBlockSize() });
        TestEffect::processBlock(buffer, midi);
    }
    using TestEffect::processBlock;

    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        ++bypassedCalls;
        TestEffect::processBlockBypassed(buffer, midi);
    }
    using TestEffect::processBlockBypassed;

    /** Messages waiting for the engine timer. */
    int queuedMidi() const { return blockMidi.getNumReady(); }

    const float* hostStart = nullptr;
    std::vector<SliceCall> calls;
    int bypassedCalls = 0;
};

DeliverableInfo infoFor(DeliverableInfo::Format format)
{
    auto info = zarqtest::TestEffect::makeInfo();
    info.format = format;
    return info;
}

constexpr int kUnannounced = 7; // the block size announced before each host block
constexpr int kEvents = 3;      // note-on, controller and pitch wheel in every host block

juce::MidiBuffer hostMidi(int length)
{
    juce::MidiBuffer midi;
    const int last = std::max(0, length - 1);
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8) 100), 0);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 64), last / 2);
    midi.addEvent(juce::MidiMessage::pitchWheel(1, 9000), last);
    return midi;
}

struct Case
{
    int length;
    bool bypassed;
    DeliverableInfo::Format format;
    std::vector<SliceCall> expected;
    int expectedBypassedCalls; ///< calls of the effect's processBlockBypassed
};

/** What a sliced host block gives: slices of at most 1024 frames after announcing the length,
    the MIDI with the first slice. */
std::vector<SliceCall> sliced(int length, bool bypassed)
{
    const int announced = std::min(length, kMaxSliceFrames);
    std::vector<SliceCall> calls;
    int offset = 0;
    do
    {
        const int n = std::min(length - offset, kMaxSliceFrames);
        calls.push_back({ offset, n, bypassed, offset == 0 ? kEvents : 0, announced });
        offset += n;
    } while (offset < length);
    return calls;
}

int sliceCount(int length)
{
    return std::max(1, (length + kMaxSliceFrames - 1) / kMaxSliceFrames);
}

std::vector<Case> cases()
{
    using F = DeliverableInfo::Format;
    std::vector<Case> all;
    for (int length : { 0, 1, 1024, 1025, 2048, 3072 })
    {
        for (auto format : { F::vst, F::audioUnit })
        {
            all.push_back({ length, false, format, sliced(length, false), 0 });
            if (format == F::vst)
                all.push_back({ length, true, format, sliced(length, true), sliceCount(length) });
            else // whole block, nothing announced
                all.push_back({ length, true, format, { { 0, length, true, kEvents, kUnannounced } }, 1 });
        }
    }
    return all;
}
} // namespace

TEST(HostAdapter, CutsEveryHostBlockAsItsFormatDidAndQueuesItsMidiOnce)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE(testing::Message() << "length " << c.length << (c.bypassed ? ", bypassed" : "")
                                        << (c.format == DeliverableInfo::Format::vst ? ", VST" : ", AU"));
        HostAdapter<RecordingEffect> adapter(infoFor(c.format));
        adapter.prepareToPlay(48000.0, 4096);

        juce::AudioBuffer<float> buffer(2, std::max(1, c.length));
        buffer.setSize(2, c.length, false, false, true);
        auto midi = hostMidi(c.length);
        adapter.setBlockSize(kUnannounced);
        adapter.hostStart = buffer.getReadPointer(0);

        if (c.bypassed)
            adapter.processBlockBypassed(buffer, midi);
        else
            adapter.processBlock(buffer, midi);

        EXPECT_EQ(adapter.calls, c.expected);
        EXPECT_EQ(adapter.bypassedCalls, c.expectedBypassedCalls);
        EXPECT_EQ(adapter.queuedMidi(), kEvents) << "each message of the host block is queued once";
        EXPECT_FALSE(adapter.isBypassed()) << "bypass ends with the host block";
    }
}

TEST(HostAdapter, ConsecutiveHostBlocksEachQueueTheirOwnMidiOnce)
{
    HostAdapter<RecordingEffect> adapter(infoFor(DeliverableInfo::Format::vst));
    adapter.prepareToPlay(48000.0, 4096);
    juce::AudioBuffer<float> buffer(2, 2048);
    adapter.hostStart = buffer.getReadPointer(0);

    for (int block = 1; block <= 4; ++block)
    {
        auto midi = hostMidi(2048);
        adapter.processBlock(buffer, midi);
        EXPECT_EQ(adapter.queuedMidi(), block * kEvents);
        EXPECT_EQ(midi.getNumEvents(), kEvents) << "the host's buffer is left as it was";
    }
}

namespace
{
juce::AudioProcessor::BusesLayout busesOf(int in, int out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(in));
    layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(out));
    return layout;
}

/** A HostAdapter over the recording effect, built as the format's adapter builds it. */
std::unique_ptr<HostAdapter<RecordingEffect>> adapterFor(juce::AudioProcessor::WrapperType wrapper)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin(wrapper);
    auto adapter = std::make_unique<HostAdapter<RecordingEffect>>(infoFor(DeliverableInfo::Format::vst));
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return adapter;
}
} // namespace

TEST(HostAdapter, InArdourBefore74AVst3MainBusNeverNarrowsBelowTheWidthItWasActivatedWith)
{
    struct LayoutCase
    {
        juce::AudioProcessor::WrapperType wrapper;
        std::pair<int, int> activatedAt; ///< {0, 0}: never activated
        std::pair<int, int> asked;
        bool accepted;
    };
    constexpr auto vst3 = juce::AudioProcessor::wrapperType_VST3;
    constexpr auto lv2 = juce::AudioProcessor::wrapperType_LV2;
    const LayoutCase layoutCases[] = {
        { vst3, { 0, 0 }, { 1, 2 }, true },  // arranged before the first activation
        { vst3, { 2, 2 }, { 1, 2 }, false }, // a mono track after a stereo activation
        { vst3, { 2, 2 }, { 1, 1 }, false },
        { vst3, { 2, 2 }, { 2, 1 }, false },
        { vst3, { 2, 2 }, { 2, 2 }, true },
        { vst3, { 1, 2 }, { 1, 2 }, true }, // activated again as it was
        { vst3, { 1, 1 }, { 2, 2 }, true }, // widening
        { lv2, { 2, 2 }, { 1, 2 }, true },
    };
    // The GUI's revision text, and the oldest version hosting VST3s.
    for (const char* revision : { "7.3.0~ds0", "6.0" })
        for (const auto& c : layoutCases)
        {
            SCOPED_TRACE(testing::Message() << "Ardour " << revision << ", "
                                            << (c.wrapper == vst3 ? "VST3" : "LV2") << ", activated at "
                                            << c.activatedAt.first << "/" << c.activatedAt.second << ", asked "
                                            << c.asked.first << "/" << c.asked.second);
            zarqtest::ArdourInTheProcess ardour(revision);
            auto adapter = adapterFor(c.wrapper);
            ASSERT_EQ(adapter->wrapperType, c.wrapper);

            if (c.activatedAt.first > 0)
            {
                ASSERT_TRUE(adapter->setBusesLayout(busesOf(c.activatedAt.first, c.activatedAt.second)));
                adapter->prepareToPlay(48000.0, 512);
                adapter->releaseResources();
            }
            EXPECT_EQ(adapter->checkBusesLayoutSupported(busesOf(c.asked.first, c.asked.second)), c.accepted);
        }
}

TEST(HostAdapter, ElsewhereAVst3MainBusTakesEveryLayoutTheEffectTakesAfterActivation)
{
    // No Ardour, and Ardour versions that read the kept arrangement back.
    for (const char* revision : { (const char*) nullptr, "7.4", "8.12", "9.0-rc5" })
        for (const auto& asked : { std::pair { 1, 2 }, std::pair { 1, 1 }, std::pair { 2, 1 } })
        {
            SCOPED_TRACE(testing::Message() << "Ardour " << (revision ? revision : "absent") << ", asked "
                                            << asked.first << "/" << asked.second);
            zarqtest::ArdourInTheProcess ardour(revision);
            auto adapter = adapterFor(juce::AudioProcessor::wrapperType_VST3);
            ASSERT_TRUE(adapter->setBusesLayout(busesOf(2, 2)));
            adapter->prepareToPlay(48000.0, 512);
            adapter->releaseResources();

            ASSERT_TRUE(adapter->setBusesLayout(busesOf(asked.first, asked.second)));
            adapter->prepareToPlay(48000.0, 512);
            EXPECT_EQ(adapter->getMainBusNumInputChannels(), asked.first);
            EXPECT_EQ(adapter->isInMono(), asked.first == 1) << "the effect hears its buses";
        }
}

TEST(HostAdapter, InArdourBefore74AnEffectHearsTheFirstInputWhileTheHostAsksForItAlone)
{
    zarqtest::ArdourInTheProcess ardour("7.3.0~ds0");
    auto adapter = adapterFor(juce::AudioProcessor::wrapperType_VST3);
    const auto stereo = busesOf(2, 2);
    const auto monoToStereo = busesOf(1, 2);
    ASSERT_TRUE(adapter->setBusesLayout(stereo));
    adapter->prepareToPlay(48000.0, 512);
    EXPECT_TRUE(adapter->isStereo());

    // The host's round of bus calls for a mono track: a deactivation, the layout kept, then
    // mono to stereo asked (and JUCE's probes of the kept layout and of mono to mono).
    adapter->releaseResources();
    EXPECT_TRUE(adapter->checkBusesLayoutSupported(stereo));
    EXPECT_FALSE(adapter->checkBusesLayoutSupported(monoToStereo));
    EXPECT_TRUE(adapter->checkBusesLayoutSupported(stereo));
    EXPECT_FALSE(adapter->checkBusesLayoutSupported(busesOf(1, 1)));
    adapter->prepareToPlay(48000.0, 512);
    EXPECT_EQ(adapter->getMainBusNumInputChannels(), 2) << "the bus keeps the host's buffers' width";
    EXPECT_TRUE(adapter->isMonoStereo()) << "the effect hears the one input the host uses";

    // Activated again with no bus calls between (a new block size, say): still the one input.
    adapter->releaseResources();
    adapter->prepareToPlay(48000.0, 1024);
    EXPECT_TRUE(adapter->isMonoStereo());

    // The track goes stereo: the host asks for the kept widths again.
    adapter->releaseResources();
    EXPECT_TRUE(adapter->checkBusesLayoutSupported(stereo));
    EXPECT_TRUE(adapter->checkBusesLayoutSupported(stereo));
    adapter->prepareToPlay(48000.0, 1024);
    EXPECT_TRUE(adapter->isStereo());
}
