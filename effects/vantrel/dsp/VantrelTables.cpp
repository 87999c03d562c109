/*
 * Fills the four tables entry by entry in double; get() builds them once, on first call, and
 * shares them.
 */
#include "VantrelTables.h"

#include <cmath>

VantrelTables::VantrelTables()
{
    const double twoPi = 2.0 * 3.14159265358979323846;
    for (int i = 0; i < size; ++i)
    {
        const double x = (double) i / size;
        sine[(size_t) i] = (float) std::sin(twoPi * x);
        cosine[(size_t) i] = (float) std::cos(twoPi * x);
        root[(size_t) i] = (float) std::sqrt(x);
        // Entry 0 gives level 1, and entry 200 gives 1/4.
        const double a = 1.0 + (double) i / 200.0;
        attenuation[(size_t) i] = (float) (1.0 / (a * a));
    }
}

const VantrelTables& VantrelTables::get()
{
    static const VantrelTables tables;
    return tables;
}
