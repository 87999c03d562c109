#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MyLength;

namespace MyLayout
{
/** The nearest whole number to `base` × `fraction` (single precision, halves to even); `base`
    is the width or the height less a constant, such as `H - 96`. */
MyLength scaled(const MyLength& base, float fraction) noexcept;
} // namespace MyLayout

/**
    A length in a panel's layout, written as a formula of the panel's present width and height:

        constant + a·w + b·h + c·(w / 2) + d·(h / 2) + Σ k·round((w or h − inset) × fraction)

    `w / 2` and `h / 2` are integer halves; each rounded part is the nearest whole number to the
    product taken in single precision, halves to even. Panels write them with the names of
    MyLayout, as their design tables do: `W - 351`, `W / 2 - 125`, `scaled(H - 96, 0.2852f) + 14`.
*/
class MyLength
{
public:
    /** At most this many different rounded parts in one length. */
    static constexpr int maxParts = 3;

    /** A fixed number of pixels. */
    MyLength(int pixels = 0) noexcept : constant(pixels) {}
    /** The panel's present width, or height. */
    static MyLength panelWidth() noexcept;
    static MyLength panelHeight() noexcept;

    /** The length for a panel of `width` x `height`. */
    int at(int width, int height) const noexcept;

    friend MyLength operator+(MyLength a, const MyLength& b) noexcept;
    friend MyLength operator-(MyLength a, const MyLength& b) noexcept;
    friend MyLength operator*(int k, MyLength a) noexcept;
    /** Only the whole width or height by 2: the integer half. */
    friend MyLength operator/(const MyLength& a, int divisor) noexcept;
    friend MyLength MyLayout::scaled(const MyLength& base, float fraction) noexcept;

private:
    /** round((w or h − inset) × fraction), `times` times. */
    struct Part
    {
        int times = 0;
        bool ofWidth = false;
        int inset = 0;
        float fraction = 0.0f;
    };

    void add(const Part& part) noexcept;

    int constant = 0;
    int ofWidth = 0;
    int ofHeight = 0;
    int ofHalfWidth = 0;
    int ofHalfHeight = 0;
    std::array<Part, maxParts> parts{};
};

/** Bounds of a widget as four lengths: x, y, width, height. */
struct MyPlace
{
    MyLength x, y, width, height;

    juce::Rectangle<int> at(int panelWidth, int panelHeight) const noexcept
    {
        return { x.at(panelWidth, panelHeight), y.at(panelWidth, panelHeight), width.at(panelWidth, panelHeight),
                 height.at(panelWidth, panelHeight) };
    }
};

/** The names a panel's layout formulas are written with. */
namespace MyLayout
{
/** The panel's present width and height. */
inline const MyLength W = MyLength::panelWidth();
inline const MyLength H = MyLength::panelHeight();
} // namespace MyLayout
