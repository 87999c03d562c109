#include "KaleidaRecords.h"

#include "KaleidaFactoryPresets.h"
#include "KaleidaParameters.h"

#include "engine/CommonProgramValues.h"
#include "engine/CommonRecordFields.h"
#include "engine/OldGenerationProgram.h"
#include "engine/StateHeader.h"

namespace
{
using namespace KaleidaParam;
using Program = KaleidaProgram;
using Preset = KaleidaPreset;
using F = RecordField;

constexpr uint32_t stereoCode = fourCharCode("ZKLS"); // Zarq Kaleida Stereo; also the program id
constexpr uint32_t monoCode = fourCharCode("ZQKL");   // Zarq Kaleida
constexpr uint32_t olderCode = fourCharCode("Kald");  // taken by both readers

//==================================================================================================
// Layouts; sync records 36..63 are reserved: carried, never swapped.

const RecordLayout& presetLayout()
{
    static const RecordLayout layout = soundValuesPresetLayout<Preset>("KaleidaPreset", count);
    return layout;
}

/** A chunk is compared on the nine sound values, Gain, Mix, the agitation values and the
    selectors; SuperSlider, InterSpeed, LoadSpeed, the pause and the distances are not. */
const RecordLayout& programLayout()
{
    static const RecordLayout layout = [] {
        RecordLayout l = programRecordLayout(
            "KaleidaProgram", sizeof(Program),
            {
                F::normalised(offsetof(Program, sound), Program::numSoundValues + 1).comparedField(), // + Gain
                F::normalised(offsetof(Program, superSlider), 2), // SuperSlider, InterSpeed
                F::flagByte(offsetof(Program, loadSpeed)),
                F::reserved(offsetof(Program, reserved0), sizeof(Program::reserved0)),
                F::normalised(offsetof(Program, mix)).comparedField(),
            },
            { offsetof(Program, agitation1Ampl), offsetof(Program, selectors), Program::numSelectors,
              offsetof(Program, superStates), syncTableOf<Program>(count, Program::numSyncControls),
              offsetof(Program, presets), Program::numPresets, &presetLayout(), offsetof(Program, name),
              Program::nameSize, offsetof(Program, editorWidth) });
        // The common tail takes the nine agitation values as one run and reserves what lies
        // between them, the selectors and the cells: this record keeps the pause among the
        // agitation values and the distances after the selectors, and compares more.
        std::vector<RecordField> fields;
        for (const auto& f : l.fields)
        {
            if (f.offset == offsetof(Program, agitation1Ampl))
            {
                fields.push_back(F::normalised(offsetof(Program, agitation1Ampl), 3).comparedField());
                fields.push_back(F::normalised(offsetof(Program, pause)));
                fields.push_back(F::normalised(offsetof(Program, agitationAmpl), 6).comparedField());
                fields.push_back(F::reserved(offsetof(Program, reserved1), sizeof(Program::reserved1)));
            }
            else if (f.offset > offsetof(Program, agitation1Ampl) && f.offset < offsetof(Program, selectors))
            {
                continue; // the common reserved run, replaced above
            }
            else if (f.offset == offsetof(Program, selectors))
            {
                fields.push_back(f.comparedField());
            }
            else if (f.offset == offsetof(Program, distances))
            {
                fields.push_back(F::wholeFloats(offsetof(Program, distances), 2, kKaleidaNoDistance,
                                                kKaleidaLargestDistance));
                fields.push_back(F::reserved(offsetof(Program, reserved2), sizeof(Program::reserved2)));
            }
            else
            {
                fields.push_back(f);
            }
        }
        l.fields = fields;
        return l;
    }();
    return layout;
}

//==================================================================================================
// Values

ProgramValues makeValues()
{
    auto list = rowProgramValuesOf<Program, Preset>(kaleidaParameterTable(), offsetof(Program, superStates));
    list.tempoParameters = kaleidaTempoParameters();
    // The pause follows the restart of the voice pairs (Kaleida::setCurrentProgram).
    list.programChangeTail.push_back(KaleidaParam::pause);

    list.firstRandomSlot = 14;
    list.drawnInLastSlot = { fragment, envelope, delay, initialPitch, finalPitch, randomPitch, feedback, density, stereo };
    list.variedInFirstRandomSlot = list.drawnInLastSlot;
    list.randomVariation = 0.1f;
    return list;
}

//==================================================================================================
// The previous generation: the nine sound values, Gain, SuperSlider, InterSpeed, LoadSpeed, Mix and
// each preset's sound values, Gain, Mix and InterSpeed carry over; sync records 0..13 are taken,
// 14..35 take their defaults (not able). The old record had no pause and no stored distances:
// running, nowhere to restart; reserved bytes become 0.

OldGenerationFields oldGeneration()
{
    auto old = oldGenerationProgramFields(offsetof(Program, sound), offsetof(Program, loadSpeed), offsetof(Program, mix),
                                          offsetof(Preset, sound));
    old.programFloatsSet = { { offsetof(Program, pause), 0.0f },
                             { offsetof(Program, distances), (float) kKaleidaNoDistance },
                             { offsetof(Program, distances) + sizeof(float), (float) kKaleidaNoDistance } };
    return old;
}
} // namespace

const EffectRecords& kaleidaRecords()
{
    // Both builds read each other's chunks, whole states included.
    static const EffectRecords records =
        EffectRecords(kaleidaParameterTable(), programLayout(), makeValues())
            .stateCodes(stereoCode, { monoCode, stereoCode, olderCode }, WholeStateCodes::currentProgramCodes)
            .previousGeneration(oldGeneration())
            .newRecords("Init KaleidaStereo", KaleidaFactoryPresets::readRowValues)
            .presetTextTag("Kaleida");
    return records;
}
