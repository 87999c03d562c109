#pragma once

#include <cstdint>
#include <initializer_list>

/**
    Parameters that one write moves together: the edges of a band and its centre and width, two
    transpositions and their centre and difference, the settings of two channels a link keeps
    alike. A write of any member runs the rule over the current values of every member; the engine
    stores each member the rule set (through its DSP slot when its row has one), and tells the host
    of every member that moved besides the written one, and of the written one when the rule
    stored another value than the one written (an edge clamped at the other).

    A member moved by another member's write is, like a parameter set by hand, kept through a
    running preset recall, restarts its agitation ramp and reaches the program record, unless it is
    a view: a view moved that way changes only its current value, and the program keeps what was
    last set through it (a band's centre and width shown for the edges the program holds).

    Built once, with the effect's parameter table; read by any thread.
*/
class Coupling
{
public:
    static constexpr int maxMembers = 16;

    /** The rule: `values` holds every member's current value, in member order. It sets
        values[written] to the value the write stores (`value`, already within 0..1, or a clamped
        form of it) and the values of the members it moves, and returns one bit per member it set;
        the written member's bit is added whatever it returns. Plain arithmetic on its arguments,
        without locks or allocation: it runs on the writing thread, the audio thread among them. */
    using Rule = uint32_t (*)(int written, float value, float* values) noexcept;

    /** `members` are parameter indices (at most maxMembers, each once); `views` a subset of them. */
    Coupling(std::initializer_list<int> members, Rule rule, std::initializer_list<int> views = {});

    int size() const noexcept { return count; }
    /** The parameter at `position` (0..size() - 1). */
    int member(int position) const noexcept { return members[position]; }
    /** The position of `parameter` among the members, -1 for a parameter outside. */
    int positionOf(int parameter) const noexcept;
    bool isView(int position) const noexcept { return ((views >> position) & 1u) != 0; }

    /** Runs the rule for a write of `value` to the member at `written`; returns the members set. */
    uint32_t apply(int written, float value, float* values) const noexcept
    {
        return rule(written, value, values) | (uint32_t { 1 } << written);
    }

private:
    int members[maxMembers] {};
    int count = 0;
    uint32_t views = 0;
    Rule rule = nullptr;
};
