// An effect's records described as data (EffectRecords): new programs and factory presets from the
// parameter table, the state format, the upgrade from version 102 and the previous generation's
// conversion, over a small effect written here the way an effect folder writes its records.

#include "AgitationGroupsUpgrade.h"
#include "CommonParameterRows.h"
#include "CommonProgramValues.h"
#include "CommonRecordFields.h"
#include "EffectRecords.h"
#include "MidiBinding.h"
#include "StateHeader.h"
#include "ValueFamilies.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace
{
namespace P
{
// Parameter indices used to address table rows and sync records; count, 17, sizes each sync table
// built by syncTableOf, so records 17 to 19 of a 20-record table stay reserved.
enum : int
{
    preset = 0,
    superSlider,
    interSpeed,
    level,
    rate,
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    levelAgit,
    rateAgit,
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    count
};
} // namespace P

constexpr int kSync = 20;   // records in a current table; 17..19 reserved
constexpr int kOldSync = 6; // records in an old table; 0..3 carried
constexpr int kOldCarried = 4;
// Presets per program, in both the current and the old records.
constexpr int kPresets = 4;

// In the preset record, the twelve floats from level to agitationSpeed are what presetLayout
// declares normalised (3 + 3 + 6). The two selectors sit between reserved floats, and one sync
// record follows for each current slot.
struct Preset
{
    int32_t state;
    float level, rate, interSpeed;
    float agitation1Ampl, agitation1Speed, agitation;
    float agitationAmpl[3], agitationSpeed[3];
    float reserved1[2];
    float selectors[2];
    float reserved2[2];
    SyncControl syncControls[kSync];
};

// The program record repeats the preset's value block and adds superSlider, a load-speed byte with
// three padding bytes, eight super cells, the embedded presets, a 16-character name and the editor
// size; programLayout must cover every byte, as the tiling test checks.
struct Program
{
    static constexpr int numPresets = kPresets;

    int32_t state;
    float level, rate, superSlider, interSpeed;
    uint8_t loadSpeed;
    uint8_t reserved0[3];
    float agitation1Ampl, agitation1Speed, agitation;
    float agitationAmpl[3], agitationSpeed[3];
    float reserved1[2];
    float selectors[2];
    float reserved2[2];
    int32_t superCells[8];
    SyncControl syncControls[kSync];
    Preset presets[kPresets];
    char name[16];
    int32_t editorWidth, editorHeight;
};

// The old-generation record has two values, superSlider, interSpeed, a load-speed byte, super
// cells, six sync records and four smaller presets, but no program state word, agitation,
// selectors or name.
struct OldProgram
{
    struct Preset
    {
        int32_t state;
        float values[2];
        float interSpeed;
        SyncControl syncControls[kOldSync];
    };
    float values[2];
    float superSlider, interSpeed;
    uint8_t loadSpeed;
    uint8_t unused0[3];
    int32_t superCells[8];
    SyncControl syncControls[kOldSync];
    Preset presets[kPresets];
    char unused1[8];
};

const ParameterTable& table()
{
    using namespace commonRows;
    // Built once on first call: program control rows, Level with default 0.25 and Rate with
    // default 0.5, agitation group 1, selectors that agitate Level and Rate, then groups 2 to 4.
    static const ParameterTable t(joinRows({
        programControlRows(),
        { row("Level").def(0.25f).inRecord(), row("Rate").def(0.5f).syncHz().inRecord() },
        agitationGroup1Rows(),
        { agitationSelector("Level Agit", P::level), agitationSelector("Rate Agit", P::rate) },
        agitationGroups234Rows(),
    }));
    return t;
}

using F = RecordField;

const RecordLayout& presetLayout()
{
    // Twelve normalised floats starting at level: the three values, group 1's three fields, then
    // the three amplitudes and three speeds of groups 2 to 4. Next come the two selectors, then a
    // sync table of 17 used records out of 20.
    static const RecordLayout layout = presetRecordLayout(
        "Preset", sizeof(Preset), { F::normalised(offsetof(Preset, level), 3 + 3 + 6) },
        { offsetof(Preset, selectors), 2, syncTableOf<Preset>(P::count, kSync) });
    return layout;
}

const RecordLayout& programLayout()
{
    // Level, rate, superSlider and interSpeed are four normalised floats forming the compared
    // field. loadSpeed is a flag byte followed by three reserved bytes. The rest gives offsets for
    // the agitation block, selectors, super cells, sync table, the four presets with their layout,
    // the name and its size, and the editor width.
    static const RecordLayout layout = programRecordLayout(
        "Program", sizeof(Program),
        { F::normalised(offsetof(Program, level), 4).comparedField(), F::flagByte(offsetof(Program, loadSpeed)),
          F::reserved(offsetof(Program, reserved0), 3) },
        { offsetof(Program, agitation1Ampl), offsetof(Program, selectors), 2, offsetof(Program, superCells),
          syncTableOf<Program>(P::count, kSync), offsetof(Program, presets), kPresets, &presetLayout(),
          offsetof(Program, name), sizeof(Program::name), offsetof(Program, editorWidth) });
    return layout;
}

const RecordLayout& oldPresetLayout()
{
    // Three normalised floats from values cover values[0], values[1] and interSpeed; the sync
    // table carries 4 of its 6 records.
    static const RecordLayout layout = oldPresetRecordLayout(
        "OldProgram::Preset", sizeof(OldProgram::Preset), { F::normalised(offsetof(OldProgram::Preset, values), 3) },
        syncTableOf<OldProgram::Preset>(kOldCarried, kOldSync));
    return layout;
}

const RecordLayout& oldProgramLayout()
{
    // Four normalised floats from values cover the two values, superSlider and interSpeed,
    // followed by the load-speed flag byte and its padding. Then come super cells, the old sync
    // table carrying 4 of 6 records, four presets with their layout and 8 unused bytes.
    static const RecordLayout layout = oldProgramRecordLayout(
        "OldProgram", sizeof(OldProgram),
        { F::normalised(offsetof(OldProgram, values), 4), F::flagByte(offsetof(OldProgram, loadSpeed)),
          F::reserved(offsetof(OldProgram, unused0), 3) },
        { offsetof(OldProgram, superCells), syncTableOf<OldProgram>(kOldCarried, kOldSync),
          offsetof(OldProgram, presets), kPresets, &oldPresetLayout(), offsetof(OldProgram, unused1), 8 });
    return layout;
}

ProgramValues values()
{
    // Level and Rate are listed with their offsets in both program and preset; commonProgramValues
    // adds the shared fields and the values of the two selectors.
    std::vector<ProgramValue> own { programValue(P::level, offsetof(Program, level), offsetof(Preset, level)),
                                    programValue(P::rate, offsetof(Program, rate), offsetof(Preset, rate)) };
    auto list = commonProgramValues(
        table(), commonProgramFieldsOf<Program, Preset>(offsetof(Program, superCells)), std::move(own),
        selectorValues(P::levelAgit, P::rateAgit, { offsetof(Program, selectors), offsetof(Preset, selectors) }));
    // InterSpeed and Rate are the parameters marked as following the tempo.
    list.tempoParameters = { P::interSpeed, P::rate };
    return list;
}

/** Row k sets Level to k / 10; Rate keeps its default. */
void factoryRow(int row, float* v)
{
    v[P::level] = (float) row / 10.0f;
}

OldGenerationFields oldGeneration(bool keepsStateWord, bool keepsReservedBytes)
{
    // In programs, two floats from values go to level and rate, superSlider and interSpeed go to
    // the same pair, and the load-speed byte carries over. In presets, three floats go to level,
    // rate and interSpeed. The flags decide whether convert keeps the held state word and reserved
    // bytes.
    OldGenerationFields old;
    old.program = &oldProgramLayout();
    old.programFields = { oldFloats(offsetof(OldProgram, values), offsetof(Program, level), 2),
                          oldFloats(offsetof(OldProgram, superSlider), offsetof(Program, superSlider), 2),
                          oldByte(offsetof(OldProgram, loadSpeed), offsetof(Program, loadSpeed)) };
    old.presetFields = { oldFloats(offsetof(OldProgram::Preset, values), offsetof(Preset, level), 3) };
    old.keepsStateWord = keepsStateWord;
    old.keepsReservedBytes = keepsReservedBytes;
    return old;
}

EffectRecords records(bool keepsStateWord = false, bool keepsReservedBytes = false)
{
    // The two codes become the format's current program codes and ownCode limits whole states to
    // its own code. New programs are named "Init Test", take factory rows from factoryRow, and get
    // Rate 0.75 as a value of their own.
    return EffectRecords(table(), programLayout(), values())
        .stateCodes(fourCharCode("ZRc1"), { fourCharCode("ZRc1"), fourCharCode("ZRc0") },
                    WholeStateCodes::ownCode)
        .previousGeneration(oldGeneration(keepsStateWord, keepsReservedBytes))
        .newRecords("Init Test", factoryRow, { { P::rate, 0.75f } })
        .presetTextTag("Test");
}

/** Every agitation value and selector of a program or preset, and whether they are all `v`. */
template <class Record>
bool agitationIs(const Record& r, float v)
{
    // Checks group 1's three fields, then groups 2 to 4, then both selectors; any one mismatch
    // makes the result false.
    bool all = r.agitation1Ampl == v && r.agitation1Speed == v && r.agitation == v;
    for (int g = 0; g < 3; ++g)
        all = all && r.agitationAmpl[g] == v && r.agitationSpeed[g] == v;
    for (float s : r.selectors)
        all = all && s == v;
    return all;
}
} // namespace

TEST(EffectRecords, TheTestRecordsLayoutsTileThem)
{
    // Each layout accounts for every byte of its record, and the program layout's preset layout is
    // the very object presetLayout returns.
    for (const auto* layout : { &programLayout(), &presetLayout(), &oldProgramLayout(), &oldPresetLayout() })
        EXPECT_TRUE(layout->tilesRecord()) << layout->name;
    EXPECT_EQ(&presetLayoutOf(programLayout()), &presetLayout());
}

TEST(EffectRecords, ANewProgramHoldsTheTableDefaultsItsOwnValuesCellsSyncAbilityAndName)
{
    const auto r = records();
    auto program = std::make_unique<Program>();
    // Filling with 0xA5 makes any byte that initProgramRecord leaves unset fail the checks below.
    std::memset(program.get(), 0xA5, sizeof(Program));
    initProgramRecord(r, program.get());

    // A new program's state word is 1; a new preset's is 2.
    EXPECT_EQ(program->state, 1);
    EXPECT_EQ(program->level, 0.25f);             // the table's default
    EXPECT_EQ(program->rate, 0.75f);              // a value of its own beside the table
    EXPECT_EQ(program->interSpeed, 1.0f / 15.0f); // InterSpeed's row
    EXPECT_EQ(program->superSlider, 0.0f);
    EXPECT_EQ(program->loadSpeed, 0);
    EXPECT_TRUE(agitationIs(*program, 0.0f));
    // Super cells start as 0 to 7 in order.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(program->superCells[k], k);
    EXPECT_STREQ(program->name, "Init Test");
    EXPECT_EQ(program->editorWidth, 0);
    EXPECT_EQ(program->editorHeight, 0);

    // Able exactly where the row can follow the tempo; the reserved records stay zero.
    for (int i = 0; i < kSync; ++i)
    {
        const auto& s = program->syncControls[i];
        // Sync-able rows are InterSpeed, Rate and the four agitation speeds; used records start
        // with count 1 and note 4, while reserved records 17 to 19 are all zero.
        const bool syncs = i == P::interSpeed || i == P::rate || i == P::agitation1Speed
                           || (i >= P::agitation2Speed && i <= P::agitation4Speed);
        EXPECT_EQ(s.able, i < P::count && syncs) << i;
        EXPECT_FALSE(s.mode) << i;
        EXPECT_EQ(s.count, i < P::count ? 1 : 0) << i;
        EXPECT_EQ(s.note, i < P::count ? 4 : 0) << i;
    }
    // The embedded presets are zeroed rather than initialised as presets.
    for (size_t b = 0; b < sizeof(program->presets); ++b)
        ASSERT_EQ(reinterpret_cast<const uint8_t*>(program->presets)[b], 0) << "preset byte " << b;
    EXPECT_TRUE(isRecordValid(programLayout(), program.get()));
}

TEST(EffectRecords, AFactoryPresetHoldsItsRowOverTheTableDefaults)
{
    const auto r = records();
    // Rows 0, 3 and 9 give Level 0.0, 0.3 and 0.9 through factoryRow.
    for (int row : { 0, 3, 9 })
    {
        Preset preset;
        std::memset(&preset, 0xA5, sizeof(preset));
        initPresetRecord(r, &preset, row);
        EXPECT_EQ(preset.state, 2) << row;
        EXPECT_EQ(preset.level, (float) row / 10.0f) << row;
        // The program's own values are not a preset's: Rate keeps the table's default.
        EXPECT_EQ(preset.rate, 0.5f) << row;
        EXPECT_EQ(preset.interSpeed, 1.0f / 15.0f) << row;
        EXPECT_TRUE(agitationIs(preset, 0.0f)) << row;
        EXPECT_EQ(preset.reserved1[0], 0.0f) << row;
        EXPECT_TRUE(preset.syncControls[P::rate].able) << row;
        EXPECT_FALSE(preset.syncControls[P::level].able) << row;
        // The last sync record is reserved, so its count stays 0.
        EXPECT_EQ(preset.syncControls[kSync - 1].count, 0) << row;
        EXPECT_TRUE(isRecordValid(presetLayout(), &preset)) << row;
    }
}

TEST(EffectRecords, TheStateFormatIsReadFromTheLayoutsTableAndCodes)
{
    const auto r = records();
    // A format for three programs; bindingBytes holds one MidiBinding per parameter, 17 in all.
    const auto format = stateFormatOf(r, 3);
    EXPECT_EQ(format.program, &programLayout());
    EXPECT_EQ(format.numPrograms, 3);
    EXPECT_EQ(format.bindingBytes, (size_t) P::count * sizeof(MidiBinding));
    EXPECT_EQ(format.currentProgramCodes, (std::vector<uint32_t> { fourCharCode("ZRc1"), fourCharCode("ZRc0") }));
    EXPECT_TRUE(format.wholeStateOwnCodeOnly);
    EXPECT_EQ(format.superCellsOffset, offsetof(Program, superCells));
    EXPECT_EQ(format.editorWidthOffset, offsetof(Program, editorWidth));
    EXPECT_EQ(format.editorHeightOffset, offsetof(Program, editorHeight));
    EXPECT_EQ(format.oldGeneration.layout, &oldProgramLayout());
    ASSERT_EQ(format.upgrades.size(), 1u);
    // The single upgrade runs from kOldestStateVersion.
    EXPECT_EQ(format.upgrades[0].fromVersion, kOldestStateVersion);

    // Group and common parameter indices are found from the table's rows and must match the P
    // enum.
    const auto groups = agitationGroupIndicesOf(table());
    EXPECT_EQ(groups.speed1, (int) P::agitation1Speed);
    for (int g = 0; g < 3; ++g)
    {
        EXPECT_EQ(groups.amplitudes234[g], P::agitation2Ampl + g);
        EXPECT_EQ(groups.speeds234[g], P::agitation2Speed + g);
    }
    const auto common = commonProgramParametersOf(table());
    EXPECT_EQ(common.preset, (int) P::preset);
    EXPECT_EQ(common.superSlider, (int) P::superSlider);
    EXPECT_EQ(common.interSpeed, (int) P::interSpeed);
    EXPECT_EQ(common.loadSpeed, (int) P::loadSpeed);
    EXPECT_EQ(common.agitation, (int) P::agitation);
    EXPECT_EQ(common.agitation1Ampl, (int) P::agitation1Ampl);
    EXPECT_EQ(common.agitation2Ampl, (int) P::agitation2Ampl);
    EXPECT_EQ(common.agitation2Speed, (int) P::agitation2Speed);
}

TEST(EffectRecords, TheUpgradeFromVersion102ClearsGroups2To4InTheProgramAndEveryPreset)
{
    const auto r = records();
    const auto format = stateFormatOf(r, 1);
    auto program = std::make_unique<Program>();
    // A current program whose preset k is factory row k.
    initProgramRecord(r, program.get());
    for (int k = 0; k < kPresets; ++k)
        initPresetRecord(r, &program->presets[k], k);

    // What a version-102 record held where groups 2..4 now are.
    const auto spoil = [](auto& record) {
        for (int g = 0; g < 3; ++g)
        {
            record.agitationAmpl[g] = 0.6f;
            record.agitationSpeed[g] = 0.7f;
        }
        record.agitation1Ampl = 0.3f;
        for (auto& s : record.syncControls)
            s = SyncControl { false, true, { 0, 0 }, 3, 9 };
    };
    spoil(*program);
    for (auto& p : program->presets)
        spoil(p);

    // One call on the program also reaches each of its presets.
    format.upgrades[0].apply(program.get());

    // Groups 2 to 4 return to zero values and default sync records (mode off, count 1, note 4)
    // with only their speeds able; group 1 keeps its amplitude and mode, and rows such as Rate
    // keep note 9.
    const auto check = [](const auto& record, const char* what) {
        for (int g = 0; g < 3; ++g)
        {
            EXPECT_EQ(record.agitationAmpl[g], 0.0f) << what;
            EXPECT_EQ(record.agitationSpeed[g], 0.0f) << what;
            for (int i : { P::agitation2Ampl + g, P::agitation2Speed + g })
            {
                EXPECT_FALSE(record.syncControls[i].mode) << what << " " << i;
                EXPECT_EQ(record.syncControls[i].count, 1) << what << " " << i;
                EXPECT_EQ(record.syncControls[i].note, 4) << what << " " << i;
            }
            EXPECT_FALSE(record.syncControls[P::agitation2Ampl + g].able) << what;
            EXPECT_TRUE(record.syncControls[P::agitation2Speed + g].able) << what;
        }
        // Group 1 keeps its value and its sync setting, now able.
        EXPECT_EQ(record.agitation1Ampl, 0.3f) << what;
        EXPECT_TRUE(record.syncControls[P::agitation1Speed].able) << what;
        EXPECT_TRUE(record.syncControls[P::agitation1Speed].mode) << what;
        EXPECT_EQ(record.syncControls[P::rate].note, 9) << what;
    };
    check(*program, "program");
    for (const auto& p : program->presets)
        check(p, "preset");
}

TEST(EffectRecords, AnOldRecordIsConvertedFromTheFieldsItNamesTheRestAsTheFlagsSay)
{
    // Old record, host order: distinct values everywhere, mode on in every sync record.
    auto old = std::make_unique<OldProgram>();
    std::memset(old.get(), 0, sizeof(OldProgram));
    old->values[0] = 0.11f;
    old->values[1] = 0.22f;
    old->superSlider = 0.33f;
    old->interSpeed = 0.44f;
    old->loadSpeed = 1;
    for (int k = 0; k < 8; ++k)
        old->superCells[k] = 15 - k;
    for (auto& s : old->syncControls)
        s = SyncControl { true, true, { 0, 0 }, 2, 7 };
    for (int k = 0; k < kPresets; ++k)
    {
        auto& p = old->presets[k];
        // Preset states 0 to 3, so each carried state word differs.
        p.state = k % 4;
        p.values[0] = 0.5f + 0.01f * (float) k;
        p.values[1] = 0.6f;
        p.interSpeed = 0.7f;
        for (auto& s : p.syncControls)
            s = SyncControl { true, true, { 0, 0 }, 3, 8 };
    }

    struct Case
    {
        bool keepsStateWord, keepsReservedBytes;
    };
    // All four flag combinations, each with fresh records and a freshly initialised held program.
    for (const Case c : { Case { false, false }, Case { true, false }, Case { false, true }, Case { true, true } })
    {
        SCOPED_TRACE(testing::Message() << "keeps state word " << c.keepsStateWord << ", reserved bytes "
                                        << c.keepsReservedBytes);
        const auto r = records(c.keepsStateWord, c.keepsReservedBytes);
        const auto format = stateFormatOf(r, 1);

        // The held program: agitation and selectors set, reserved bytes marked, state word 7.
        auto program = std::make_unique<Program>();
        initProgramRecord(r, program.get());
        // Sets values that initProgramRecord never writes, so the checks can tell kept fields from
        // cleared ones.
        program->state = 7;
        program->agitation1Ampl = 0.9f;
        program->selectors[1] = 0.9f;
        program->reserved1[0] = 0.5f;
        program->reserved0[1] = 0x5A;
        std::strcpy(program->name, "Held");
        // Marks the first reserved sync record, just past the 17 used ones.
        std::memset(&program->syncControls[P::count], 0x5A, sizeof(SyncControl));
        for (auto& p : program->presets)
        {
            p.agitationSpeed[2] = 0.9f;
            p.reserved2[1] = 0.5f;
        }

        // 640 and 480 become the editor size.
        format.oldGeneration.convert(program.get(), old.get(), 640, 480);

        // Without keepsStateWord the program's state word is reset to a new program's 1.
        EXPECT_EQ(program->state, c.keepsStateWord ? 7 : 1);
        // Old values land in level and rate, superSlider and interSpeed carry over, and agitation
        // and selectors end at zero even though the held program had them set.
        EXPECT_EQ(program->level, 0.11f);
        EXPECT_EQ(program->rate, 0.22f);
        EXPECT_EQ(program->superSlider, 0.33f);
        EXPECT_EQ(program->interSpeed, 0.44f);
        EXPECT_EQ(program->loadSpeed, 1);
        EXPECT_TRUE(agitationIs(*program, 0.0f));
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(program->superCells[k], 15 - k);
        EXPECT_STREQ(program->name, "Held");
        EXPECT_EQ(program->editorWidth, 640);
        EXPECT_EQ(program->editorHeight, 480);

        // Carried records as they were; the parameters the old generation lacked at their
        // defaults; the reserved ones as the flag says.
        for (int i = 0; i < P::count; ++i)
        {
            const auto& s = program->syncControls[i];
            EXPECT_EQ(s.note, i < kOldCarried ? 7 : 4) << i;
            EXPECT_EQ(s.mode, i < kOldCarried) << i;
        }
        // First byte of the first reserved sync record.
        const uint8_t reservedSync = reinterpret_cast<const uint8_t*>(&program->syncControls[P::count])[0];
        EXPECT_EQ(reservedSync, c.keepsReservedBytes ? 0x5A : 0);
        EXPECT_EQ(program->reserved0[1], c.keepsReservedBytes ? 0x5A : 0);
        EXPECT_EQ(program->reserved1[0], c.keepsReservedBytes ? 0.5f : 0.0f);

        for (int k = 0; k < kPresets; ++k)
        {
            const auto& p = program->presets[k];
            // Preset state words come from the old presets for every flag combination.
            EXPECT_EQ(p.state, k % 4) << k;
            EXPECT_EQ(p.level, 0.5f + 0.01f * (float) k) << k;
            EXPECT_EQ(p.rate, 0.6f) << k;
            EXPECT_EQ(p.interSpeed, 0.7f) << k;
            EXPECT_TRUE(agitationIs(p, 0.0f)) << k;
            // Old preset sync record 2 is carried with note 8; Rate's record, index 4, lies past
            // the four carried records and gets the default note 4.
            EXPECT_EQ(p.syncControls[2].note, 8) << k;
            EXPECT_EQ(p.syncControls[P::rate].note, 4) << k;
            EXPECT_EQ(p.reserved2[1], c.keepsReservedBytes ? 0.5f : 0.0f) << k;
        }
    }
}

TEST(EffectRecords, AValueTheOldGenerationLackedStartsAtWhatItsFieldsGiveIt)
{
    // The old records hand over Level only; Rate, which they lacked, starts at 0.75, not 0.
    auto r = records();
    // With one float mapped from each record, Rate has no old source, so lackedValues gives it
    // 0.75 instead of zero.
    r.oldGeneration.programFields = { oldFloats(offsetof(OldProgram, values), offsetof(Program, level)) };
    r.oldGeneration.presetFields = { oldFloats(offsetof(OldProgram::Preset, values), offsetof(Preset, level)) };
    r.oldGeneration.lackedValues = { { P::rate, 0.75f } };
    const auto format = stateFormatOf(r, 1);

    auto old = std::make_unique<OldProgram>();
    std::memset(old.get(), 0, sizeof(OldProgram));
    old->values[0] = 0.11f;
    old->values[1] = 0.22f;
    auto program = std::make_unique<Program>();
    initProgramRecord(r, program.get());
    program->agitation1Ampl = 0.9f;
    format.oldGeneration.convert(program.get(), old.get(), 0, 0);

    EXPECT_EQ(program->level, 0.11f);
    EXPECT_EQ(program->rate, 0.75f);
    EXPECT_TRUE(agitationIs(*program, 0.0f));
    // Each preset's Rate also starts at 0.75, although the old presets held 0 there.
    for (const auto& p : program->presets)
        EXPECT_EQ(p.rate, 0.75f);
}
