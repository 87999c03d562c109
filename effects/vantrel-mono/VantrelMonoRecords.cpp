#include "VantrelMonoRecords.h"

#include "VantrelMonoParameters.h"

#include "VantrelFactoryPresets.h"

#include "engine/CommonProgramValues.h"
#include "engine/CommonRecordFields.h"
#include "engine/StateHeader.h"

#include <algorithm>
#include <iterator>

namespace
{
using namespace VantrelMonoParam;
using Program = VantrelMonoProgram;
using Preset = VantrelMonoPreset;
using Old = VantrelMonoOldProgram;
using F = RecordField;

constexpr uint32_t programCode = fourCharCode("ZQVa"); // the program id
constexpr uint32_t unitCode = fourCharCode("VanM");    // Zarq Vantrel Mono
constexpr uint32_t olderCode = fourCharCode("Vant");   // taken by the current-program reader

//==================================================================================================
// Layouts; sync records 31..63 are reserved: carried, never swapped.

const RecordLayout& presetLayout()
{
    static const RecordLayout layout = presetRecordLayout(
        "VantrelMonoPreset", sizeof(Preset),
        {
            // the seven sound values, Gain, Mix, InterSpeed, amplitude 1, speed 1, Agitation
            F::normalised(offsetof(Preset, sound), Preset::numSoundValues + 6),
            F::normalised(offsetof(Preset, agitationAmpl), 3),
            F::normalised(offsetof(Preset, agitationSpeed), 3),
        },
        { offsetof(Preset, selectors), Preset::numSelectors, syncTableOf<Preset>(count, Preset::numSyncControls) });
    return layout;
}

/** The seven sound values and Gain are what a chunk is compared on. */
const RecordLayout& programLayout()
{
    static const RecordLayout layout = programRecordLayout(
        "VantrelMonoProgram", sizeof(Program),
        {
            F::normalised(offsetof(Program, sound), Program::numSoundValues + 1).comparedField(), // + Gain
            F::normalised(offsetof(Program, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(Program, loadSpeed)),
            F::reserved(offsetof(Program, reserved0), sizeof(Program::reserved0)),
            F::normalised(offsetof(Program, mix)),
        },
        { offsetof(Program, agitation1Ampl), offsetof(Program, selectors), Program::numSelectors,
          offsetof(Program, superStates), syncTableOf<Program>(count, Program::numSyncControls),
          offsetof(Program, presets), Program::numPresets, &presetLayout(), offsetof(Program, name),
          Program::nameSize, offsetof(Program, editorWidth) });
    return layout;
}

const RecordLayout& oldPresetLayout()
{
    static const RecordLayout layout = oldPresetRecordLayout(
        "VantrelMonoOldProgram::Preset", sizeof(Old::Preset),
        {
            F::normalised(offsetof(Old::Preset, sound), Old::numSoundValues),
            F::reserved(offsetof(Old::Preset, unused0), sizeof(float)),
            F::normalised(offsetof(Old::Preset, mix), 2), // Mix, InterSpeed
        },
        syncTableOf<Old::Preset>(Old::numSyncControls, 2 * Old::numSyncControls));
    return layout;
}

const RecordLayout& oldProgramLayout()
{
    static const RecordLayout layout = oldProgramRecordLayout(
        "VantrelMonoOldProgram", sizeof(Old),
        {
            F::normalised(offsetof(Old, sound), Old::numSoundValues),
            F::reserved(offsetof(Old, unused0), sizeof(float)),
            F::normalised(offsetof(Old, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(Old, loadSpeed)),
            F::reserved(offsetof(Old, unused1), sizeof(Old::unused1)),
            F::normalised(offsetof(Old, mix)),
        },
        { offsetof(Old, superStates), syncTableOf<Old>(Old::numSyncControls, Old::numSyncControls),
          offsetof(Old, presets), Old::numPresets, &oldPresetLayout(), offsetof(Old, unused2), sizeof(Old::unused2) });
    return layout;
}

//==================================================================================================
// Values

ProgramValues makeValues()
{
    auto list = rowProgramValuesOf<Program, Preset>(vantrelMonoParameterTable(), offsetof(Program, superStates));
    list.tempoParameters = vantrelMonoTempoParameters();
    // Copies the sync settings of the two into the current program before the values arrive.
    list.resyncedBeforeValues = { followingTime, circleFrequency };

    list.firstRandomSlot = 14;
    list.drawnInLastSlot = { xPos, yPos, amplitudeVariation, vantrelVariation, followingTime, circleAmplitude,
                             circleFrequency };
    list.variedInFirstRandomSlot = list.drawnInLastSlot;
    list.randomVariation = 0.1f;
    return list;
}

/** Vantrel's factory rows, which this effect shares: the seven sound values, Gain, InterSpeed. */
void factoryRowValues(int row, float* values)
{
    const auto r = VantrelFactoryPresets::readRow(row);
    std::copy(std::begin(r.sound), std::begin(r.sound) + Program::numSoundValues, values + amplitudeVariation);
    values[gain] = r.gain;
    values[interSpeed] = r.interSpeed;
}

//==================================================================================================
// The previous generation: the seven sound values, SuperSlider, InterSpeed, LoadSpeed, Mix and each
// preset's sound values, Mix and InterSpeed carry over; sync records 0..11 are taken, 12..30 take
// their defaults. It kept no Gain: a converted program and its presets play at 0 dB, not at the
// floor a cleared value would mean.

OldGenerationFields oldGeneration()
{
    OldGenerationFields old;
    old.program = &oldProgramLayout();
    old.programFields = { oldFloats(offsetof(Old, sound), offsetof(Program, sound), Program::numSoundValues),
                          oldFloats(offsetof(Old, superSlider), offsetof(Program, superSlider)),
                          oldFloats(offsetof(Old, interSpeed), offsetof(Program, interSpeed)),
                          oldByte(offsetof(Old, loadSpeed), offsetof(Program, loadSpeed)),
                          oldFloats(offsetof(Old, mix), offsetof(Program, mix)) };
    old.presetFields = { oldFloats(offsetof(Old::Preset, sound), offsetof(Preset, sound), Preset::numSoundValues),
                         oldFloats(offsetof(Old::Preset, mix), offsetof(Preset, mix)),
                         oldFloats(offsetof(Old::Preset, interSpeed), offsetof(Preset, interSpeed)) };
    old.lackedValues = { { gain, vantrelMonoParameterTable()[gain].defaultValue } };
    return old;
}
} // namespace

const EffectRecords& vantrelMonoRecords()
{
    // The whole-state reader takes this build's own code only.
    static const EffectRecords records =
        EffectRecords(vantrelMonoParameterTable(), programLayout(), makeValues())
            .stateCodes(programCode, { unitCode, olderCode, programCode }, WholeStateCodes::ownCode)
            .previousGeneration(oldGeneration())
            .newRecords("Init Vantrel", factoryRowValues)
            .presetTextTag("VantrelMono");
    return records;
}
