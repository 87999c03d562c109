#pragma once

#include <functional>
#include <utility>
#include <vector>

/** The parameter a widget binding drives: one fixed index, or one of a group of indices chosen
    at the moment of use (the agitation knobs show the amplitude of the group picked in another
    widget). A binding answers the host's highlight for every index of its group, whichever is
    shown. */
class MyBoundParameter
{
public:
    /** Always parameter `index`. */
    MyBoundParameter(int index) : choices { index } {}

    /** `choices[choose()]`, or `choices[0]` when `choose()` is outside the list. */
    MyBoundParameter(std::vector<int> indices, std::function<int()> chooser)
        : choices(std::move(indices)), choose(std::move(chooser))
    {
    }

    int current() const
    {
        if (choices.empty())
            return -1;
        if (! choose)
            return choices.front();
        const int k = choose();
        return k >= 0 && k < (int) choices.size() ? choices[(size_t) k] : choices.front();
    }

    bool covers(int index) const
    {
        for (int c : choices)
            if (c == index)
                return true;
        return false;
    }

private:
    std::vector<int> choices;
    std::function<int()> choose;
};
