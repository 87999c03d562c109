// The Rastrel state chunk: its layout, the codes of the three builds, versions, the previous record
// generation (written here byte by byte from its layout), refusals, the editor size and that what
// was restored is what plays.

#include "RastrelStateTestSupport.h"

#include "RastrelRecords.h"

#include "editor/MyEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace zarqtest;
namespace P = RastrelParam;

namespace
{
std::unique_ptr<TickedRastrel> makeEffect(const char* code = "ZV5S")
{
    auto e = std::make_unique<TickedRastrel>(rastrelInfo(code, code[1] == 'Q' ? 1 : 2));
    e->prepareToPlay(48000.0, 512);
    return e;
}

/** A source that differs from a new instance in every program. */
std::unique_ptr<TickedRastrel> makeSource(const char* code = "ZV5S")
{
    auto e = makeEffect(code);
    for (int n = 0; n < 5; ++n)
    {
        e->setCurrentProgram(n);
        e->changeProgramName(n, "Source " + juce::String(n));
        e->setParameterNotifyingHost(P::masterFrequency, 0.1f * (float) (n + 1));
        e->setParameterNotifyingHost(P::resonance1 + 2, 0.25f);
        e->setParameterNotifyingHost(P::agitation3Ampl, 0.5f);
        e->SetPreset(4, 1);
    }
    e->setCurrentProgram(2);
    e->getMidiBinding(7)->type = MidiBinding::typeNote;
    e->getMidiBinding(7)->channel = 3;
    return e;
}

/** One old record, big-endian, written from its layout: comb values, gain, slider, speed,
    LoadSpeed, mix, cells, 24 sync entries, 16 presets and 24 unread bytes. */
Bytes oldRecord(float comb)
{
    Bytes b(6452, 0);
    for (int i = 0; i < 18; ++i)
        putBigFloat(b, (size_t) (4 * i), comb);
    putBigFloat(b, 72, 0.7f);  // gain
    putBigFloat(b, 76, 0.2f);  // super slider
    putBigFloat(b, 80, 0.1f);  // inter speed
    b[84] = 1;                 // LoadSpeed
    putBigFloat(b, 88, 0.6f);  // mix
    for (int k = 0; k < 8; ++k)
        putBigWord(b, 92 + 4 * (size_t) k, (uint32_t) (7 - k));
    const auto syncEntries = [&b](size_t at) {
        for (int i = 0; i < 24; ++i)
        {
            const size_t e = at + 12 * (size_t) i;
            b[e] = i == 2 ? 1 : 0; // InterSpeed able
            putBigWord(b, e + 4, 2);
            putBigWord(b, e + 8, 6);
        }
    };
    syncEntries(124);
    for (int k = 0; k < 16; ++k)
    {
        const size_t p = 412 + 376 * (size_t) k;
        putBigWord(b, p, k == 3 ? 1 : 2);
        for (int i = 0; i < 18; ++i)
            putBigFloat(b, p + 4 + 4 * (size_t) i, 0.01f * (float) k);
        putBigFloat(b, p + 76, 0.9f);
        putBigFloat(b, p + 80, 0.8f);
        putBigFloat(b, p + 84, 0.05f);
        syncEntries(p + 88);
    }
    for (size_t i = 6428; i < 6452; ++i)
        b[i] = 'X'; // the unread tail: not a name
    return b;
}

void expectDefaultSync(const SyncControl& s, bool able)
{
    EXPECT_EQ(s.able, able);
    EXPECT_FALSE(s.mode);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.note, 4);
}
} // namespace

TEST(RastrelStateLayout, ACurrentProgramChunkHasTheHeaderBlocksAndFieldsAtTheirOffsets)
{
    auto e = makeSource();
    const auto& program = e->getProgram(2);
    const auto c = chunkOf(*e, false);
    ASSERT_EQ(c.size(), 4 + 12 + 4 + kProgramBytes + 4 + kBindingBytes);
    EXPECT_EQ(bigWord(&c[kHeaderAt]), fourCharCode("Zarq"));
    EXPECT_EQ(bigWord(&c[kHeaderAt + 4]), fourCharCode("ZV5S"));
    EXPECT_EQ(bigWord(&c[kVersionAt]), 103u);
    uint32_t length;
    std::memcpy(&length, &c[16], 4);
    EXPECT_EQ(length, kProgramBytes);
    const uint8_t* r = &c[kFirstRecordAt];
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(r[1] | r[2] | r[3], 0) << "the state word stays in host order";
    EXPECT_EQ(bigFloat(r + 4), program.masterFrequency);
    EXPECT_EQ(bigFloat(r + 32 + 8), 0.25f) << "resonance 3";
    EXPECT_EQ(bigFloat(r + 92), program.mix);
    EXPECT_EQ(bigFloat(r + 112), 0.5f) << "agitation 3 amplitude";
    EXPECT_EQ(bigWord(r + 316), (uint32_t) program.superConfig[0]);
    EXPECT_EQ(bigWord(r + 1356 + 4 * kPresetBytes), 1u) << "preset 5 was stored";
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 22412), "Source 2");
    std::memcpy(&length, r + kProgramBytes, 4);
    EXPECT_EQ(length, kBindingBytes);
    EXPECT_EQ(e->getProgramSize(), 22456);
    EXPECT_EQ(e->getProgramID(), (int) fourCharCode("ZV5S"));

    const auto whole = chunkOf(*e, true);
    std::memcpy(&length, &whole[16], 4);
    EXPECT_EQ(length, 5 * kProgramBytes);
}

TEST(RastrelStateCodes, AChunkOfEveryBuildLoadsIntoEveryBuild)
{
    const char* const codes[] = { "Vrek", "ZV5S", "ZQV5" };
    for (const char* writer : codes)
        for (const char* reader : codes)
            for (bool whole : { false, true })
            {
                auto source = makeSource(writer);
                const auto c = chunkOf(*source, whole);
                EXPECT_EQ(bigWord(&c[kHeaderAt + 4]), rastrelInfo(writer).code);
                auto target = makeEffect(reader);
                load(*target, c, whole);
                EXPECT_FLOAT_EQ(target->getIndexedParameter(P::masterFrequency), 0.3f)
                    << writer << " -> " << reader << (whole ? " whole" : " current");
            }
}

TEST(RastrelStateVersions, Version101IsRefused102UpgradedAnd104ReadAs103)
{
    auto source = makeSource();
    for (int n = 0; n < 5; ++n)
        source->getProgram(n).syncControls[P::agitation1Speed].able = false;
    for (bool whole : { false, true })
    {
        auto c = chunkOf(*source, whole);

        putBigWord(c, kVersionAt, 101);
        auto refused = makeEffect();
        const auto before = chunkOf(*refused, true);
        load(*refused, c, whole);
        EXPECT_EQ(chunkOf(*refused, true), before);

        putBigWord(c, kVersionAt, 104);
        auto later = makeEffect();
        load(*later, c, whole);
        EXPECT_EQ(later->getProgram(later->getCurrentProgram()).agitationAmpl[1], 0.5f);
        EXPECT_EQ(later->getIndexedParameter(P::masterFrequency), 0.3f);

        putBigWord(c, kVersionAt, 102);
        auto upgraded = makeEffect();
        load(*upgraded, c, whole);
        const auto& program = upgraded->getProgram(upgraded->getCurrentProgram());
        EXPECT_EQ(upgraded->getIndexedParameter(P::masterFrequency), 0.3f);
        for (const auto* sync : { program.syncControls, program.presets[4].syncControls, program.presets[9].syncControls })
        {
            EXPECT_TRUE(sync[P::agitation1Speed].able);
            for (int i : { P::agitation2Ampl, P::agitation3Ampl, P::agitation4Ampl })
                expectDefaultSync(sync[i], false);
            for (int i : { P::agitation2Speed, P::agitation3Speed, P::agitation4Speed })
                expectDefaultSync(sync[i], true);
        }
        for (int g = 0; g < 3; ++g)
        {
            EXPECT_EQ(program.agitationAmpl[g], 0.0f);
            EXPECT_EQ(program.presets[4].agitationAmpl[g], 0.0f);
            EXPECT_EQ(program.presets[4].agitationSpeed[g], 0.0f);
        }
    }
}

TEST(RastrelOldGeneration, AnOldRecordBecomesTheCurrentProgramAndPlays)
{
    auto e = makeEffect();
    e->changeProgramName(0, "Kept");
    e->getMidiBinding(5)->type = MidiBinding::typeController;
    const auto old = oldRecord(0.3f);
    load(*e, old, false);

    const auto& p = e->getProgram(0);
    EXPECT_EQ(p.state, 1);
    EXPECT_STREQ(p.name, "Kept");
    EXPECT_EQ(p.masterFrequency, 0.3f);
    EXPECT_EQ(p.lowPass[4], 0.3f);
    EXPECT_EQ(p.gain, 0.7f);
    EXPECT_EQ(p.interSpeed, 0.1f);
    EXPECT_EQ(p.loadSpeed, 1);
    EXPECT_EQ(p.mix, 0.6f);
    EXPECT_EQ(p.superConfig[0], 7);
    EXPECT_EQ(p.uiWidth, 0);
    EXPECT_EQ(p.syncControls[22].count, 2) << "entries 0..22 come from the old record";
    EXPECT_EQ(p.syncControls[22].note, 6);
    EXPECT_TRUE(p.syncControls[2].able);
    for (int i = 23; i < 53; ++i)
        expectDefaultSync(p.syncControls[i], false);
    EXPECT_EQ(p.syncControls[60].count, 0) << "entries 53..83 are zero";
    EXPECT_EQ(p.presets[3].state, 1);
    EXPECT_EQ(p.presets[4].state, 2);
    EXPECT_FLOAT_EQ(p.presets[5].masterFrequency, 0.05f);
    EXPECT_EQ(p.presets[5].mix, 0.8f);
    expectDefaultSync(p.presets[5].syncControls[40], false);
    EXPECT_EQ(p.presets[5].masterFrequencyAgit, 0.0f);
    EXPECT_EQ(e->getMidiBinding(5)->type, MidiBinding::typeController) << "an old chunk carries no bindings";

    EXPECT_EQ(e->getIndexedParameter(P::masterFrequency), 0.3f) << "what was loaded is what plays";
    EXPECT_EQ(e->getIndexedParameter(P::loadSpeed), 1.0f);
}

TEST(RastrelOldGeneration, FiveOldRecordsReplaceTheFivePrograms)
{
    auto e = makeEffect();
    Bytes five;
    for (int n = 0; n < 5; ++n)
    {
        const auto r = oldRecord(0.1f * (float) (n + 1));
        five.insert(five.end(), r.begin(), r.end());
    }
    ASSERT_EQ(five.size(), 32260u);
    load(*e, five, true);
    for (int n = 0; n < 5; ++n)
        EXPECT_FLOAT_EQ(e->getProgram(n).frequency[2], 0.1f * (float) (n + 1)) << n;
    // One old record handed to the whole-state reader is no chunk at all.
    auto other = makeEffect();
    const auto before = chunkOf(*other, true);
    load(*other, oldRecord(0.5f), true);
    EXPECT_EQ(chunkOf(*other, true), before);
}

TEST(RastrelStateRefusal, ABrokenChunkChangesNothingTheEffectHolds)
{
    auto source = makeSource();
    const auto good = chunkOf(*source, false);
    const auto goodWhole = chunkOf(*source, true);
    struct Break
    {
        const char* what;
        std::function<void(Bytes&)> apply;
    };
    const auto recordAt = [](size_t offset) { return kFirstRecordAt + offset; };
    const Break breaks[] = {
        { "wrong magic", [](Bytes& c) { c[kHeaderAt] = 'Y'; } },
        { "unknown code", [](Bytes& c) { putBigWord(c, kHeaderAt + 4, fourCharCode("ZTos")); } },
        { "cut inside the record", [](Bytes& c) { c.resize(kFirstRecordAt + 1000); } },
        { "cut inside the header", [](Bytes& c) { c.resize(10); } },
        { "record length beyond the chunk", [](Bytes& c) { const uint32_t n = 0x7FFFFFFF; std::memcpy(&c[16], &n, 4); } },
        { "NaN comb value", [&](Bytes& c) { putBigWord(c, recordAt(8), 0x7FC00000u); } },
        { "super cell 20", [&](Bytes& c) { putBigWord(c, recordAt(316 + 8), 20); } },
        { "preset state 9", [&](Bytes& c) { putBigWord(c, recordAt(1356 + 2 * kPresetBytes), 9); } },
        { "LoadSpeed byte 2", [&](Bytes& c) { c[recordAt(88)] = 2; } },
        { "editor width 12000", [&](Bytes& c) { putBigWord(c, recordAt(22436), 12000); } },
        { "name without its end", [&](Bytes& c) { std::memset(&c[recordAt(22412)], 'A', 24); } },
        { "sync note 40", [&](Bytes& c) { putBigWord(c, recordAt(348 + 12 * 2 + 8), 40); } },
    };
    for (const auto& b : breaks)
        for (bool whole : { false, true })
        {
            auto c = whole ? goodWhole : good;
            b.apply(c);
            auto e = makeEffect();
            e->getMidiBinding(9)->type = MidiBinding::typeNote;
            const auto before = chunkOf(*e, true);
            const float value = e->getIndexedParameter(P::frequency1);
            load(*e, c, whole);
            EXPECT_EQ(chunkOf(*e, true), before) << b.what << (whole ? " (whole)" : "");
            EXPECT_EQ(e->getIndexedParameter(P::frequency1), value) << b.what;
            EXPECT_EQ(e->getMidiBinding(9)->type, MidiBinding::typeNote) << b.what;
        }
}

TEST(RastrelStateApplied, ARestoredStatePlaysLikeItsSource)
{
    for (bool whole : { false, true })
    {
        auto source = makeSource();
        const auto c = chunkOf(*source, whole);
        auto target = makeEffect();
        load(*target, c, whole);
        EXPECT_EQ(chunkOf(*target, whole), c) << "byte for byte";
        for (int i = 1; i < 53; ++i) // the Preset selector is no part of a program
            EXPECT_EQ(target->getIndexedParameter(i), source->getIndexedParameter(i)) << i;

        juce::AudioBuffer<float> a(2, 4096), b(2, 4096);
        juce::MidiBuffer midi;
        for (int block = 0; block < 30; ++block)
        {
            for (auto* buffer : { &a, &b })
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 4096; ++i)
                        buffer->setSample(ch, i, 0.3f * (float) std::sin(0.013 * (block * 4096 + i) + ch));
            source->processBlock(a, midi);
            target->processBlock(b, midi);
        }
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ(a.getSample(1, i), b.getSample(1, i)) << i;
    }
}

TEST(RastrelStateApplied, AnOpenEditorTakesOnlyASizeItWouldOpenAt)
{
    struct Case
    {
        int32_t width, height;
        int shownWidth, shownHeight;
    };
    const Case cases[] = { { 700, 450, 700, 450 }, { 100, 100, 580, 377 }, { 5000, 600, 580, 377 }, { 600, 200, 600, 377 } };
    for (const auto& c : cases)
    {
        auto source = makeSource();
        auto target = makeEffect();
        std::unique_ptr<juce::AudioProcessorEditor> editor(target->createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), 580);
        EXPECT_EQ(editor->getHeight(), 377);
        source->editorWidth = c.width;
        source->editorHeight = c.height;
        load(*target, chunkOf(*source, false), false);
        EXPECT_EQ(target->editorWidth, c.shownWidth) << "the editor stores the size it took";
        EXPECT_EQ(editor->getWidth(), c.shownWidth) << c.width << " x " << c.height;
        EXPECT_EQ(editor->getHeight(), c.shownHeight) << c.width << " x " << c.height;
    }
}

TEST(RastrelStateApplied, ATruncatedPresetFileIsRefused)
{
    auto source = makeSource();
    const auto file = juce::File::createTempFile(".vrek");
    {
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        source->saveSelf(&out);
    }
    auto e = makeEffect();
    {
        juce::FileInputStream in(file);
        e->loadSelf(&in);
    }
    EXPECT_EQ(e->getIndexedParameter(P::masterFrequency), 0.3f) << "the whole file loads";

    juce::MemoryBlock bytes;
    ASSERT_TRUE(file.loadFileAsData(bytes));
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize() / 2));
    auto fresh = makeEffect();
    const auto before = chunkOf(*fresh, true);
    {
        juce::FileInputStream in(file);
        fresh->loadSelf(&in);
    }
    EXPECT_EQ(chunkOf(*fresh, true), before);
    file.deleteFile();
}

TEST(RastrelStateCompare, AChunkMatchesUntilASoundValueChanges)
{
    auto e = makeSource();
    auto c = chunkOf(*e, false);
    EXPECT_TRUE(e->compareStateInformation(c.data(), (int) c.size()));
    e->setIndexedParameter(P::agitation2Ampl, 0.9f);
    EXPECT_TRUE(e->compareStateInformation(c.data(), (int) c.size())) << "agitation is no sound value";
    e->setIndexedParameter(P::mix, 0.3f);
    EXPECT_FALSE(e->compareStateInformation(c.data(), (int) c.size()));
}
