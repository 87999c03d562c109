#pragma once

#include "ParameterTable.h"

namespace families
{
/** The Preset selector of an effect with 16 presets: value v reads as the preset number v * 15 + 1
    ("%2.0f"), a typed number n as (n - 1) / 15. */
extern const ValueFamily presetNumber;
} // namespace families
