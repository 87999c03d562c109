#pragma once

/*
    The two readings every value function starts from: a normalised value limited to 0..1, and the
    number at the start of a text.
*/

/** x limited to 0..1; NaN gives 0 and infinities the nearer bound (Clip). */
float unitClipped(float x) noexcept;

/** The finite number at the start of `text` (blanks skipped, a point as decimal separator); 0 when
    the text is null, holds no number or a NaN or an infinity. */
float leadingNumberOrZero(const char* text);
