/*
 * Thin wrappers that give Clip and leadingNumber their defaults.
 */
#include "UnitAndNumber.h"

#include "MyNumeric.h"
#include "ValueFamilies.h"

float unitClipped(float x) noexcept
{
    return Clip(0.0f, 1.0f, x);
}

float leadingNumberOrZero(const char* text)
{
    return leadingNumber(text).value_or(0.0f);
}
