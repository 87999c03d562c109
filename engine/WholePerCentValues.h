#pragma once

/*
    Whole per cent: 0..100 % shown without decimals, in the value-function pattern
    (MyValueFunctions.h), as the filter effects show widths, mixes and spreads. Normalised inputs
    are clipped to 0..1 first (NaN reads as 0); a text without a finite number reads as 0 and
    steps from 0. Text buffers are caller-owned and hold kMaxValueText characters.
*/

/** "%3.0f %%" of 100x. */
void FloatToWholePerCentStr(float x, char* text);
/** The number / 100 in single precision, clamped to 0..1; stored through x (when not null) and
    returned. */
float WholePerCentStrToFloat(char* text, float* x);
/** Steps of 1 and 10 % within 0..100, written "%f". */
void DecWholePerCent(char* text, bool big);
void IncWholePerCent(char* text, bool big);

/** Steps of 1 and 10 % within -100..100, written "%f": a per cent of a signed span. */
void DecSignedPerCent(char* text, bool big);
void IncSignedPerCent(char* text, bool big);

/** What a channel takes of the other side at stereo width x: (1 - x) / 2, 0 at full width. */
float stereoCrossShare(float x);

/** A "%d" count stepped down by 2, or 6 when big, written "%d"; a result below 2 becomes 2, a
    count above any family's ceiling steps down as it is. A text without a count steps from 0. */
void DecEvenCount(char* text, bool big);
