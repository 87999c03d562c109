// The Tolvane state chunk: its byte layout, round trips in both byte orders, the version-102
// upgrade, the previous record generation, refusals, the comparison, and that a restored state
// is what the processor plays. Every chunk is built here: expected bytes come from the record
// layout (big-endian words), and host-order chunks are the records exactly as they lie in memory.

#include "TickedTolvane.h"

#include "TolvaneParameters.h"
#include "TolvaneRecords.h"

#include "editor/MyEditor.h"
#include "engine/ByteSwap.h"
#include "engine/SyncTables.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarqtest;
namespace P = TolvaneParam;

namespace
{
constexpr size_t kProgramBytes = 21288;
constexpr size_t kPresetBytes = 1248;
constexpr size_t kBindingBytes = 51 * 20;
constexpr size_t kFirstRecord = 4 + 12 + 4; // header block, then the program block's length word
constexpr int kPrograms = 5;

size_t bindingLengthWordAt(int programs)
{
    return kFirstRecord + (size_t) programs * kProgramBytes;
}

void loadWhole(Tolvane& effect, const Bytes& chunk)
{
    effect.setStateInformation(chunk.data(), (int) chunk.size());
}

void loadCurrent(Tolvane& effect, const Bytes& chunk)
{
    effect.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
}

bool sameRecord(const TolvaneProgram& a, const TolvaneProgram& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

/** Offset of the first differing byte of two programs, for failure messages. */
std::string firstDifference(const TolvaneProgram& a, const TolvaneProgram& b)
{
    const auto* pa = reinterpret_cast<const uint8_t*>(&a);
    const auto* pb = reinterpret_cast<const uint8_t*>(&b);
    for (size_t i = 0; i < sizeof(a); ++i)
        if (pa[i] != pb[i])
            return "first difference at byte " + std::to_string(i);
    return "equal";
}

/** "equal", or where two chunks first differ: in which block, program and record offset. */
std::string chunkDifference(const Bytes& a, const Bytes& b)
{
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i] == b[i])
            continue;
        if (i < kFirstRecord)
            return "header byte " + std::to_string(i);
        const size_t programs = hostWord(&a[16]) / kProgramBytes;
        if (i < bindingLengthWordAt((int) programs))
            return "program " + std::to_string((i - kFirstRecord) / kProgramBytes) + ", record byte "
                   + std::to_string((i - kFirstRecord) % kProgramBytes);
        return "binding block byte " + std::to_string(i - bindingLengthWordAt((int) programs) - 4);
    }
    return "equal";
}

float markerFloat(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

/** Distinct, valid content for program `n`, every field touched, reserved fields holding markers
    that must be carried byte for byte. The tempo-sync modes stay off, so that applying the program
    changes none of its values. */
void decorate(TolvaneProgram& p, int n)
{
    for (int i = 0; i < TolvaneProgram::numParameters; ++i)
        p.parameters[i] = (float) ((n * 19 + i * 5) % 97) / 97.0f;
    p.superSlider = (float) n / 7.0f;
    p.interSpeed = 0.1f * (float) (n + 1);
    p.loadSpeed = (uint8_t) (n & 1);
    p.reserved0[0] = (uint8_t) (0xA0 + n);
    p.reserved0[1] = 0xB1;
    p.reserved0[2] = 0xC2;
    p.agitationAmplitude1 = 0.05f * (float) (n + 1);
    p.agitationSpeed1 = 0.5f;
    p.agitation = 0.0f; // agitation stays off: nothing may move the values behind the test
    for (int g = 0; g < 3; ++g)
    {
        p.agitationAmplitudes234[g] = 0.1f * (float) (g + 1);
        p.agitationSpeeds234[g] = 0.2f * (float) (g + 2);
    }
    for (int i = 0; i < 9; ++i)
        p.reserved1[i] = markerFloat(0x11223300u + (uint32_t) (n * 16 + i));
    for (int k = 0; k < TolvaneProgram::numSelectors; ++k)
        p.selectors[k] = (float) ((k + n) % 8) / 7.0f;
    for (int i = 0; i < 16; ++i)
        p.reserved2[i] = markerFloat(0x55667700u + (uint32_t) (n * 16 + i));
    const int32_t slots[8] = { n, -1, 3, 4, -1, 5, 15, 7 };
    std::memcpy(p.superStates, slots, sizeof(slots));
    p.syncControls[30].able = true; // not a tempo parameter: its record is carried, never applied
    p.syncControls[30].mode = true;
    p.syncControls[30].count = 7;
    p.syncControls[30].note = 12 + n;
    p.syncControls[P::delay1].count = 3;
    p.syncControls[P::delay1].note = 7;
    for (int i = TolvaneParam::count; i < TolvaneProgram::numSyncControls; ++i)
    {
        p.syncControls[i].count = 0x01020304 + i; // reserved records are never swapped
        p.syncControls[i].note = -i;
    }
    for (int k = 0; k < TolvaneProgram::numPresets; ++k)
    {
        auto& preset = p.presets[k];
        preset.state = (k + n) % 4;
        for (int i = 0; i < TolvanePreset::numParameters; ++i)
            preset.parameters[i] = (float) ((k * 7 + i + n) % 50) / 50.0f;
        preset.interSpeed = (float) k / 16.0f;
        preset.agitationAmplitude1 = 0.25f;
        preset.agitationAmplitudes234[1] = 0.75f;
        preset.selectors[k % TolvanePreset::numSelectors] = 1.0f;
        preset.reserved1[0] = markerFloat(0x77000000u + (uint32_t) (n * 16 + k));
        preset.syncControls[2].count = 1 + (k + n) % 19;
        preset.syncControls[2].note = (k + n) % kNumSyncNotes;
    }
    std::memset(p.name, 0, sizeof(p.name));
    std::snprintf(p.name, sizeof(p.name), "Program %d", n + 1);
    p.editorWidth = 600 + n;
    p.editorHeight = 400 + n;
}

/** An effect whose five programs all hold distinct content, program 0 current and applied. */
std::unique_ptr<TickedTolvane> decoratedEffect()
{
    auto effect = std::make_unique<TickedTolvane>();
    for (int n = 0; n < kPrograms; ++n)
        decorate(effect->getProgram(n), n);
    effect->setCurrentProgram(0);
    effect->editorWidth = 600;
    effect->editorHeight = 400;
    return effect;
}

/** A chunk whose header and records are in host order: the records exactly as they are in memory. */
Bytes hostOrderChunk(uint32_t code, const TolvaneProgram* programs, int count, const MidiBinding* bindings)
{
    Bytes chunk;
    const auto append = [&chunk](const void* data, size_t n) {
        const uint32_t length = (uint32_t) n;
        const auto* l = reinterpret_cast<const uint8_t*>(&length);
        chunk.insert(chunk.end(), l, l + 4);
        const auto* p = static_cast<const uint8_t*>(data);
        chunk.insert(chunk.end(), p, p + n);
    };
    const stateHeader header { kStateMagic, code, kStateVersion };
    append(&header, sizeof(header));
    append(programs, (size_t) count * kProgramBytes);
    append(bindings, kBindingBytes);
    return chunk;
}

/** The parameters a test changes, as a user would: a spread over the signal path. */
void changeValues(Tolvane& effect)
{
    const std::pair<int, float> values[] = {
        { P::superSlider, 0.3f }, // morphs first; the writes below then override parts of it
        { P::transpose1, 0.62f }, { P::delay1, 0.04f },  { P::gain2, 0.7f },        { P::feedback, 0.45f },
        { P::direct, 0.3f },      { P::window, 0.35f },  { P::periodicAmplitude, 0.2f },
        { P::xfade, 0.8f },       { P::interSpeed, 0.3f }, { P::loadSpeed, 1.0f },  { P::modulationWaveform, 0.5f },
        { P::agitation2Ampl, 0.4f },
    };
    for (const auto& [index, value] : values)
        effect.setParameterNotifyingHost(index, value);
}

std::vector<float> parameterValues(Tolvane& effect)
{
    std::vector<float> v;
    for (int i = 0; i < P::count; ++i)
        v.push_back(effect.getIndexedParameter(i));
    return v;
}

/** Renders a decaying two-tone burst followed by silence through the effect, stereo, 512-frame
    blocks; long enough for the feedback loop and the delays to show in the output. */
std::vector<float> render(Tolvane& effect)
{
    effect.prepareToPlay(44100.0, 512);
    std::vector<float> out;
    juce::MidiBuffer midi;
    for (int block = 0; block < 40; ++block)
    {
        juce::AudioBuffer<float> buffer(2, 512);
        for (int i = 0; i < 512; ++i)
        {
            const int n = block * 512 + i;
            const float x = (float) n;
            const float s = n < 4096 ? 0.5f * std::sin(0.031f * x) + 0.25f * std::sin(0.173f * x) : 0.0f;
            buffer.setSample(0, i, s);
            buffer.setSample(1, i, -0.5f * s);
        }
        effect.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            out.insert(out.end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + 512);
    }
    return out;
}

/** Everything a refused chunk must leave alone. */
struct Snapshot
{
    explicit Snapshot(TickedTolvane& e)
        : programs(new TolvaneProgram[kPrograms]), values(parameterValues(e)), width(e.editorWidth),
          height(e.editorHeight)
    {
        for (int n = 0; n < kPrograms; ++n)
            programs[(size_t) n] = e.getProgram(n);
        for (int i = 0; i < P::count; ++i)
            bindings.push_back(*e.getMidiBinding(i));
    }

    void expectUnchanged(TickedTolvane& e, const std::string& what) const
    {
        for (int n = 0; n < kPrograms; ++n)
            EXPECT_TRUE(sameRecord(programs[(size_t) n], e.getProgram(n)))
                << what << ": program " << n << ", " << firstDifference(programs[(size_t) n], e.getProgram(n));
        EXPECT_EQ(values, parameterValues(e)) << what;
        EXPECT_EQ(width, e.editorWidth) << what;
        EXPECT_EQ(height, e.editorHeight) << what;
        for (int i = 0; i < P::count; ++i)
            EXPECT_EQ(std::memcmp(&bindings[(size_t) i], e.getMidiBinding(i), sizeof(MidiBinding)), 0) << what;
    }

    std::unique_ptr<TolvaneProgram[]> programs;
    std::vector<float> values;
    std::vector<MidiBinding> bindings;
    int64_t width, height;
};

void bindController(Tolvane& effect, int index, int channel, int controller)
{
    auto* b = effect.getMidiBinding(index);
    ASSERT_NE(b, nullptr);
    b->type = MidiBinding::typeController;
    b->channel = channel;
    b->controller = controller;
    b->note = 60;
}
} // namespace

//==================================================================================================
// Layout of a written chunk

TEST(TolvaneStateLayout, ACurrentProgramChunkHasTheHeaderBlocksAndBigEndianFieldsAtTheirOffsets)
{
    TickedTolvane effect;
    effect.setParameterNotifyingHost(P::transpose1, 0.75f);
    effect.setParameterNotifyingHost(P::modulationWaveform, 0.25f);
    effect.setParameterNotifyingHost(P::interSpeed, 0.5f);
    effect.setParameterNotifyingHost(P::loadSpeed, 1.0f);
    effect.setParameterNotifyingHost(P::agitation1Ampl, 0.125f);
    effect.setParameterNotifyingHost(P::delay1Agit, 3.0f / 7.0f); // selector of Delay 1: the second
    effect.setSuperState(2, 9);
    effect.changeProgramName(0, "Golden");
    effect.editorWidth = 720;
    effect.editorHeight = 480;
    effect.getProgram(0).presets[1].state = 1;
    effect.getProgram(0).presets[1].interSpeed = 0.5f;
    bindController(effect, 5, 2, 7);

    const auto c = currentChunk(effect);
    ASSERT_EQ(c.size(), 22332u);

    // Header block: length 12 in host order, then "Zarq", "ZTos", 103, each big-endian.
    const uint8_t header[] = { 12, 0, 0, 0, 'Z', 'a', 'r', 'q', 'Z', 'T', 'o', 's', 0, 0, 0, 103 };
    EXPECT_EQ(std::memcmp(c.data(), header, sizeof(header)), 0);
    EXPECT_EQ(hostWord(&c[16]), kProgramBytes);
    EXPECT_EQ(hostWord(&c[bindingLengthWordAt(1)]), kBindingBytes);

    const uint8_t* r = &c[kFirstRecord];
    EXPECT_EQ(hostWord(r + 0), 1u) << "state word in host order";
    const uint8_t threeQuarters[] = { 0x3F, 0x40, 0x00, 0x00 }; // 0.75f, big-endian
    EXPECT_EQ(std::memcmp(r + 4, threeQuarters, 4), 0) << "Transpose 1";
    EXPECT_EQ(bigFloat(r + 76), 0.25f) << "Modulation Waveform";
    EXPECT_EQ(bigFloat(r + 84), 0.5f) << "InterSpeed";
    EXPECT_EQ(r[88], 1) << "LoadSpeed byte";
    EXPECT_EQ(bigFloat(r + 92), 0.125f) << "Agitation 1 amplitude";
    EXPECT_EQ(bigFloat(r + 164 + 4), 3.0f / 7.0f) << "selector 28";
    EXPECT_EQ((int32_t) bigWord(r + 296 + 2 * 4), 9) << "super-slider slot 2";
    const uint8_t* delay1Sync = r + 328 + 12 * P::delay1;
    EXPECT_EQ(delay1Sync[0], 1) << "Delay 1 can sync";
    EXPECT_EQ(delay1Sync[1], 0) << "Delay 1 sync off";
    EXPECT_EQ(bigWord(delay1Sync + 4), 1u) << "count";
    EXPECT_EQ(bigWord(delay1Sync + 8), 4u) << "note";
    const uint8_t* preset1 = r + 1288 + kPresetBytes;
    EXPECT_EQ(bigWord(preset1 + 0), 1u) << "preset 1 state";
    EXPECT_EQ(bigFloat(preset1 + 92), 0.5f) << "preset 1 InterSpeed";
    EXPECT_EQ(bigWord(r + 1288 + 0), 2u) << "preset 0 state (factory)";
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 21256), "Golden");
    EXPECT_EQ(bigWord(r + 21280), 720u);
    EXPECT_EQ(bigWord(r + 21284), 480u);

    // Binding block: 20 bytes per parameter in host order.
    const uint8_t* b = &c[bindingLengthWordAt(1) + 4 + 5 * 20];
    EXPECT_EQ(hostWord(b + 0), (uint32_t) MidiBinding::typeController);
    EXPECT_EQ(hostWord(b + 4), 2u);
    EXPECT_EQ(hostWord(b + 8), 7u);
}

TEST(TolvaneStateLayout, AWholeStateChunkHoldsTheFiveProgramsInOrderUnderTheBuildsOwnCode)
{
    for (const char* code : { "ZTos", "Tolv" })
    {
        DeliverableInfo info = zarqtest::tolvaneStereoInfo();
        info.code = (uint32_t) bigWord(reinterpret_cast<const uint8_t*>(code));
        Tolvane effect(info);
        for (int n = 0; n < kPrograms; ++n)
            effect.changeProgramName(n, "P" + juce::String(n));

        const auto c = wholeChunk(effect);
        // The three blocks older readers know, then the block naming the current program.
        ASSERT_EQ(c.size(), 107484u + 4 + 8);
        EXPECT_EQ(hostWord(&c[107484]), 8u);
        EXPECT_EQ(std::memcmp(&c[107488], "Prog", 4), 0);
        EXPECT_EQ(bigWord(&c[107492]), 0u);
        EXPECT_EQ(std::memcmp(&c[8], code, 4), 0);
        EXPECT_EQ(hostWord(&c[16]), kPrograms * kProgramBytes);
        EXPECT_EQ(hostWord(&c[bindingLengthWordAt(kPrograms)]), kBindingBytes);
        for (int n = 0; n < kPrograms; ++n)
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&c[kFirstRecord + n * kProgramBytes + 21256])),
                      "P" + std::to_string(n));
    }
}

TEST(TolvaneStateLayout, ProgramSizeAndIdAreThoseOfTheStereoBuild)
{
    TickedTolvane effect;
    EXPECT_EQ(effect.getProgramSize(), 21300);
    EXPECT_EQ((uint32_t) effect.getProgramID(), 0x5A546F73u);
}

//==================================================================================================
// Round trips

TEST(TolvaneStateRoundTrip, EveryProgramSurvivesAWholeStateRoundTripInBothByteOrders)
{
    auto source = decoratedEffect();
    bindController(*source, 12, 3, 74);
    const auto big = wholeChunk(*source); // also stores slots and editor size into program 0
    std::unique_ptr<TolvaneProgram[]> held(new TolvaneProgram[kPrograms]);
    for (int n = 0; n < kPrograms; ++n)
        held[(size_t) n] = source->getProgram(n);
    const auto host = hostOrderChunk(fourCharCode("ZTos"), held.get(), kPrograms, source->getMidiBinding(0));

    for (const auto* chunk : { &big, &host })
    {
        const char* order = chunk == &big ? "big-endian" : "host order";
        TickedTolvane target;
        loadWhole(target, *chunk);
        for (int n = 0; n < kPrograms; ++n)
            EXPECT_TRUE(sameRecord(held[(size_t) n], target.getProgram(n)))
                << order << ", program " << n << ": " << firstDifference(held[(size_t) n], target.getProgram(n));
        EXPECT_EQ(target.editorWidth, 600) << order;
        EXPECT_EQ(target.editorHeight, 400) << order;
        EXPECT_EQ(std::memcmp(target.getMidiBinding(12), source->getMidiBinding(12), sizeof(MidiBinding)), 0) << order;
        // Written again, the restored state gives the very bytes it was restored from.
        EXPECT_EQ(chunkDifference(wholeChunk(target), big), "equal") << order;
    }
}

TEST(TolvaneStateRoundTrip, EachProgramRoundTripsThroughTheCurrentProgramChunkInBothByteOrders)
{
    auto source = decoratedEffect();
    for (int n = 0; n < kPrograms; ++n)
    {
        source->setCurrentProgram(n);
        const auto big = currentChunk(*source);
        const TolvaneProgram written = source->getProgram(n);
        const auto host = hostOrderChunk(fourCharCode("ZTos"), &written, 1, source->getMidiBinding(0));

        for (const auto* chunk : { &big, &host })
        {
            TickedTolvane target;
            target.setCurrentProgram(n);
            const TolvaneProgram other = target.getProgram((n + 1) % kPrograms);
            loadCurrent(target, *chunk);
            EXPECT_TRUE(sameRecord(written, target.getProgram(n)))
                << "program " << n << (chunk == &big ? " big-endian: " : " host order: ")
                << firstDifference(written, target.getProgram(n));
            EXPECT_TRUE(sameRecord(other, target.getProgram((n + 1) % kPrograms))) << "only the current program";
            EXPECT_EQ(chunkDifference(currentChunk(target), big), "equal");
        }
    }
}

TEST(TolvaneStateRoundTrip, TheRecordByteOrderIsToldByTheStoredEditorWidth)
{
    // A width of 500 read as stored means host order: nothing is swapped. A width of 0 reads the
    // same in both orders, so such a record is always swapped.
    TolvaneProgram hostOrder;
    hostOrder.editorWidth = 500;
    hostOrder.parameters[0] = 0.75f;
    TolvaneProgram swapped = hostOrder;
    swapRecordToHost(*tolvaneRecords().program, &swapped);
    EXPECT_TRUE(sameRecord(hostOrder, swapped));

    TolvaneProgram zeroWidth;
    zeroWidth.parameters[0] = 0.75f;
    swapRecordToHost(*tolvaneRecords().program, &zeroWidth);
    EXPECT_NE(zeroWidth.parameters[0], 0.75f);
    swapRecordToBig(*tolvaneRecords().program, &zeroWidth);
    EXPECT_EQ(zeroWidth.parameters[0], 0.75f);
}

//==================================================================================================
// Version 102

TEST(TolvaneStateUpgrade, AVersion102ChunkLoadsWithAgitationGroups2To4AtTheirDefaults)
{
    auto source = decoratedEffect();
    auto chunk = currentChunk(*source);
    const TolvaneProgram written = source->getProgram(0);
    putBigWord(chunk, 12, 102);
    // What a version-102 writer left in the fields added later.
    const auto fill = [&chunk](size_t recordOffset, bool preset) {
        const size_t amplitudes = recordOffset + (preset ? 96 : 104);
        for (int g = 0; g < 6; ++g)
            putBigFloat(chunk, amplitudes + 4 * (size_t) g, 0.9f);
        const size_t sync = recordOffset + (preset ? 288 : 328);
        for (int i = 44; i <= 49; ++i)
        {
            chunk[sync + 12 * (size_t) i] = 1;
            chunk[sync + 12 * (size_t) i + 1] = 1;
            putBigWord(chunk, sync + 12 * (size_t) i + 4, 9);
            putBigWord(chunk, sync + 12 * (size_t) i + 8, 11);
        }
        chunk[sync + 12 * P::agitation1Speed] = 0;
    };
    fill(kFirstRecord, false);
    for (int k = 0; k < 16; ++k)
        fill(kFirstRecord + 1288 + (size_t) k * kPresetBytes, true);

    TickedTolvane target;
    loadCurrent(target, chunk);
    const auto& loaded = target.getProgram(0);

    const auto expectUpgraded = [](const auto& r, const auto& original, const std::string& what) {
        for (int g = 0; g < 3; ++g)
        {
            EXPECT_EQ(r.agitationAmplitudes234[g], 0.0f) << what;
            EXPECT_EQ(r.agitationSpeeds234[g], 0.0f) << what;
        }
        for (int i = 44; i <= 49; ++i)
        {
            EXPECT_EQ(r.syncControls[i].able, i >= 47) << what << " record " << i;
            EXPECT_FALSE(r.syncControls[i].mode) << what << " record " << i;
            EXPECT_EQ(r.syncControls[i].count, 1) << what << " record " << i;
            EXPECT_EQ(r.syncControls[i].note, 4) << what << " record " << i;
        }
        EXPECT_TRUE(r.syncControls[P::agitation1Speed].able) << what;
        EXPECT_EQ(r.syncControls[P::agitation1Speed].note, original.syncControls[P::agitation1Speed].note) << what;
        EXPECT_EQ(std::memcmp(r.parameters, original.parameters, sizeof(r.parameters)), 0) << what;
        EXPECT_EQ(r.agitationAmplitude1, original.agitationAmplitude1) << what;
    };
    expectUpgraded(loaded, written, "program");
    for (int k = 0; k < 16; ++k)
        expectUpgraded(loaded.presets[k], written.presets[k], "preset " + std::to_string(k));
    EXPECT_STREQ(loaded.name, written.name);
}

TEST(TolvaneStateUpgrade, VersionsBelow102AreRefusedAndLaterOnesReadAs103)
{
    auto source = decoratedEffect();
    const TolvaneProgram written = [&] {
        currentChunk(*source);
        return source->getProgram(0);
    }();
    struct Case
    {
        uint32_t version;
        bool loads;
    };
    for (const auto& c : { Case { 0, false }, Case { 101, false }, Case { 103, true }, Case { 104, true },
                           Case { 0x7FFFFFFF, true } })
    {
        auto chunk = currentChunk(*source);
        putBigWord(chunk, 12, c.version);
        TickedTolvane target;
        const Snapshot before(target);
        loadCurrent(target, chunk);
        if (c.loads)
            EXPECT_TRUE(sameRecord(written, target.getProgram(0))) << "version " << c.version;
        else
            before.expectUnchanged(target, "version " + std::to_string(c.version));
    }
}

//==================================================================================================
// The previous record generation

namespace
{
/** An old record in host order with recognisable values. */
TolvaneOldProgram makeOldProgram(int n)
{
    TolvaneOldProgram old;
    std::memset(&old, 0, sizeof(old));
    for (int i = 0; i < TolvaneOldProgram::numParameters; ++i)
        old.parameters[i] = (float) (i + n + 1) / 40.0f;
    old.superSlider = 0.25f;
    old.interSpeed = 0.125f + 0.1f * (float) n;
    old.loadSpeed = 1;
    const int32_t slots[8] = { 0, 1, -1, 3, -1, 5, 6, 15 };
    std::memcpy(old.superStates, slots, sizeof(slots));
    for (int i = 0; i < TolvaneOldProgram::numSyncControls; ++i)
    {
        old.syncControls[i].able = i % 2 == 0;
        old.syncControls[i].mode = false;
        old.syncControls[i].count = 2 + i % 5;
        old.syncControls[i].note = i % 22;
    }
    for (int k = 0; k < TolvaneOldProgram::numPresets; ++k)
    {
        auto& p = old.presets[k];
        p.state = k % 3;
        for (int i = 0; i < TolvaneOldProgram::numParameters; ++i)
            p.parameters[i] = (float) ((i + k + n) % 30) / 30.0f;
        p.interSpeed = (float) k / 15.0f;
        for (int i = 0; i < TolvaneOldProgram::numSyncControls; ++i)
        {
            p.syncControls[i].able = true;
            p.syncControls[i].count = 1 + (k + i) % 10;
            p.syncControls[i].note = (k * 3 + i) % 22;
        }
    }
    std::strcpy(old.unused1, "never read");
    return old;
}

/** The record as the previous generation stored it: every word big-endian. */
Bytes bigEndianBytes(TolvaneOldProgram old)
{
    const auto swap = [](void* p, size_t words) { swapWordsInPlace(p, words); };
    const auto swapSync = [](SyncControl* s, int n) {
        for (int i = 0; i < n; ++i)
        {
            swapWordsInPlace(&s[i].count, 1);
            swapWordsInPlace(&s[i].note, 1);
        }
    };
    swap(old.parameters, TolvaneOldProgram::numParameters);
    swap(&old.superSlider, 1);
    swap(&old.interSpeed, 1);
    swap(old.superStates, 8);
    swapSync(old.syncControls, TolvaneOldProgram::numSyncControls);
    for (auto& p : old.presets)
    {
        swap(&p.state, 1);
        swap(p.parameters, TolvaneOldProgram::numParameters);
        swap(&p.interSpeed, 1);
        swapSync(p.syncControls, TolvaneOldProgram::numSyncControls);
    }
    const auto* b = reinterpret_cast<const uint8_t*>(&old);
    return Bytes(b, b + sizeof(old));
}

void expectConverted(const TolvaneProgram& p, const TolvaneOldProgram& old, const char* heldName, int32_t heldState)
{
    for (int i = 0; i < TolvaneOldProgram::numParameters; ++i)
        EXPECT_EQ(p.parameters[i], old.parameters[i]) << "parameter " << i + 3;
    EXPECT_EQ(p.parameters[18], 0.0f) << "Modulation Waveform";
    EXPECT_EQ(p.superSlider, old.superSlider);
    EXPECT_EQ(p.interSpeed, old.interSpeed);
    EXPECT_EQ(p.loadSpeed, 1);
    EXPECT_EQ(std::memcmp(p.superStates, old.superStates, sizeof(p.superStates)), 0);
    EXPECT_EQ(p.agitationAmplitude1, 0.0f);
    EXPECT_EQ(p.agitationAmplitudes234[2], 0.0f);
    EXPECT_EQ(p.agitation, 0.0f);
    EXPECT_EQ(p.selectors[5], 0.0f);
    EXPECT_EQ(p.editorWidth, 0);
    EXPECT_EQ(p.editorHeight, 0);
    EXPECT_STREQ(p.name, heldName) << "the old record's name bytes are not read";
    EXPECT_EQ(p.state, heldState);

    // Records 0..20 come over (the processor may then make its tempo parameters able); the
    // parameters the old generation lacked get the defaults, in host order.
    for (int i = 0; i <= 20; ++i)
    {
        EXPECT_EQ(p.syncControls[i].count, old.syncControls[i].count) << "record " << i;
        EXPECT_EQ(p.syncControls[i].note, old.syncControls[i].note) << "record " << i;
    }
    for (int i = 21; i < TolvaneParam::count; ++i)
    {
        EXPECT_EQ(p.syncControls[i].count, 1) << "record " << i;
        EXPECT_EQ(p.syncControls[i].note, 4) << "record " << i;
        EXPECT_FALSE(p.syncControls[i].mode) << "record " << i;
    }
    for (int k = 0; k < 16; ++k)
    {
        const auto& preset = p.presets[k];
        EXPECT_EQ(preset.state, old.presets[k].state) << "preset " << k;
        EXPECT_EQ(std::memcmp(preset.parameters, old.presets[k].parameters, 18 * sizeof(float)), 0) << "preset " << k;
        EXPECT_EQ(preset.parameters[18], 0.0f);
        EXPECT_EQ(preset.interSpeed, old.presets[k].interSpeed) << "preset " << k;
        EXPECT_EQ(preset.syncControls[20].note, old.presets[k].syncControls[20].note) << "preset " << k;
        EXPECT_EQ(preset.syncControls[33].count, 1) << "preset " << k;
        EXPECT_EQ(preset.syncControls[33].note, 4) << "preset " << k;
        EXPECT_EQ(preset.agitationAmplitude1, 0.0f);
        EXPECT_EQ(preset.selectors[0], 0.0f);
    }
}
} // namespace

TEST(TolvaneOldProgramConversion, AnOldRecordIsConvertedByTheCurrentProgramReaderAndPlayed)
{
    const auto old = makeOldProgram(0);
    TickedTolvane effect;
    effect.setCurrentProgram(2);
    effect.changeProgramName(2, "Kept");
    loadCurrent(effect, bigEndianBytes(old));

    expectConverted(effect.getProgram(2), old, "Kept", 1);
    EXPECT_EQ(effect.getIndexedParameter(P::transpose1), old.parameters[0]) << "the converted program plays";
    EXPECT_EQ(effect.getIndexedParameter(P::window), old.parameters[P::window - 3]);
    EXPECT_EQ(effect.getIndexedParameter(P::loadSpeed), 1.0f);
    EXPECT_EQ(effect.editorWidth, 0);
}

TEST(TolvaneOldProgramConversion, FiveOldRecordsAreConvertedByTheWholeStateReader)
{
    Bytes chunk;
    std::vector<TolvaneOldProgram> olds;
    for (int n = 0; n < kPrograms; ++n)
    {
        olds.push_back(makeOldProgram(n));
        const auto b = bigEndianBytes(olds.back());
        chunk.insert(chunk.end(), b.begin(), b.end());
    }
    ASSERT_EQ(chunk.size(), 31580u);

    TickedTolvane effect;
    loadWhole(effect, chunk);
    for (int n = 0; n < kPrograms; ++n)
    {
        SCOPED_TRACE("program " + std::to_string(n));
        expectConverted(effect.getProgram(n), olds[(size_t) n], "Init Tolvane", 1);
    }
    EXPECT_EQ(effect.getIndexedParameter(P::transpose1), olds[0].parameters[0]);
}

TEST(TolvaneOldProgramConversion, AChunkOfTheOldSizeIsAnOldRecordEvenWhenItStartsLikeAHeader)
{
    // A valid header block first, zeros after: read as an old record, its first bytes become
    // Transpose 1 and Delay 1 ("Zarq" as a big-endian float is far above 1: Delay 1 clamps to 1).
    TickedTolvane source;
    auto chunk = currentChunk(source);
    chunk.resize(6316);
    std::fill(chunk.begin() + 16, chunk.end(), 0);

    TickedTolvane effect;
    loadCurrent(effect, chunk);
    EXPECT_EQ(effect.getProgram(0).parameters[P::delay1 - 3], 1.0f);
    EXPECT_EQ(effect.getIndexedParameter(P::delay1), 1.0f);

    // Each old size belongs to its own reader only: five old records are no current program.
    TickedTolvane other;
    const Snapshot before(other);
    loadCurrent(other, Bytes(31580, 0));
    before.expectUnchanged(other, "31580 bytes to the current-program reader");
    loadWhole(other, chunk);
    before.expectUnchanged(other, "6316 bytes to the whole-state reader");
}

//==================================================================================================
// Codes

TEST(TolvaneStateCodes, TheCurrentProgramReaderTakesEveryBuildsCodeAndTheWholeStateReaderOnlyItsOwn)
{
    struct Case
    {
        const char* build;
        const char* chunk;
        bool current;
        bool whole;
    };
    const Case cases[] = {
        { "ZTos", "ZTos", true, true },  { "ZTos", "Tolv", true, false }, { "ZTos", "ZQTV", true, false },
        { "ZTos", "ZTst", false, false }, { "Tolv", "Tolv", true, true },  { "Tolv", "ZTos", true, false },
    };
    for (const auto& c : cases)
    {
        auto source = decoratedEffect();
        auto current = currentChunk(*source);
        auto whole = wholeChunk(*source);
        for (auto* chunk : { &current, &whole })
            std::memcpy(chunk->data() + 8, c.chunk, 4);

        DeliverableInfo info = zarqtest::tolvaneStereoInfo();
        info.code = bigWord(reinterpret_cast<const uint8_t*>(c.build));
        const std::string what = std::string(c.chunk) + " into " + c.build;
        {
            Tolvane target(info);
            loadCurrent(target, current);
            EXPECT_EQ(sameRecord(target.getProgram(0), source->getProgram(0)), c.current) << what << ", current";
        }
        {
            Tolvane target(info);
            loadWhole(target, whole);
            EXPECT_EQ(sameRecord(target.getProgram(3), source->getProgram(3)), c.whole) << what << ", whole";
        }
    }
}

//==================================================================================================
// Refusals

TEST(TolvaneStateRefusal, ABrokenChunkChangesNothingTheEffectHolds)
{
    auto source = decoratedEffect();
    const auto current = currentChunk(*source);
    const auto whole = wholeChunk(*source);
    const size_t r = kFirstRecord;

    struct Case
    {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        { "empty", [](Bytes& c) { c.clear(); } },
        { "header block only", [](Bytes& c) { c.resize(16); } },
        { "program block cut short", [](Bytes& c) { c.resize(kFirstRecord + kProgramBytes / 2); } },
        { "one byte missing from the program block",
          [](Bytes& c) { c.resize(bindingLengthWordAt(c.size() > 30000 ? kPrograms : 1) - 1); } },
        { "program block longer than the chunk", [](Bytes& c) { putHostWord(c, 16, 0x7FFFFFF0u); } },
        { "negative program block length", [](Bytes& c) { putHostWord(c, 16, 0xFFFFFFFFu); } },
        { "program block shorter than a record", [](Bytes& c) { putHostWord(c, 16, kProgramBytes - 4); } },
        { "header length word too short", [](Bytes& c) { putHostWord(c, 0, 8); } },
        { "header length past the end", [](Bytes& c) { putHostWord(c, 0, 0x40000000u); } },
        { "wrong magic", [](Bytes& c) { c[4] = 'z'; } },
        { "foreign code", [](Bytes& c) { std::memcpy(&c[8], "Rast", 4); } },
        { "version 101", [](Bytes& c) { putBigWord(c, 12, 101); } },
        { "a value that is not a number", [r](Bytes& c) { putBigWord(c, r + 4 + 5 * 4, 0x7FC00000u); } },
        { "an infinite preset value", [r](Bytes& c) { putBigWord(c, r + 1288 + 3 * kPresetBytes + 8, 0x7F800000u); } },
        { "super-slider slot 16", [r](Bytes& c) { putBigWord(c, r + 296 + 4, 16); } },
        { "tempo-sync note 22", [r](Bytes& c) { putBigWord(c, r + 328 + 12 * 9 + 8, 22); } },
        { "tempo-sync count -3 in a preset",
          [r](Bytes& c) { putBigWord(c, r + 1288 + 288 + 12 * 4 + 4, (uint32_t) -3); } },
        { "tempo-sync flag byte 2", [r](Bytes& c) { c[r + 328 + 12 * 7] = 2; } },
        { "preset state 4", [r](Bytes& c) { putBigWord(c, r + 1288 + 5 * kPresetBytes, 4); } },
        { "LoadSpeed byte 2", [r](Bytes& c) { c[r + 88] = 2; } },
        { "name without its ending zero", [r](Bytes& c) { std::memset(&c[r + 21256], 'x', 24); } },
        { "editor width 10000", [r](Bytes& c) { putBigWord(c, r + 21280, 10000); } },
        { "negative editor height", [r](Bytes& c) { putBigWord(c, r + 21284, (uint32_t) -1); } },
    };

    for (bool wholeState : { false, true })
    {
        for (const auto& c : cases)
        {
            auto chunk = wholeState ? whole : current;
            c.damage(chunk);
            TickedTolvane target;
            decorate(target.getProgram(1), 4);
            bindController(target, 9, 5, 20);
            target.editorWidth = 321;
            target.editorHeight = 123;
            const Snapshot before(target);
            // Handed over in an allocation of exactly its size: a read past it leaves the allocation.
            std::unique_ptr<uint8_t[]> exact(new uint8_t[std::max<size_t>(chunk.size(), 1)]);
            std::memcpy(exact.get(), chunk.data(), chunk.size());
            if (wholeState)
                target.setStateInformation(exact.get(), (int) chunk.size());
            else
                target.setCurrentProgramStateInformation(exact.get(), (int) chunk.size());
            before.expectUnchanged(target, std::string(wholeState ? "whole, " : "current, ") + c.what);
        }
    }

    TickedTolvane target;
    const Snapshot before(target);
    target.setStateInformation(nullptr, 22332);
    target.setCurrentProgramStateInformation(nullptr, 6316);
    target.setStateInformation(whole.data(), -5);
    before.expectUnchanged(target, "null data or negative size");
}

TEST(TolvaneStateRefusal, ValuesSlightlyOutsideTheRangeAreClampedNotRefused)
{
    auto source = decoratedEffect();
    auto chunk = currentChunk(*source);
    putBigFloat(chunk, kFirstRecord + 4, 1.0000001f);
    putBigFloat(chunk, kFirstRecord + 8, -0.0001f);

    TickedTolvane target;
    loadCurrent(target, chunk);
    EXPECT_EQ(target.getProgram(0).parameters[0], 1.0f);
    EXPECT_EQ(target.getProgram(0).parameters[1], 0.0f);
    EXPECT_STREQ(target.getProgram(0).name, source->getProgram(0).name);
}

//==================================================================================================
// A restored state is what plays

TEST(TolvaneStateApplied, AWholeStateRestoredIntoAFreshInstanceHasTheSameParametersAndSound)
{
    TickedTolvane saved;
    changeValues(saved);
    const auto chunk = wholeChunk(saved);

    TickedTolvane restored;
    TickedTolvane untouched;
    loadWhole(restored, chunk);

    EXPECT_EQ(parameterValues(restored), parameterValues(saved));
    EXPECT_EQ(chunkDifference(wholeChunk(restored), chunk), "equal");
    const auto expected = render(saved);
    EXPECT_EQ(render(restored), expected);
    EXPECT_NE(render(untouched), expected) << "the changed values must be audible for the test to mean anything";
}

constexpr size_t kWholeStateWithoutProgramBlock = 107484;

TEST(TolvaneStateApplied, AWholeStateSavedOnProgram3IsRestoredOnProgram3WithItsValues)
{
    TickedTolvane saved;
    saved.setCurrentProgram(3);
    saved.getProgram(0).superStates[5] = -1; // other slots than the restoring instance plays
    saved.setParameterNotifyingHost(P::feedback, 0.7f);
    saved.setParameterNotifyingHost(P::delay1, 0.45f);
    changeValues(saved);
    const auto chunk = wholeChunk(saved);

    TickedTolvane restored;
    loadWhole(restored, chunk);

    EXPECT_EQ(restored.getCurrentProgram(), 3);
    EXPECT_EQ(parameterValues(restored), parameterValues(saved));
    for (int n = 0; n < kPrograms; ++n)
        EXPECT_TRUE(sameRecord(restored.getProgram(n), saved.getProgram(n)))
            << "program " << n << ", " << firstDifference(restored.getProgram(n), saved.getProgram(n));
    EXPECT_EQ(chunkDifference(wholeChunk(restored), chunk), "equal");
}

TEST(TolvaneStateApplied, AWholeStateWithoutTheCurrentProgramBlockLoadsOnTheProgramHeld)
{
    TickedTolvane saved;
    saved.setCurrentProgram(3);
    changeValues(saved);
    auto chunk = wholeChunk(saved);
    ASSERT_GT(chunk.size(), kWholeStateWithoutProgramBlock);
    chunk.resize(kWholeStateWithoutProgramBlock); // as written before the block existed

    TickedTolvane restored;
    loadWhole(restored, chunk);
    EXPECT_EQ(restored.getCurrentProgram(), 0);
    for (int n = 0; n < kPrograms; ++n)
        EXPECT_TRUE(sameRecord(restored.getProgram(n), saved.getProgram(n))) << "program " << n;

    // Program 0's values play: every value the record keeps.
    const auto& values = tolvaneRecords().values;
    for (const auto& v : values.values)
        EXPECT_EQ(restored.getIndexedParameter(v.parameter), values.read(&saved.getProgram(0), false, v))
            << "parameter " << v.parameter;
}

TEST(TolvaneStateApplied, ACurrentProgramBlockNamingNoProgramIsRefused)
{
    TickedTolvane saved;
    saved.setCurrentProgram(3);
    changeValues(saved);
    const auto good = wholeChunk(saved);

    for (uint32_t program : { 5u, 0xFFFFFFFFu, 0x03000000u })
    {
        auto chunk = good;
        putBigWord(chunk, kWholeStateWithoutProgramBlock + 8, program);
        TickedTolvane target;
        const auto before = wholeChunk(target);
        loadWhole(target, chunk);
        EXPECT_EQ(target.getCurrentProgram(), 0) << program;
        EXPECT_EQ(chunkDifference(wholeChunk(target), before), "equal") << program;
    }
}

TEST(TolvaneStateApplied, ACurrentProgramRestoredIntoAFreshInstanceIsWhatPlays)
{
    TickedTolvane saved;
    saved.setCurrentProgram(3);
    changeValues(saved);
    const auto chunk = currentChunk(saved);

    TickedTolvane restored;
    restored.setCurrentProgram(3);
    loadCurrent(restored, chunk);
    EXPECT_EQ(parameterValues(restored), parameterValues(saved));
    EXPECT_EQ(render(restored), render(saved));
}

TEST(TolvaneStateApplied, TheHostHearsOfEveryParameterAfterARestore)
{
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged(int index, float) override { ++changes[(size_t) index]; }
        void parameterGestureChanged(int, bool) override {}
        std::vector<int> changes = std::vector<int>(P::count, 0);
    };

    TickedTolvane saved;
    changeValues(saved);
    const auto chunk = wholeChunk(saved);

    TickedTolvane restored;
    Counter counter;
    for (auto* p : restored.getParameters())
        p->addListener(&counter);
    loadWhole(restored, chunk);
    for (int i = 0; i < P::count; ++i)
        EXPECT_GE(counter.changes[(size_t) i], 1) << "parameter " << i;

    // A refused chunk tells the host nothing.
    Counter quiet;
    for (auto* p : restored.getParameters())
    {
        p->removeListener(&counter);
        p->addListener(&quiet);
    }
    auto broken = chunk;
    broken[4] = 'z';
    loadWhole(restored, broken);
    for (int i = 0; i < P::count; ++i)
        EXPECT_EQ(quiet.changes[(size_t) i], 0) << "parameter " << i;
    for (auto* p : restored.getParameters())
        p->removeListener(&quiet);
}

namespace
{
class SizedEditor : public MyEditor
{
public:
    explicit SizedEditor(MyEffect* effect) : MyEditor(effect) { juce::Component::setSize(300, 200); }
    void updateParametersFromFilter() override {}
};

class EditorTolvane : public TickedTolvane
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new SizedEditor(this); }
};
} // namespace

TEST(TolvaneStateApplied, AnOpenEditorTakesTheRestoredSizeOnlyWhenBothSidesAreStored)
{
    auto source = decoratedEffect();
    struct Case
    {
        int32_t width, height;
        int expectedWidth, expectedHeight;
    };
    for (const auto& c : { Case { 640, 480, 640, 480 }, Case { 640, 0, 300, 200 }, Case { 0, 480, 300, 200 } })
    {
        source->editorWidth = c.width;
        source->editorHeight = c.height;
        const auto chunk = currentChunk(*source);

        EditorTolvane effect;
        std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        loadCurrent(effect, chunk);
        EXPECT_EQ(editor->getWidth(), c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(editor->getHeight(), c.expectedHeight) << c.width << " x " << c.height;
        EXPECT_EQ(effect.editorWidth, c.width);
        EXPECT_EQ(effect.editorHeight, c.height);
    }
}

//==================================================================================================
// Comparison

TEST(TolvaneStateCompare, AChunkMatchesUntilOneOfTheNineteenProgramValuesChanges)
{
    auto effect = decoratedEffect();
    auto chunk = currentChunk(*effect);
    EXPECT_TRUE(effect->compareStateInformation(chunk.data(), (int) chunk.size()));

    // Values outside the 19 compared ones do not matter.
    for (int index : { (int) P::interSpeed, (int) P::agitation1Ampl, (int) P::delay1Agit, (int) P::loadSpeed })
    {
        effect->setParameterNotifyingHost(index, 0.0f == effect->getIndexedParameter(index) ? 1.0f : 0.0f);
        EXPECT_TRUE(effect->compareStateInformation(chunk.data(), (int) chunk.size())) << "parameter " << index;
    }

    std::vector<int> compared;
    for (int i = P::transpose1; i <= P::pitchDetector; ++i)
        compared.push_back(i);
    compared.push_back(P::modulationWaveform);
    for (int index : compared)
    {
        auto fresh = decoratedEffect();
        auto own = currentChunk(*fresh);
        const float v = fresh->getIndexedParameter(index);
        fresh->setParameterNotifyingHost(index, v > 0.5f ? v - 0.25f : v + 0.25f);
        EXPECT_FALSE(fresh->compareStateInformation(own.data(), (int) own.size())) << "parameter " << index;
    }

    auto broken = chunk;
    std::memcpy(&broken[8], "Rast", 4);
    EXPECT_FALSE(effect->compareStateInformation(broken.data(), (int) broken.size()));
    EXPECT_FALSE(effect->compareStateInformation(chunk.data(), 100));
    EXPECT_FALSE(effect->compareStateInformation(nullptr, 0));
}

TEST(TolvaneStateCompare, AnOldRecordIsComparedAfterConversion)
{
    const auto old = makeOldProgram(1);
    const auto bytes = bigEndianBytes(old);
    TickedTolvane effect;
    EXPECT_FALSE(effect.compareStateInformation(const_cast<uint8_t*>(bytes.data()), (int) bytes.size()));
    loadCurrent(effect, bytes);
    EXPECT_TRUE(effect.compareStateInformation(const_cast<uint8_t*>(bytes.data()), (int) bytes.size()));
}
