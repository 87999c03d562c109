#pragma once

#include "ParameterTable.h"
#include "ProgramValues.h"

#include <cstddef>
#include <vector>

/** Indices of the parameters every effect with programs has; agitation groups 2..4 follow their
    first in index order. */
struct CommonProgramParameters
{
    int preset = -1;
    int superSlider = -1;
    int interSpeed = -1;
    int loadSpeed = -1;
    int agitation1Ampl = -1;
    int agitation1Speed = -1;
    int agitation = -1;
    int agitation2Ampl = -1;
    int agitation2Speed = -1;
};

/** Offsets of one value in the program record and in a preset record. */
struct RecordFieldPair
{
    size_t program = ProgramValues::none;
    size_t preset = ProgramValues::none;
};

/** Where a program record and its presets keep the agitation values. */
struct AgitationFields
{
    RecordFieldPair amplitude1;
    RecordFieldPair amplitudes234; ///< three floats
    RecordFieldPair speed1;
    RecordFieldPair speeds234; ///< three floats
    RecordFieldPair agitation;
};

/** Where a program record and its presets keep the fields every effect has. */
struct CommonProgramFields
{
    AgitationFields agitation;
    RecordFieldPair interSpeed;
    size_t superSlider = ProgramValues::none; ///< program record only
    size_t loadSpeed = ProgramValues::none;   ///< program record only, a flag byte
    size_t presetState = ProgramValues::none;
    size_t presetSync = ProgramValues::none;
    size_t programSync = ProgramValues::none;
    size_t programPresets = ProgramValues::none;
    size_t programSuperCells = ProgramValues::none;
    int numPresets = 16;
};

/** The agitation fields of records that name them agitation1Ampl, agitationAmpl (groups 2..4),
    agitation1Speed, agitationSpeed and agitation. */
template <class Program, class Preset>
AgitationFields agitationFieldsOf()
{
    return { { offsetof(Program, agitation1Ampl), offsetof(Preset, agitation1Ampl) },
             { offsetof(Program, agitationAmpl), offsetof(Preset, agitationAmpl) },
             { offsetof(Program, agitation1Speed), offsetof(Preset, agitation1Speed) },
             { offsetof(Program, agitationSpeed), offsetof(Preset, agitationSpeed) },
             { offsetof(Program, agitation), offsetof(Preset, agitation) } };
}

/** The fields of records that name them interSpeed, superSlider, loadSpeed, state, syncControls
    and presets, with the agitation fields and the super-slider cells (at `superCells`) given. */
template <class Program, class Preset>
CommonProgramFields commonProgramFieldsOf(const AgitationFields& agitation, size_t superCells)
{
    CommonProgramFields f;
    f.agitation = agitation;
    f.interSpeed = { offsetof(Program, interSpeed), offsetof(Preset, interSpeed) };
    f.superSlider = offsetof(Program, superSlider);
    f.loadSpeed = offsetof(Program, loadSpeed);
    f.presetState = offsetof(Preset, state);
    f.presetSync = offsetof(Preset, syncControls);
    f.programSync = offsetof(Program, syncControls);
    f.programPresets = offsetof(Program, presets);
    f.programSuperCells = superCells;
    f.numPresets = Program::numPresets;
    return f;
}

/** commonProgramFieldsOf with the agitation fields named as agitationFieldsOf says. */
template <class Program, class Preset>
CommonProgramFields commonProgramFieldsOf(size_t superCells)
{
    return commonProgramFieldsOf<Program, Preset>(agitationFieldsOf<Program, Preset>(), superCells);
}

/** The common rows' indices in a table joined from CommonParameterRows' parts: the agitation
    rows by their homes, InterSpeed as the interpolation speed, Preset, SuperSlider and LoadSpeed by
    their names. */
CommonProgramParameters commonProgramParametersOf(const ParameterTable& table);

/** Selectors `first`..`last`, in index order from `selectors` in both records; switched half way
    through a recall unless `motion` says otherwise. */
std::vector<ProgramValue> selectorValues(int first, int last, const RecordFieldPair& selectors,
                                         ValueMotion motion = ValueMotion::switched);

/**
    An effect's values around its own entries, in value-array order: `own` (the effect's values
    that glide), the agitation values (amplitude 1, amplitudes 2..4, speed 1, speeds 2..4, the
    Agitation switch) and `selectors`; then SuperSlider, InterSpeed and LoadSpeed and `kept`, which
    the program record keeps outside the list. The record offsets, the parameters the engine's
    program logic moves itself and the program change tail (InterSpeed, LoadSpeed, Agitation;
    LoadSpeed told to the host) are set; tempo parameters, random slots and the rest are the
    effect's to add.
*/
ProgramValues commonProgramValues(const ParameterTable& table, const CommonProgramFields& fields,
                                  std::vector<ProgramValue> own, std::vector<ProgramValue> selectors,
                                  std::vector<ProgramValue> kept = {});

/** What an effect's value list takes besides its rows' record slots. */
struct RowValueList
{
    /** Where the agitation selectors lie, one float each in index order. */
    RecordFieldPair selectors;
    ValueMotion selectorMotion = ValueMotion::switched;
    /** The order a recall applies the rows' own values in (every row with a slot in the value
        list, once); empty: their order in the program record. */
    std::vector<int> ownOrder;
    /** The order of the selectors; empty: index order. */
    std::vector<int> selectorOrder;
};

/** A RowValueList for records that name the selectors' run `selectors`. */
template <class Program, class Preset>
RowValueList rowValueListOf()
{
    RowValueList list;
    list.selectors = { offsetof(Program, selectors), offsetof(Preset, selectors) };
    return list;
}

/**
    commonProgramValues with the effect's entries taken from the table: `own`, the rows whose
    record slot (ParameterRow::inRecord) is in the value list; the selectors, the table's
    agitation selectors; `kept`, the rows whose slot is kept in the program, in program-record
    order.
*/
ProgramValues commonProgramValues(const ParameterTable& table, const CommonProgramFields& fields,
                                  const RowValueList& list);

/** commonProgramValues from the table for records that name their fields as commonProgramFieldsOf
    and rowValueListOf say, with the super-slider cells at `superCells`. */
template <class Program, class Preset>
ProgramValues rowProgramValuesOf(const ParameterTable& table, size_t superCells)
{
    return commonProgramValues(table, commonProgramFieldsOf<Program, Preset>(superCells),
                               rowValueListOf<Program, Preset>());
}
