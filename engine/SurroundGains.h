#pragma once

/*
    Gains that place one source on a ring of 2 to 8 speakers. A position p in -1..1 runs once
    round the ring; between two neighbouring speakers the gains cross-fade linearly (the pair
    adds up to 1), every other speaker of the layout gets the floor kSurroundFloor.

    Layouts (gain index of each speaker, in ring order starting at p = -1):
      n <= 3  : plain pan, gain 0 at p = -1 and gain 2 at p = +1; nothing else is written
      n == 4  : 3, 0, 2, 4 at y = 4p = -3, -1, 1, 3
      n 5..7  : 3, 0, 1, 2, 4 at y = 4p = -3, -1, 0, 1, 3
      n >= 8  : 3, 1, 6, 0, 2, 7, 5, 4 at y = 8p = -7, -5, ..., 7
    The ring closes between the last and the first speaker (both 0.5 at p = +-1).
*/

class SharedRandom;

/** Gain of one source on each of up to eight speakers. Only the gains of the layout asked for are written. */
struct AmplSurround
{
    float gains[8] = {};
};

/** What a speaker of the layout that the source does not reach gets, instead of 0. */
constexpr float kSurroundFloor = 1e-13f;

/** Eight-speaker ring gains of position p (clipped to -1..1). */
void GetAmplOcto(float p, float* g0, float* g1, float* g2, float* g3, float* g4, float* g5, float* g6, float* g7);

/** Gains of position p (clipped to -1..1) for an n-output layout. */
void GetAmplSurroundAt(float p, int n, AmplSurround* gains);

/** Draws a random position between -width and +width (width clipped to 0..1) and writes its gains. */
void GetAmplSurround(float width, int n, AmplSurround* gains);

/** The same for a two-channel source: each channel gets its own random position. */
void GetAmplSSurround(float width, int n, AmplSurround* first, AmplSurround* second);

/** GetAmplSurround and GetAmplSSurround drawing from an instance's own generator, so that equal
    seeds place alike whatever other threads draw. */
void GetAmplSurround(float width, int n, AmplSurround* gains, SharedRandom& random);
void GetAmplSSurround(float width, int n, AmplSurround* first, AmplSurround* second, SharedRandom& random);

/** Divides all eight gains of both records by 1.414. */
void CorrectAmplSurround(AmplSurround* first, AmplSurround* second);
