/*
 * Evaluates and combines layout lengths, kept as linear formulas in the panel's width and height.
 * The operators work term by term. Rounded parts with the same side, inset and fraction merge into
 * one slot of a fixed array, and new ones take the first empty slot. `at` turns a formula into
 * pixels for one size, rounding each part on its own. Division and `scaled` accept only the bare
 * width or height (`scaled` also minus a constant); for anything else they assert and give zero.
 */
#include "MyPlace.h"

#include <cmath>

MyLength MyLength::panelWidth() noexcept
{
    MyLength w;
    w.ofWidth = 1;
    return w;
}

MyLength MyLength::panelHeight() noexcept
{
    MyLength h;
    h.ofHeight = 1;
    return h;
}

int MyLength::at(int width, int height) const noexcept
{
    // The halves truncate: width 301 gives 150 per unit of `ofHalfWidth`.
    int value = constant + ofWidth * width + ofHeight * height + ofHalfWidth * (width / 2)
                + ofHalfHeight * (height / 2);
    for (const auto& part : parts)
    {
        if (part.times == 0)
            continue;
        // The inset is subtracted before the fraction applies. For `scaled(H - 96, 0.2852f)` at
        // height 400: (400 − 96) × 0.2852 = 86.7, which rounds to 87.
        const int base = (part.ofWidth ? width : height) - part.inset;
        // `nearbyint` uses the current rounding mode, round-half-to-even by default, so a product
        // of 2.5 gives 2.
        value += part.times * (int) std::nearbyint((float) base * part.fraction);
    }
    return value;
}

void MyLength::add(const Part& part) noexcept
{
    if (part.times == 0)
        return;
    // The fraction must match exactly as a float, so `scaled(W, 0.5f) + scaled(W, 0.5f)` becomes
    // one part with times 2.
    for (auto& p : parts)
    {
        if (p.times != 0 && p.ofWidth == part.ofWidth && p.inset == part.inset && p.fraction == part.fraction)
        {
            p.times += part.times;
            return;
        }
    }
    // A slot cancelled to times 0, for instance by a subtraction, is reused here.
    for (auto& p : parts)
    {
        if (p.times == 0)
        {
            p = part;
            return;
        }
    }
    // Beyond `maxParts` distinct parts, the assertion fires and the new part is then dropped.
    jassertfalse; // more rounded parts than one length holds
}

MyLength operator+(MyLength a, const MyLength& b) noexcept
{
    a.constant += b.constant;
    a.ofWidth += b.ofWidth;
    a.ofHeight += b.ofHeight;
    a.ofHalfWidth += b.ofHalfWidth;
    a.ofHalfHeight += b.ofHalfHeight;
    for (const auto& part : b.parts)
        a.add(part);
    return a;
}

MyLength operator*(int k, MyLength a) noexcept
{
    a.constant *= k;
    a.ofWidth *= k;
    a.ofHeight *= k;
    a.ofHalfWidth *= k;
    a.ofHalfHeight *= k;
    for (auto& part : a.parts)
        part.times *= k;
    return a;
}

MyLength operator-(MyLength a, const MyLength& b) noexcept
{
    // Negating `b` negates its parts' `times`, so a part of `b` that matches a part of `a` cancels
    // it to 0.
    return a + (-1) * b;
}

MyLength operator/(const MyLength& a, int divisor) noexcept
{
    MyLength half;
    const bool wholeWidth = a.ofWidth == 1 && a.ofHeight == 0;
    const bool wholeHeight = a.ofHeight == 1 && a.ofWidth == 0;
    // `plain` means no constant, no halves and no rounded part in the first slot.
    const bool plain = a.constant == 0 && a.ofHalfWidth == 0 && a.ofHalfHeight == 0 && a.parts[0].times == 0;
    jassert(divisor == 2 && plain && (wholeWidth || wholeHeight)); // only W / 2 and H / 2
    // Any other operand leaves `half` empty, which is 0 pixels at every size.
    if (divisor == 2 && plain && wholeWidth)
        half.ofHalfWidth = 1;
    else if (divisor == 2 && plain && wholeHeight)
        half.ofHalfHeight = 1;
    return half;
}

MyLength MyLayout::scaled(const MyLength& base, float fraction) noexcept
{
    MyLength rounded;
    const bool wholeWidth = base.ofWidth == 1 && base.ofHeight == 0;
    const bool wholeHeight = base.ofHeight == 1 && base.ofWidth == 0;
    const bool plain = base.ofHalfWidth == 0 && base.ofHalfHeight == 0 && base.parts[0].times == 0;
    jassert(plain && (wholeWidth || wholeHeight)); // the width or height less a constant
    if (plain && (wholeWidth || wholeHeight))
        rounded.add({ 1, wholeWidth, -base.constant, fraction });
    return rounded;
}
