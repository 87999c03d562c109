#pragma once

/**
    The hold machine of the Stilmo effect: three flags, held H, hold requested Q and release
    requested R, and a cross-fade level X = steps / 1000, so every cross-fade lasts 1000 samples.

      recording            H=0 Q=0 R=0  input recorded, heard as the wet signal
      recording fade-out   H=0 Q=1      input x X recorded and heard, X falls; at 0: H=1
      voices fade-in       H=1 Q=1      voices x X, X rises; at 1: Q=0
      held                 H=1 Q=0 R=0  voices at full level, the capture stands still
      voices fade-out      H=1 R=1      voices x X, X falls; at 0: H=0
      recording fade-in    H=0 R=1      input x X recorded and heard, X rises; at 1: R=0

    The switch's latest value wins: switching off clears a pending hold and requests the
    release, switching on the reverse, and a fade under way turns back from its level. At most
    one of Q and R is set.

    Audio thread only (the loader restores it while the audio thread is kept out).
*/
class StilmoHold
{
public:
    static constexpr int fadeSteps = 1000;

    /** Recording, not fading. */
    StilmoHold() noexcept = default;

    /** Follows the hold switch (top of a block). While `keepCaptureHeld` is set, a release that
        reaches silence stays held (the capture is not written) until it is cleared. */
    void follow(bool holdSwitch, bool keepCaptureHeld) noexcept;

    /** Held and not releasing, or recording with a hold under way: what the switch last asked. */
    bool isHeadingForHold() const noexcept { return held ? ! releaseRequested : holdRequested; }

    bool isHeld() const noexcept { return held; }
    bool isHoldRequested() const noexcept { return holdRequested; }
    bool isReleaseRequested() const noexcept { return releaseRequested; }
    bool isFading() const noexcept { return holdRequested || releaseRequested; }
    /** The cross-fade level X. */
    float level() const noexcept { return (float) steps * (1.0f / (float) fadeSteps); }

    /** One sample while recording (not held): the level this sample is recorded and heard at,
        then the fade moves. 1 when not fading. */
    float stepRecording() noexcept;
    /** One sample while held: the level the voices are heard at, then the fade moves. */
    float stepHeld() noexcept;

    /** The state a loader restores: held at full level, or recording. */
    void restore(bool heldNow) noexcept;

private:
    bool held = false;
    bool holdRequested = false;
    bool releaseRequested = false;
    bool keepHeld = false;
    int steps = fadeSteps;
};
