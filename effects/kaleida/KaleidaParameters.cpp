/*
 * Builds Kaleida's parameter table once from the engine's shared control and agitation rows plus
 * the effect's own rows, joined in KaleidaParam order. Each own row names its default, value
 * family, place in the program and preset records and the signal-path setter that receives it. The
 * sound defaults come from factory row 0, so the table follows that row. The file also lists the
 * tempo-syncable parameters and maps MIDI keys to values.
 */
#include "KaleidaParameters.h"

#include "KaleidaFactoryPresets.h"
#include "KaleidaRecords.h"
#include "KaleidaValues.h"
#include "dsp/KaleidaSignalPath.h"

#include "engine/CommonParameterRows.h"
#include "engine/MyNumeric.h"
#include "engine/UnityGainValues.h"
#include "engine/ValueFamilies.h"

#include <cstring>

namespace
{
/** A selector shown as a switch: on above 0.5, over the eight steps of every selector. */
ParameterRow selector(const char* name, int target)
{
    return commonRows::agitationSelector(name, target).family(families::onAboveHalf);
}

ParameterTable buildTable()
{
    namespace P = KaleidaParam;
    using Path = KaleidaSignalPath;
    using S = DspSetters<Path>;
    using Program = KaleidaProgram;
    using Preset = KaleidaPreset;
    using namespace commonRows;
    using namespace kaleidaFamilies;
    // Defaults of the sound parameters: factory row 0 read by each cell's family.
    const auto f = KaleidaFactoryPresets::readRow(0);
    // One offset pair for the sound arrays, which sit at offset 4 in both program and preset; the
    // nine sound rows below take its entries 0..8 in Row::sound order.
    const RecordSlot sound { offsetof(Program, sound), offsetof(Preset, sound) };

    auto control = programControlRows();
    control[P::interSpeed].noteValueTextWhileSynced();

    // Group order is index order: control rows, Mix (3), Gain (4), the nine sound rows (5..13),
    // the first agitation group, the eleven selectors (18..28), the pause (29), then agitation
    // groups 2..4. Inserting a row anywhere shifts every later index. The pause has two steps and
    // is kept only in the program record, which matches KaleidaPreset having no pause field.
    return ParameterTable(joinRows({
        control,
        {
            row("Mix").def(1.0f).family(feed).inRecord({ offsetof(Program, mix), offsetof(Preset, mix) })
                .dsp(S::to<&Path::setMix>),
            row("Gain").def(f.gain).family(families::unityGain).hostTextForZero("-INF")
                .inRecord({ offsetof(Program, gain), offsetof(Preset, gain) }).dsp(S::to<&Path::setGain>),
            row("Fragment").def(f.sound[0]).family(frag).isStat().inRecord(sound[0]).dsp(S::to<&Path::setFragment>),
            row("Envelope").def(f.sound[1]).family(env).isStat().inRecord(sound[1]).dsp(S::to<&Path::setEnvelope>),
            row("Delay").def(f.sound[2]).family(delay).isStat().inRecord(sound[2]).dsp(S::to<&Path::setDelay>),
            row("Initial Pitch").def(f.sound[3]).family(freq).isStat().inRecord(sound[3])
                .dsp(S::to<&Path::setInitialPitch>),
            row("Final Pitch").def(f.sound[4]).family(freq).isStat().inRecord(sound[4])
                .dsp(S::to<&Path::setFinalPitch>),
            row("Random Pitch").def(f.sound[5]).family(feed).isStat().inRecord(sound[5])
                .dsp(S::to<&Path::setRandomPitch>),
            row("Feedback").def(f.sound[6]).family(feed).isStat().inRecord(sound[6]).dsp(S::to<&Path::setFeedback>),
            row("Density").def(f.sound[7]).family(feed).isStat().inRecord(sound[7]).dsp(S::to<&Path::setDensity>),
            row("Stereo").def(f.sound[8]).family(feed).isStat().inRecord(sound[8]).dsp(S::to<&Path::setStereo>)
        },
        agitationGroup1Rows(),
        {
            selector("Gain Agit", P::gain),
            selector("Mix Agit", P::mix),
            selector("Fragment Agit", P::fragment),
            selector("Envelope Agit", P::envelope),
            selector("Delay Agit", P::delay),
            selector("Initial Agit", P::initialPitch),
            selector("Final Agit", P::finalPitch),
            selector("Random Agit", P::randomPitch),
            selector("Feedback Agit", P::feedback),
            selector("Density Agit", P::density),
            selector("Stereo Agit", P::stereo),
            row("Kaleidle Pause").discreteSteps(2).family(kaleidaFamilies::pause)
                .inRecord(keptInProgram(offsetof(Program, pause))).dsp(S::to<&Path::setPause>)
        },
        agitationGroups234Rows()
    }));
}
} // namespace

const ParameterTable& kaleidaParameterTable()
{
    // Built on the first call; C++ initialises a function-local static once, even when threads
    // race, and every caller then shares the same table.
    static const ParameterTable table = buildTable();
    return table;
}

const std::vector<int>& kaleidaTempoParameters()
{
    using namespace KaleidaParam;
    static const std::vector<int> list { interSpeed, agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed };
    return list;
}

float kaleidaKeyboardValue(int index, int note, int reference)
{
    // Pitch keys go through the pitch text reading, so the semitone distance is clipped to ±12 and
    // mapped as a typed number would be: key 67 with reference 60 gives the value for +7.0.
    if (index == KaleidaParam::initialPitch || index == KaleidaParam::finalPitch)
    {
        char text[kMaxValueText];
        mySprintf(text, "%f", (float) (note - reference));
        return KaleidFreqStrToFloat(text, nullptr);
    }
    // Any other parameter spans the key range: key 0 gives 0 and key 127 gives 1.
    return (float) note / 127.0f;
}
