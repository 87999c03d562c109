#pragma once

#include <atomic>

/**
    What the parameter setters share with the Stilmo signal path: normalised values (0..1) and
    requests, each a relaxed atomic, so any thread (message, agitator, host, the audio thread
    when rendering offline) may write while a block runs. The signal path takes them at the top
    of each block: a value written during a block counts from the next one, and a change of the
    loop count or a phase request never lands inside a block, so no setter has to wait.

    The voice tables follow changes of the values they are drawn from (a value written again
    unchanged draws nothing new).
*/
struct StilmoControls
{
    StilmoControls() noexcept;

    // Where the loops lie (fractions of the capture) and how far their edges wander.
    std::atomic<float> begin;
    std::atomic<float> end;
    std::atomic<float> randomDur;

    // Voice speeds.
    std::atomic<float> pitch;
    std::atomic<float> pitchOffset;
    std::atomic<float> randomPitch;

    /** Nr of loops: the even count 2..128 of stilmo::FloatToLoop. */
    std::atomic<float> loops;
    /** Spread of the voices' places: each draws a position within +-stereo of the centre. */
    std::atomic<float> stereo;
    /** Gain of the voice sum (stilmo::FloatToGain). */
    std::atomic<float> gain;
    /** The dry/wet mix the processor hands to each block (unless the host bypasses). */
    std::atomic<float> mix { 1.0f };

    /** The hold switch: true holds the capture and plays it, false records. The latest value
        wins: a fade under way turns back from its level. */
    std::atomic<bool> hold { false };
    /** Set by a state writer while it copies the held sound: a release then stops at silence
        with the capture untouched, and recording resumes once this is cleared. */
    std::atomic<bool> keepCaptureHeld { false };

    /** Phase requests; the signal path serves and clears them: every voice fades out over the
        next block, moves to its begin (reset) or a random place in its loop (random; with both,
        random wins) and fades in over a block of the same length. */
    std::atomic<bool> resetPhases { false };
    std::atomic<bool> randomPhases { false };
    /** Set by the signal path as it takes the request of the same name; cleared by whoever tells
        the host that the request's switch reads off again. */
    std::atomic<bool> resetPhasesTaken { false };
    std::atomic<bool> randomPhasesTaken { false };
};
