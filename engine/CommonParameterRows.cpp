/*
 * Builds the parameter rows common to effects with programs, using the row builder with fixed
 * names, steps, families and homes. The local helpers give the amplitude and speed rows of each
 * agitation group the same family, with the group number 0..3 standing for groups 1..4.
 */
#include "CommonParameterRows.h"

#include "ValueFamilies.h"

namespace commonRows
{
namespace
{
ParameterRow amplitudeRow(const char* name, int group)
{
    return row(name).family(families::agitationAmplitude).agitationAmplitude(group);
}

ParameterRow speedRow(const char* name, int group)
{
    // Speed rows also get syncS, unlike the amplitude rows.
    return row(name).family(families::agitationSpeed).syncS().agitationSpeed(group);
}
} // namespace

Rows programControlRows()
{
    return {
        row(presetName).discreteSteps(16).isMeta().family(families::presetNumber),
        row(superSliderName).isMeta().inRecord(),
        row("InterSpeed").def(1.0f / 15.0f).family(families::interSpeed).syncS().interpolationSpeed(),
    };
}

Rows agitationGroup1Rows()
{
    return {
        row(loadSpeedName).discreteSteps(2).family(families::onFromHalf).inRecord(),
        amplitudeRow("Agitation 1 Ampl", 0),
        speedRow("Agitation 1 Speed", 0),
        row("Agitation").discreteSteps(2).family(families::onWhenNotZero).agitationSwitch(),
    };
}

Rows agitationGroups234Rows()
{
    // Amplitudes 2..4 come before speeds 2..4 and sit next to each other. The value list finds
    // groups 2..4 as the agitation2Ampl / agitation2Speed index plus 0, 1 or 2, so these runs must
    // stay consecutive.
    return {
        amplitudeRow("Agitation 2 Ampl", 1), amplitudeRow("Agitation 3 Ampl", 2), amplitudeRow("Agitation 4 Ampl", 3),
        speedRow("Agitation 2 Speed", 1),    speedRow("Agitation 3 Speed", 2),    speedRow("Agitation 4 Speed", 3),
    };
}

ParameterRow agitationSelector(const char* name, int target)
{
    return row(name).discreteSteps(8).family(families::agitationSelector).agitationSelector(target);
}

Rows joinRows(std::initializer_list<Rows> parts)
{
    // Rows are copied part after part, so a row's index is its position in the joined result.
    Rows all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
} // namespace commonRows
