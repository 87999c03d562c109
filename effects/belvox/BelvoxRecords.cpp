#include "BelvoxRecords.h"

#include "BelvoxFactoryPresets.h"
#include "BelvoxParameters.h"

#include "engine/CommonProgramValues.h"
#include "engine/CommonRecordFields.h"
#include "engine/StateHeader.h"

namespace
{
using namespace BelvoxParam;
using Program = BelvoxProgram;
using Preset = BelvoxPreset;
using Old = BelvoxOldProgram;
using F = RecordField;

constexpr uint32_t stereoCode = fourCharCode("ZQFs"); // Zarq Belvox Stereo; also the program id
constexpr uint32_t appCode = fourCharCode("Belv");    // BelvoxApp
constexpr uint32_t olderCode = fourCharCode("ZQFf");

//==================================================================================================
// Layouts; sync records 36..63 (17..23 in the old records) are reserved: carried, never swapped.

const RecordLayout& presetLayout()
{
    static const RecordLayout layout = presetRecordLayout(
        "BelvoxPreset", sizeof(Preset),
        {
            // low .. interSpeed, the reserved float among them, then the agitation values
            F::normalised(offsetof(Preset, low), 13),
            F::normalised(offsetof(Preset, agitation1Ampl), 3),
            F::normalised(offsetof(Preset, agitationAmpl), 3),
            F::normalised(offsetof(Preset, agitationSpeed), 3),
        },
        { offsetof(Preset, selectors), Preset::numSelectors, syncTableOf<Preset>(count, Preset::numSyncControls) });
    return layout;
}

/** A chunk is compared on Low, High, Distribution Curve, Random, S&H Rate, Resonance, Type, Nr of
    Filters, Stereo, Gain and Mix. */
const RecordLayout& programLayout()
{
    static const RecordLayout layout = programRecordLayout(
        "BelvoxProgram", sizeof(Program),
        {
            F::normalised(offsetof(Program, low), 2).comparedField(),
            F::normalised(offsetof(Program, center), 2), // Center, Width
            F::normalised(offsetof(Program, distribution)).comparedField(),
            F::normalised(offsetof(Program, reserved0)),
            // random, sampleHoldRate, resonance, type, filterCount, stereo, gain
            F::normalised(offsetof(Program, random), 7).comparedField(),
            F::normalised(offsetof(Program, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(Program, loadSpeed)),
            F::reserved(offsetof(Program, padding), sizeof(Program::padding)),
            F::normalised(offsetof(Program, mix)).comparedField(),
        },
        { offsetof(Program, agitation1Ampl), offsetof(Program, selectors), Program::numSelectors,
          offsetof(Program, superConfig), syncTableOf<Program>(count, Program::numSyncControls),
          offsetof(Program, presets), Program::numPresets, &presetLayout(), offsetof(Program, name),
          Program::nameSize, offsetof(Program, uiWidth) });
    return layout;
}

const RecordLayout& oldPresetLayout()
{
    static const RecordLayout layout = oldPresetRecordLayout(
        "BelvoxOldProgram::Preset", sizeof(Old::Preset),
        {
            F::normalised(offsetof(Old::Preset, low), 13), // low .. gain, mix, interSpeed
        },
        syncTableOf<Old::Preset>(Old::numReadSyncControls, Old::numSyncControls));
    return layout;
}

const RecordLayout& oldProgramLayout()
{
    static const RecordLayout layout = oldProgramRecordLayout(
        "BelvoxOldProgram", sizeof(Old),
        {
            F::normalised(offsetof(Old, low), 15), // low .. stereo, gain, superSlider, interSpeed
            F::flagByte(offsetof(Old, loadSpeed)),
            F::reserved(offsetof(Old, padding), sizeof(Old::padding)),
            F::normalised(offsetof(Old, mix)),
        },
        { offsetof(Old, superConfig), syncTableOf<Old>(Old::numReadSyncControls, Old::numSyncControls),
          offsetof(Old, presets), Old::numPresets, &oldPresetLayout(), offsetof(Old, unused), sizeof(Old::unused) });
    return layout;
}

//==================================================================================================
// Values

ProgramValues makeValues()
{
    auto list = rowProgramValuesOf<Program, Preset>(belvoxParameterTable(), offsetof(Program, superConfig));
    list.tempoParameters = { interSpeed, agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed };
    list.storedBeforeSetters = { low, high };

    list.firstRandomSlot = 14;
    list.bandsInRandomSlots = { { low, high } };
    list.drawnInLastSlot = { distribution, BelvoxParam::random, sampleHoldRate, resonance, filterCount, stereo, type };
    list.variedInFirstRandomSlot = list.drawnInLastSlot;
    list.randomVariation = 0.1f; // at most +-0.05 around the current value
    return list;
}

//==================================================================================================
// The previous generation: the values (Center and Width among them), SuperSlider, InterSpeed,
// LoadSpeed, Mix and each preset's values, Mix and InterSpeed carry over; sync records 0..16 are
// taken, 17..35 take their defaults (not able). The reserved bytes become 0.

OldGenerationFields oldGeneration()
{
    OldGenerationFields old;
    old.program = &oldProgramLayout();
    // low .. stereo: twelve floats in the same order in both generations.
    old.programFields = { oldFloats(offsetof(Old, low), offsetof(Program, low), 12),
                          oldFloats(offsetof(Old, gain), offsetof(Program, gain)),
                          oldFloats(offsetof(Old, superSlider), offsetof(Program, superSlider)),
                          oldFloats(offsetof(Old, interSpeed), offsetof(Program, interSpeed)),
                          oldByte(offsetof(Old, loadSpeed), offsetof(Program, loadSpeed)),
                          oldFloats(offsetof(Old, mix), offsetof(Program, mix)) };
    // low .. gain: eleven floats in the same order in both generations.
    old.presetFields = { oldFloats(offsetof(Old::Preset, low), offsetof(Preset, low), 11),
                         oldFloats(offsetof(Old::Preset, mix), offsetof(Preset, mix)),
                         oldFloats(offsetof(Old::Preset, interSpeed), offsetof(Preset, interSpeed)) };
    return old;
}
} // namespace

const EffectRecords& belvoxRecords()
{
    static const EffectRecords records =
        EffectRecords(belvoxParameterTable(), programLayout(), makeValues())
            .stateCodes(stereoCode, { stereoCode, appCode, olderCode }, WholeStateCodes::currentProgramCodes)
            .previousGeneration(oldGeneration())
            .newRecords("Init Belvox", BelvoxFactoryPresets::readRowValues,
                        // A new program is low-pass although factory row 0 (and so the parameter's
                        // default) is band-pass.
                        { { type, 0.0f } })
            .presetTextTag("Belvox");
    return records;
}
