#pragma once

#include "engine/ValueFamilies.h"

/**
    The Vantrel value functions (VantrelValues.h) as the parameter table's families, shared by both
    Vantrel processors' tables.
*/
namespace vantrelFamilies
{
extern const ValueFamily pos;
extern const ValueFamily phase;
extern const ValueFamily var;
extern const ValueFamily hz;
extern const ValueFamily speed;
extern const ValueFamily gain;

/** The normalised value a text reads as through `read` (a default written as the user types it). */
float valueOfText(float (*read)(char*, float*), const char* text);
} // namespace vantrelFamilies
