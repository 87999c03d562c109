// Records of the previous generation written byte by byte from their documented layout, not from
// the code's own TolvaneOldProgram, so that a field the code reads from the wrong place fails.
//
// Old program record, 6316 bytes, big-endian:
//     0  18 floats   parameters 3 (Transpose 1) to 20 (Pitch Detector)
//    72  float       SuperSlider
//    76  float       InterSpeed
//    80  byte        LoadSpeed; 81..83 not read
//    84  8 int32     super-slider slots
//   116  24 x 12     SyncControl records (able, mode, 2 spare bytes, count, note); 0..20 are read
//   404  16 x 368    presets: state int32 at 0, 18 floats at 4, InterSpeed at 76, 24 SyncControl at 80
//  6292  24 bytes    not read

#include "TickedTolvane.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using zarqtest::Bytes;
using zarqtest::putBigWord;
using zarqtest::putBigFloat;

namespace
{
namespace P = TolvaneParam;
using zarqtest::TickedTolvane;

constexpr size_t kOldRecordBytes = 6316;
constexpr size_t kOldPresetBytes = 368;
constexpr size_t kPresetsAt = 404;
constexpr size_t kSyncAt = 116;
constexpr size_t kPresetSyncAt = 80;
constexpr int kReadSyncRecords = 21;
constexpr int kSyncRecords = 24;

/** Distinct, valid content for every field of program `n`, so that a swapped or shifted field
    shows. */
float parameterOf(int n, int i) { return 0.02f + 0.05f * (float) i + 0.003f * (float) n; }
float superSliderOf(int n) { return 0.61f + 0.01f * (float) n; }
float interSpeedOf(int n) { return 0.21f + 0.01f * (float) n; }
int32_t slotOf(int n, int k) { return k == 1 || k == 6 ? -1 : (k * 3 + n) % 16; }
float presetParameterOf(int n, int k, int i) { return 0.9f - 0.04f * (float) i - 0.001f * (float) k - 0.0005f * (float) n; }
float presetInterSpeedOf(int n, int k) { return 0.3f + 0.02f * (float) k + 0.001f * (float) n; }
int32_t presetStateOf(int k) { return k % 4; }

struct SyncFields
{
    uint8_t able, mode;
    int32_t count, note;
};
/** Mode on only where no tempo parameter sits (2, 4, 7, 9 and 12 are re-synced when played). */
SyncFields syncOf(int n, int i, int k) // k = -1 for the program's own table
{
    const bool tempoParameter = i == 2 || i == 4 || i == 7 || i == 9 || i == 12;
    return { (uint8_t) ((i + k + 2) % 2), (uint8_t) (! tempoParameter && (i + n) % 3 == 0), 2 + (i + n + k + 1) % 9,
             (i + k + 1) % 22 };
}

void putSyncTable(Bytes& b, size_t at, int n, int k)
{
    for (int i = 0; i < kSyncRecords; ++i)
    {
        const size_t r = at + (size_t) i * 12;
        const auto s = i < kReadSyncRecords ? syncOf(n, i, k) : SyncFields { 7, 9, 5000, 77 }; // not read
        b[r] = s.able;
        b[r + 1] = s.mode;
        b[r + 2] = 0x5A;
        b[r + 3] = 0x5A;
        putBigWord(b, r + 4, (uint32_t) s.count);
        putBigWord(b, r + 8, (uint32_t) s.note);
    }
}

Bytes oldRecord(int n)
{
    Bytes b(kOldRecordBytes, 0);
    for (int i = 0; i < 18; ++i)
        putBigFloat(b, (size_t) i * 4, parameterOf(n, i));
    putBigFloat(b, 72, superSliderOf(n));
    putBigFloat(b, 76, interSpeedOf(n));
    b[80] = 1;
    b[81] = b[82] = b[83] = 0xEE;
    for (int k = 0; k < 8; ++k)
        putBigWord(b, 84 + (size_t) k * 4, (uint32_t) slotOf(n, k));
    putSyncTable(b, kSyncAt, n, -1);

    for (int k = 0; k < 16; ++k)
    {
        const size_t p = kPresetsAt + (size_t) k * kOldPresetBytes;
        putBigWord(b, p, (uint32_t) presetStateOf(k));
        for (int i = 0; i < 18; ++i)
            putBigFloat(b, p + 4 + (size_t) i * 4, presetParameterOf(n, k, i));
        putBigFloat(b, p + 76, presetInterSpeedOf(n, k));
        putSyncTable(b, p + kPresetSyncAt, n, k);
    }
    std::memset(&b[6292], 'Z', 24); // not read: the name is not taken from here
    return b;
}

void expectSync(const SyncControl& s, const SyncFields& expected, const std::string& where)
{
    EXPECT_EQ(s.count, expected.count) << where;
    EXPECT_EQ(s.note, expected.note) << where;
    EXPECT_EQ((int) s.mode, (int) expected.mode) << where;
}

/** The program converted from fixture `n`; `heldName` is what the program was called before. */
void expectProgramFromFixture(const TolvaneProgram& p, int n, const char* heldName)
{
    const std::string where = "program from fixture " + std::to_string(n);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(p.parameters[i], parameterOf(n, i)) << where << ", parameter " << i + 3;
    EXPECT_EQ(p.parameters[18], 0.0f) << where << ", Modulation Waveform";
    EXPECT_EQ(p.superSlider, superSliderOf(n)) << where;
    EXPECT_EQ(p.interSpeed, interSpeedOf(n)) << where;
    EXPECT_EQ(p.loadSpeed, 1) << where;
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(p.superStates[k], slotOf(n, k)) << where << ", slot " << k;
    for (int i = 0; i < kReadSyncRecords; ++i)
        expectSync(p.syncControls[i], syncOf(n, i, -1), where + ", sync record " + std::to_string(i));
    for (int i = kReadSyncRecords; i < P::count; ++i)
    {
        EXPECT_EQ(p.syncControls[i].count, 1) << where << ", sync record " << i;
        EXPECT_EQ(p.syncControls[i].note, 4) << where << ", sync record " << i;
    }
    EXPECT_EQ(p.agitationAmplitude1, 0.0f) << where;
    EXPECT_EQ(p.agitation, 0.0f) << where;
    EXPECT_STREQ(p.name, heldName) << where;

    for (int k = 0; k < 16; ++k)
    {
        const auto& preset = p.presets[k];
        const std::string at = where + ", preset " + std::to_string(k);
        EXPECT_EQ(preset.state, presetStateOf(k)) << at;
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(preset.parameters[i], presetParameterOf(n, k, i)) << at << ", parameter " << i + 3;
        EXPECT_EQ(preset.parameters[18], 0.0f) << at;
        EXPECT_EQ(preset.interSpeed, presetInterSpeedOf(n, k)) << at;
        for (int i = 0; i < kReadSyncRecords; ++i)
            expectSync(preset.syncControls[i], syncOf(n, i, k), at + ", sync record " + std::to_string(i));
        EXPECT_EQ(preset.syncControls[21].count, 1) << at;
    }
}
} // namespace

TEST(TolvaneOldGenerationFixture, ARecordWrittenFromTheLayoutLoadsAsTheCurrentProgramAndPlays)
{
    const auto fixture = oldRecord(1);
    ASSERT_EQ(fixture.size(), 6316u);

    TickedTolvane effect;
    effect.setCurrentProgram(2);
    effect.changeProgramName(2, "Held");
    effect.setCurrentProgramStateInformation(fixture.data(), (int) fixture.size());

    expectProgramFromFixture(effect.getProgram(2), 1, "Held");
    for (int i = P::transpose1; i <= P::pitchDetector; ++i)
    {
        if (i == P::delay1 || i == P::delay2 || i == P::periodicFrequency || i == P::randomFrequency)
            continue; // may follow the tempo
        EXPECT_EQ(effect.getIndexedParameter(i), parameterOf(1, i - P::transpose1)) << "parameter " << i;
    }
}

TEST(TolvaneOldGenerationFixture, FiveRecordsWrittenFromTheLayoutLoadAsTheWholeState)
{
    Bytes fixture;
    for (int n = 0; n < 5; ++n)
    {
        const auto record = oldRecord(n);
        fixture.insert(fixture.end(), record.begin(), record.end());
    }
    ASSERT_EQ(fixture.size(), 31580u);

    TickedTolvane effect;
    for (int n = 0; n < 5; ++n)
        effect.changeProgramName(n, "Held " + juce::String(n));
    effect.setStateInformation(fixture.data(), (int) fixture.size());

    for (int n = 0; n < 5; ++n)
        expectProgramFromFixture(effect.getProgram(n), n, ("Held " + std::to_string(n)).c_str());
}
