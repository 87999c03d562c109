#pragma once

// Calls of the value-function pattern (FloatTo<Kind>Str, <Kind>StrToFloat, Inc<Kind>, Dec<Kind>)
// on texts given as literals, for the effects' value tests.

#include <cstring>
#include <string>

namespace valueTextCalls
{
/** The text a display function writes for x. */
inline std::string textOf(void (*f)(float, char*), float x)
{
    char text[64] = {};
    f(x, text);
    return text;
}

/** The value a reader takes from a copy of `text` (readers may write into their text). */
inline float readOf(float (*f)(char*, float*), const char* text)
{
    char copy[64] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    return f(copy, nullptr);
}

/** The text a step function leaves of a copy of `text`. */
inline std::string stepOf(void (*f)(char*, bool), const char* text, bool big)
{
    char copy[64] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    f(copy, big);
    return copy;
}
} // namespace valueTextCalls
