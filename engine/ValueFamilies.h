#pragma once

#include "ParameterTable.h"

#include <optional>

/** The finite number at the start of `text`; none for no number, NaN or an infinity. */
std::optional<float> leadingNumber(const char* text);

/** Runs a reader of the FloatTo<Kind>Str / <Kind>StrToFloat pattern (which reads a text without a
    number as 0) only on a text that starts with a finite number. */
std::optional<float> readWithNumber(const char* text, float (*reader)(char*, float*));

/** The context-taking form of a step function of the value-function pattern; null for none. The
    null case is a specialisation: comparing a function pointer with null is not a constant
    expression under every compiler setting (sanitizer builds). */
template <void (*Step)(char*, bool)>
struct StepOf
{
    static void step(char* t, bool coarse, const ValueContext&) { Step(t, coarse); }
    static constexpr void (*fn)(char*, bool, const ValueContext&) = step;
};

template <>
struct StepOf<nullptr>
{
    static constexpr void (*fn)(char*, bool, const ValueContext&) = nullptr;
};

/** A family made of free functions of the value-function pattern (FloatTo<Kind>Str,
    <Kind>StrToFloat, Inc<Kind>, Dec<Kind>), which know no context. Steps may be left out. */
template <void (*Text)(float, char*), float (*Read)(char*, float*), void (*Up)(char*, bool) = nullptr,
          void (*Down)(char*, bool) = nullptr>
struct FreeFunctionFamily
{
    static void text(float v, char* t, const ValueContext&) { Text(v, t); }
    static std::optional<float> parse(const char* t, const ValueContext&) { return readWithNumber(t, Read); }

    static constexpr ValueFamily family { text, parse, StepOf<Up>::fn, StepOf<Down>::fn };
};

/** A family whose reader already refuses a text without a number (<kind>FromText), with
    optional steps; no context. */
template <void (*Text)(float, char*), std::optional<float> (*Read)(const char*), void (*Up)(char*, bool) = nullptr,
          void (*Down)(char*, bool) = nullptr>
struct CheckedReaderFamily
{
    static void text(float v, char* t, const ValueContext&) { Text(v, t); }
    static std::optional<float> parse(const char* t, const ValueContext&) { return Read(t); }

    static constexpr ValueFamily family { text, parse, StepOf<Up>::fn, StepOf<Down>::fn };
};

/** The families every effect shares. */
namespace families
{
extern const ValueFamily interSpeed;
extern const ValueFamily agitationSpeed;
extern const ValueFamily agitationAmplitude;
extern const ValueFamily perCent;
/** "on" for any value but 0; reads "on" and "off". */
extern const ValueFamily onWhenNotZero;
/** "on" from 0.5; reads "on" and "off". */
extern const ValueFamily onFromHalf;
/** "on" above 0.5; reads "on" and "off" (a selector of several steps shown as a switch). */
extern const ValueFamily onAboveHalf;
/** An agitation selector: "2 on", "3 off"; reads those and the narrow "2on", "3off". */
extern const ValueFamily agitationSelector;
/** The Preset selector of 16 slots: "%2.0f" of the slot number 1..16; a number n reads as (n - 1)/15. */
extern const ValueFamily presetNumber;
} // namespace families

/** The value of an "on" / "off" text (blanks around it and case ignored); none for other texts. */
std::optional<float> switchValueFromText(const char* text);
/** Item k of n (0 .. n-1) of a text that names it; none when no name matches. Blanks around the
    text and case are ignored. */
std::optional<float> itemValueFromText(const char* text, const char* const* names, int n);
