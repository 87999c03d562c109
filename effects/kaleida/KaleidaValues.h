#pragma once

#include "engine/ParameterTable.h"

#include <cstdint>

/*
    Value conversions of the Kaleida effect, in the engine's pattern (MyValueFunctions.h):
      FloatToKaleid<Kind>Str(x, text)      normalised x (clipped to 0..1, NaN as 0) -> display text
      Kaleid<Kind>StrToFloat(text, x)      number at the start of the text -> normalised value,
                                           clamped to 0..1, stored through x (when not null) and
                                           returned; a text without a finite number reads as the
                                           number 0, so every result is finite
      Dec/IncKaleid<Kind>(text, coarse)    step the number in the text, limited on the side it
                                           moves towards, written back with "%f"
      FloatToKaleid<Kind>(x ...)           normalised x -> what the signal path uses
    Text buffers are caller-owned and hold kMaxValueText characters.

    The ms laws are fixed in the 44100 Hz reference of the history length L (the context's line
    length, 131072 for this effect): a fragment lasts D(x) = 1 - a + a e^(5x) ms with
    a = L 1000 / 44100 / 147.41316 (147.41316 is e^5 - 1), 1 ms at 0 and 1 + L 1000 / 44100 ms
    at 1. Texts therefore never depend on the rate; the conversions into samples multiply by the
    instance's own rate, read from the ValueContext, never by a process-wide one.

    The gain of this effect is the engine's unity gain (UnityGainValues.h).
*/

/** D(x) in ms under the context's line length. */
double kaleidFragmentMs(float x, const ValueContext& context);

// Frag (Fragment): "%4.0f ms" of D(x); steps 1 and 50 ms within 1 .. L 1000 / 44100.
void FloatToKaleidFragStr(float x, char* text, const ValueContext& context);
/** Inverts D: ms numbers up to 1 (the law's floor, and below 1 - a, where it has no inverse)
    give 0, numbers beyond the top give 1. */
float KaleidFragStrToFloat(char* text, float* x, const ValueContext& context);
void DecKaleidFrag(char* text, bool coarse, const ValueContext& context);
void IncKaleidFrag(char* text, bool coarse, const ValueContext& context);
/** Samples between fragment starts: integer part of (1 - envelope / 2) D(x) rate / 1000. */
int64_t FloatToKaleidFrag(float x, float envelope, int64_t* out, const ValueContext& context);
/** Samples of one fragment: integer part of D(x) rate / 1000. */
int64_t FloatToKaleidDuree(float x, const ValueContext& context);

// Env (Envelope): "%3.0f ms" of 100x (a proportion of the fragment, shown with the unit ms);
// steps 1 and 5 within 0..100.
void FloatToKaleidEnvStr(float x, char* text);
float KaleidEnvStrToFloat(char* text, float* x);
void DecKaleidEnv(char* text, bool coarse);
void IncKaleidEnv(char* text, bool coarse);
/** Fade increment per sample: 1000 / max(1000, D(fragment) x rate / 2.5), so a fade lasts
    0.4 x the fragment, at least one sample. */
float FloatToKaleidEnv(float fragment, float x, float* out, const ValueContext& context);

// Delay: "%4.0f ms" of x L 1000 / 44100; steps 1 and 10 ms within 0 .. L 1000 / 44100.
void FloatToKaleidDelayStr(float x, char* text, const ValueContext& context);
float KaleidDelayStrToFloat(char* text, float* x, const ValueContext& context);
void DecKaleidDelay(char* text, bool coarse, const ValueContext& context);
void IncKaleidDelay(char* text, bool coarse, const ValueContext& context);
/** Random range of fragment starts in samples: length x - 1, at any rate. */
float FloatToKaleidDelay(float x, float* out, int64_t length);

// Freq (Initial and Final Pitch): "%4.1f" of -12 + 24x semitones; steps 0.1 and 1 within -12..12.
void FloatToKaleidFreqStr(float x, char* text);
float KaleidFreqStrToFloat(char* text, float* x);
void DecKaleidFreq(char* text, bool coarse);
void IncKaleidFreq(char* text, bool coarse);
/** Read speed 2^(2x - 1): 0.5 at 0, 1 at 0.5, 2 at 1. */
float FloatToKaleidFreq(float x, float* out);
/** Glide per sample from the initial to the final ratio over one fragment of
    FloatToKaleidDuree(fragment) samples (at least one). */
float FloatToKaleidFreqFin(float initial, float final, float fragment, float* out, const ValueContext& context);

// Feed (Mix, Random Pitch, Feedback, Density, Stereo): "%3.0f %%" of 100x; steps 1 and 10
// within 0..100.
void FloatToKaleidFeedStr(float x, char* text);
float KaleidFeedStrToFloat(char* text, float* x);
void DecKaleidFeed(char* text, bool coarse);
void IncKaleidFeed(char* text, bool coarse);
float FloatToKaleidFeed(float x, float* out);

/** The families for the parameter table. Their readers refuse (none) a text that starts with no
    finite number, so a typed word or "inf" leaves the value as it is. */
namespace kaleidaFamilies
{
extern const ValueFamily frag;
extern const ValueFamily env;
extern const ValueFamily delay;
extern const ValueFamily freq;
extern const ValueFamily feed;
/** Kaleidle Pause: "active" up to 0.5, "paused" above; reads those words. */
extern const ValueFamily pause;
} // namespace kaleidaFamilies
