#include "StilmoControls.h"

#include "StilmoValues.h"

#include "engine/MyNumeric.h"

#include <cstring>

namespace
{
/** A value of one of factory row 0's texts. */
float rowZero(float (*read)(char*, float*), const char* text)
{
    char copy[kMaxValueText] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    return read(copy, nullptr);
}

/** A time of factory row 0, read at 44.1 kHz with the standard capture length. */
float rowZeroTime(const char* text)
{
    char copy[kMaxValueText] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    return stilmo::PointeurStrToFloat(copy, nullptr, ValueContext { 44100.0f, int64_t { 1 } << 19 });
}
} // namespace

// The start values are those of the first factory row; the processor sets its own at once.
StilmoControls::StilmoControls() noexcept
    : begin(rowZeroTime("05.0")),
      end(rowZeroTime(" 7.0")),
      randomDur(rowZero(stilmo::RandomDurStrToFloat, "   8")),
      pitch(rowZero(stilmo::PitchStrToFloat, "   0")),
      pitchOffset(0.0f),
      randomPitch(0.0f),
      loops(rowZero(stilmo::LoopStrToFloat, "   6")),
      stereo(1.0f),
      gain(rowZero(stilmo::GainStrToFloat, "   0"))
{
}
