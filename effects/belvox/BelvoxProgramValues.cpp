/*
 * Builds, once, the table telling the engine where each Belvox parameter lives in a program record
 * and in a preset record, and how it behaves on recall. makeValues adds the plain parameters in a
 * fixed order. It then adds the shared agitation, selector and program-control entries, then
 * Center and Width, and last the tempo, ordering and random-slot facts. belvoxProgramValues caches
 * the result in a function-local static.
 */
#include "BelvoxProgramValues.h"

#include "BelvoxParameters.h"
#include "BelvoxProgram.h"

#include "engine/CommonProgramValues.h"

#include <cstddef>

namespace
{
using namespace BelvoxParam;
using Program = BelvoxProgram;
using Preset = BelvoxPreset;

const CommonProgramParameters kCommon { preset,          superSlider, interSpeed,     loadSpeed,      agitation1Ampl,
                                        agitation1Speed, agitation,   agitation2Ampl, agitation2Speed };

// Pairs a parameter with the offset of the same-named field in both records, so that field name
// must exist in BelvoxProgram and BelvoxPreset alike.
#define BELVOX_VALUE(parameter, field) programValue(parameter, offsetof(Program, field), offsetof(Preset, field))

ProgramValues makeValues()
{
    ProgramValues list;
    auto& v = list.values;
    const CommonProgramFields fields =
        commonProgramFieldsOf<Program, Preset>(agitationFieldsOf<Program, Preset>(), offsetof(Program, superConfig));

    v.push_back(BELVOX_VALUE(low, low));
    v.push_back(BELVOX_VALUE(high, high));
    v.push_back(BELVOX_VALUE(distribution, distribution));
    v.push_back(BELVOX_VALUE(random, random));
    v.push_back(BELVOX_VALUE(sampleHoldRate, sampleHoldRate));
    v.push_back(BELVOX_VALUE(resonance, resonance));
    v.push_back(BELVOX_VALUE(type, type));
    v.push_back(BELVOX_VALUE(filterCount, filterCount));
    v.push_back(BELVOX_VALUE(stereo, stereo));
    v.push_back(BELVOX_VALUE(gain, gain));
    v.push_back(BELVOX_VALUE(mix, mix));
    appendAgitationValues(list, kCommon, fields);
    appendSelectorValues(list, lowAgit, stereoAgit, { offsetof(Program, selectors), offsetof(Preset, selectors) });

    appendProgramControlValues(list, kCommon, fields);
    // Center and Width get no preset offset (ProgramValue::none), so they live only in the program
    // record and are marked kept rather than moved on recall.
    v.push_back(programValue(center, offsetof(Program, center), ProgramValue::none, ValueMotion::kept));
    v.push_back(programValue(width, offsetof(Program, width), ProgramValue::none, ValueMotion::kept));

    setCommonProgramFacts(list, kCommon, fields);
    list.tempoParameters = { interSpeed, agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed };
    list.storedBeforeSetters = { low, high };

    // Belvox::RandomizePreset fills the random slots itself.
    list.firstRandomSlot = 14;
    return list;
}

#undef BELVOX_VALUE
} // namespace

const ProgramValues& belvoxProgramValues()
{
    static const ProgramValues values = makeValues();
    return values;
}
