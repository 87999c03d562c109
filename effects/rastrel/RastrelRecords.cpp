#include "RastrelRecords.h"

#include "RastrelFactoryPresets.h"
#include "RastrelParameters.h"

#include "engine/CommonProgramValues.h"
#include "engine/CommonRecordFields.h"
#include "engine/StateHeader.h"

namespace
{
using namespace RastrelParam;
using Program = RastrelProgram;
using Preset = RastrelPreset;
using Old = RastrelOldProgram;
using F = RecordField;

constexpr uint32_t appCode = fourCharCode("Vrek");    // RastrelApp and Zarq Rastrel
constexpr uint32_t stereoCode = fourCharCode("ZV5S"); // Zarq Vrek Stereo; also the program id
constexpr uint32_t monoCode = fourCharCode("ZQV5");   // Zarq Vrek

constexpr size_t kCombValues = 18; // parameters 5..22, in index order in every record
constexpr size_t kSelectors = 20;  // parameters 27..46, likewise

//==================================================================================================
// Layouts; sync entries 53..83 (23 in the old records) are reserved: carried, never swapped.

const RecordLayout& presetLayout()
{
    static const RecordLayout layout = presetRecordLayout(
        "RastrelPreset", sizeof(Preset),
        {
            // comb values, Gain, Mix, InterSpeed, then the nine agitation values
            F::normalised(offsetof(Preset, masterFrequency), kCombValues + 3 + 9),
        },
        { offsetof(Preset, masterFrequencyAgit), kSelectors, syncTableOf<Preset>(count, Preset::numSyncControls) });
    return layout;
}

/** A chunk is compared on the comb values, Gain and Mix. */
const RecordLayout& programLayout()
{
    static const RecordLayout layout = programRecordLayout(
        "RastrelProgram", sizeof(Program),
        {
            F::normalised(offsetof(Program, masterFrequency), kCombValues + 1).comparedField(), // and Gain
            F::normalised(offsetof(Program, superSlider), 2),                                  // and InterSpeed
            F::flagByte(offsetof(Program, loadSpeed)),
            F::reserved(offsetof(Program, padding), sizeof(Program::padding)),
            F::normalised(offsetof(Program, mix)).comparedField(),
        },
        { offsetof(Program, agitation1Ampl), offsetof(Program, masterFrequencyAgit), kSelectors,
          offsetof(Program, superConfig), syncTableOf<Program>(count, Program::numSyncControls),
          offsetof(Program, presets), Program::numPresets, &presetLayout(), offsetof(Program, name),
          Program::nameSize, offsetof(Program, uiWidth) });
    return layout;
}

const RecordLayout& oldPresetLayout()
{
    static const RecordLayout layout = oldPresetRecordLayout(
        "RastrelOldProgram::Preset", sizeof(Old::Preset),
        {
            F::normalised(offsetof(Old::Preset, combValues), kCombValues + 3), // and Gain, Mix, InterSpeed
        },
        syncTableOf<Old::Preset>(Old::numReadSyncControls, Old::numSyncControls));
    return layout;
}

const RecordLayout& oldProgramLayout()
{
    static const RecordLayout layout = oldProgramRecordLayout(
        "RastrelOldProgram", sizeof(Old),
        {
            F::normalised(offsetof(Old, combValues), kCombValues + 3), // and Gain, SuperSlider, InterSpeed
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
    // A recall sets the masters and Gain, then comb by comb its frequency, resonance and low-pass,
    // then Mix; the selectors likewise. Not the records' order.
    RowValueList rows;
    rows.selectors = { offsetof(Program, masterFrequencyAgit), offsetof(Preset, masterFrequencyAgit) };
    rows.ownOrder = { masterFrequency, masterResonance, masterLowPass, gain };
    for (int k = 0; k < numCombs; ++k)
        for (int first : { frequency1, resonance1, lowPass1 })
            rows.ownOrder.push_back(first + k);
    rows.ownOrder.push_back(mix);

    constexpr int masterResonanceAgit = masterFrequencyAgit + (masterResonance - masterFrequency);
    constexpr int masterLowPassAgit = masterFrequencyAgit + (masterLowPass - masterFrequency);
    for (int k = 0; k <= numCombs; ++k)
        for (int master : { (int) masterFrequencyAgit, masterResonanceAgit, masterLowPassAgit })
            rows.selectorOrder.push_back(master + k);
    rows.selectorOrder.push_back(mixAgit);
    rows.selectorOrder.push_back(gainAgit);

    auto list = commonProgramValues(rastrelParameterTable(),
                                    commonProgramFieldsOf<Program, Preset>(offsetof(Program, superConfig)), rows);
    list.tempoParameters = { interSpeed, agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed };

    // Slot 15 draws the master frequency and every comb's values afresh and moves the master
    // resonance and low-pass around the current ones; slot 14 moves all 18.
    list.firstRandomSlot = 14;
    list.drawnInLastSlot = { masterFrequency };
    for (int k = 0; k < numCombs; ++k)
        for (int first : { frequency1, resonance1, lowPass1 })
            list.drawnInLastSlot.push_back(first + k);
    list.variedInLastSlot = { masterResonance, masterLowPass };
    for (int i = masterFrequency; i <= lowPass1 + numCombs - 1; ++i)
        list.variedInFirstRandomSlot.push_back(i);
    list.randomVariation = 0.1f; // at most +-0.05 around the current value
    return list;
}

//==================================================================================================
// The previous generation: the 18 comb values, Gain, SuperSlider, InterSpeed, LoadSpeed, Mix, and
// each preset's comb values, Gain, Mix and InterSpeed carry over; sync entries 0..22 are taken,
// 23..52 take the defaults. The reserved areas become 0.

OldGenerationFields oldGeneration()
{
    OldGenerationFields old;
    old.program = &oldProgramLayout();
    old.programFields = { oldFloats(offsetof(Old, combValues), offsetof(Program, masterFrequency), kCombValues),
                          oldFloats(offsetof(Old, gain), offsetof(Program, gain)),
                          oldFloats(offsetof(Old, superSlider), offsetof(Program, superSlider)),
                          oldFloats(offsetof(Old, interSpeed), offsetof(Program, interSpeed)),
                          oldByte(offsetof(Old, loadSpeed), offsetof(Program, loadSpeed)),
                          oldFloats(offsetof(Old, mix), offsetof(Program, mix)) };
    old.presetFields = { oldFloats(offsetof(Old::Preset, combValues), offsetof(Preset, masterFrequency), kCombValues),
                         oldFloats(offsetof(Old::Preset, gain), offsetof(Preset, gain)),
                         oldFloats(offsetof(Old::Preset, mix), offsetof(Preset, mix)),
                         oldFloats(offsetof(Old::Preset, interSpeed), offsetof(Preset, interSpeed)) };
    return old;
}
} // namespace

const EffectRecords& rastrelRecords()
{
    static const EffectRecords records =
        EffectRecords(rastrelParameterTable(), programLayout(), makeValues())
            .stateCodes(stereoCode, { appCode, stereoCode, monoCode }, WholeStateCodes::currentProgramCodes)
            .previousGeneration(oldGeneration())
            .newRecords("Init Vrek", RastrelFactoryPresets::readRowValues)
            .presetTextTag("Rastrel");
    return records;
}
