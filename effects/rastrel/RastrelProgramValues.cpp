/*
 * Builds the value list the engine uses for recall, interpolation and random presets. The list
 * holds each record-kept parameter with its byte offset in RastrelProgram and in RastrelPreset, in
 * bulk-update order, plus the tempo parameters and the random-slot rules. combValue and
 * selectorValue find offsets by counting floats from masterFrequency or masterFrequencyAgit, which
 * holds only while those parameters stay contiguous and in index order in both records.
 * rastrelProgramValues builds the list once and hands out the same instance.
 */
#include "RastrelProgramValues.h"

#include "RastrelParameters.h"
#include "RastrelProgram.h"

#include "engine/CommonProgramValues.h"

#include <cstddef>

namespace
{
using namespace RastrelParam;
using Program = RastrelProgram;
using Preset = RastrelPreset;

constexpr size_t kFloat = sizeof(float);
const CommonProgramParameters kCommon { preset,          superSlider, interSpeed,     loadSpeed,      agitation1Ampl,
                                        agitation1Speed, agitation,   agitation2Ampl, agitation2Speed };

/** Parameters 5..22 lie in index order from masterFrequency, in both records. */
ProgramValue combValue(int parameter)
{
    // Example: lowPass1, parameter 18, is (18 - 5) * 4 = 52 bytes past masterFrequency, which is
    // offset 56 in both records.
    const size_t at = (size_t) (parameter - masterFrequency) * kFloat;
    return programValue(parameter, offsetof(Program, masterFrequency) + at, offsetof(Preset, masterFrequency) + at);
}

/** So do the selectors 27..46 from masterFrequencyAgit. */
ProgramValue selectorValue(int parameter)
{
    // Example: gainAgit, parameter 46, is 19 floats or 76 bytes past masterFrequencyAgit, which is
    // offset 248 in the program, as its static_assert states.
    const size_t at = (size_t) (parameter - masterFrequencyAgit) * kFloat;
    return programValue(parameter, offsetof(Program, masterFrequencyAgit) + at, offsetof(Preset, masterFrequencyAgit) + at,
                 ValueMotion::switched);
}

ProgramValues makeValues()
{
    ProgramValues list;
    auto& v = list.values;
    const CommonProgramFields fields =
        commonProgramFieldsOf<Program, Preset>(agitationFieldsOf<Program, Preset>(), offsetof(Program, superConfig));

    v.push_back(combValue(masterFrequency));
    v.push_back(combValue(masterResonance));
    v.push_back(combValue(masterLowPass));
    v.push_back(programValue(gain, offsetof(Program, gain), offsetof(Preset, gain)));
    for (int k = 0; k < numCombs; ++k)
    {
        v.push_back(combValue(frequency1 + k));
        v.push_back(combValue(resonance1 + k));
        v.push_back(combValue(lowPass1 + k));
    }
    v.push_back(programValue(mix, offsetof(Program, mix), offsetof(Preset, mix)));
    appendAgitationValues(list, kCommon, fields);

    // Selector indices keep the comb spacing: 27 + (11 - 5) = 33 and 27 + (17 - 5) = 39.
    constexpr int masterResonanceAgit = masterFrequencyAgit + (masterResonance - masterFrequency);
    constexpr int masterLowPassAgit = masterFrequencyAgit + (masterLowPass - masterFrequency);
    v.push_back(selectorValue(masterFrequencyAgit));
    v.push_back(selectorValue(masterResonanceAgit));
    v.push_back(selectorValue(masterLowPassAgit));
    // k starts at 1 because each master selector was pushed above; k = 1 gives 28, 34 and 40 for
    // the first comb.
    for (int k = 1; k <= numCombs; ++k)
    {
        v.push_back(selectorValue(masterFrequencyAgit + k));
        v.push_back(selectorValue(masterResonanceAgit + k));
        v.push_back(selectorValue(masterLowPassAgit + k));
    }
    v.push_back(selectorValue(mixAgit));
    v.push_back(selectorValue(gainAgit));

    appendProgramControlValues(list, kCommon, fields);
    setCommonProgramFacts(list, kCommon, fields);
    list.tempoParameters = { interSpeed, agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed };

    // Slot 15 draws the master frequency and every comb's values afresh (Rastrel::RandomizePreset
    // moves its master resonance and low-pass around the current ones); slot 14 moves all 18.
    list.firstRandomSlot = 14;
    list.drawnInLastSlot = { masterFrequency };
    for (int k = 0; k < numCombs; ++k)
        for (int first : { frequency1, resonance1, lowPass1 })
            list.drawnInLastSlot.push_back(first + k);
    // lowPass1 + numCombs - 1 is 22, so slot 14 varies all 18 comb values, parameters 5 through
    // 22.
    for (int i = masterFrequency; i <= lowPass1 + numCombs - 1; ++i)
        list.variedInFirstRandomSlot.push_back(i);
    list.randomVariation = 0.1f; // at most +-0.05 around the current value
    return list;
}
} // namespace

const ProgramValues& rastrelProgramValues()
{
    // Built on the first call; every later call returns the same list.
    static const ProgramValues values = makeValues();
    return values;
}
