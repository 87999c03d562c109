/*
 * Fills `samples` with `length` zeros, replacing whatever it held.
 */
#include "VantrelSource.h"

void VantrelSource::allocateLine(int64_t length)
{
    samples.assign((size_t) length, 0.0f);
}
