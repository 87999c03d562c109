#pragma once

#include <mutex>

/**
    Forward FFT of real rows whose length N = 2^M is a power of two, in place, single precision.

    After rffts a row of N floats holds its spectrum X (Xk = sum of x_n e^(-2 pi i n k / N), not
    normalised) packed as: [0] X0, [1] X(N/2), then Re and Im of X1 .. X(N/2 - 1).

    Twiddle and bit-reverse tables are process-wide, built per order by fftInit and released all
    together by fftFree. Transforms only read them, so any number may run at once; fftInit and
    fftFree change them and must not overlap each other or a transform of an order they touch.
    Callers that create or release tables from several threads hold fftTablesLock() around it
    (the spectrum analyser does, together with its instance count).
*/
namespace rastrel
{
/** Builds the tables for order M. 0 on success (also when they already exist: nothing is rebuilt),
    1 when M is above 63, 2 when an allocation failed. */
int fftInit(long M);

/** Releases the tables of every order. A later transform needs a new fftInit. */
void fftFree();

/** Transforms `rows` consecutive rows of 2^M floats at data. Orders 0 to 4 need no tables; from
    order 5 fftInit(M) must have succeeded. */
void rffts(float* data, long M, long rows);

/** The cosine table of order M (2^M / 4 + 1 entries), or nullptr while it is not built. */
const float* fftCosineTable(long M);

/** Guards table creation and release where those may run on several threads. */
std::mutex& fftTablesLock();
} // namespace rastrel
