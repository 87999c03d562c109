#pragma once

#include "MyEffect.h"

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace zarqtest
{
/** One effect of the family as its deliverable builds it, for the harness that every effect
    passes (AllEffectsTest.cpp). */
struct EffectFactory
{
    /** Test-name-safe name of the deliverable (letters and digits). */
    const char* name;
    /** A new instance, built as the deliverable's entry point builds it. */
    std::function<std::unique_ptr<MyEffect>()> make;
    /** The {inputs, outputs} layouts the deliverable accepts; the first is the one most tests use. */
    std::vector<std::pair<int, int>> layouts;
    /** Amplitudes of modulations computed once per processed block (their time resolution is the
        block by design, and random ones draw per block): held at 0 where the output is compared
        across host block lengths. */
    std::vector<const char*> blockRateModulations;
    /** Largest output peak the harness's signal (peaking at 1) may give through any preset: +18
        dBFS by default (Tolvane's heaviest peaks at about 2.4). A resonant filter bank at its highest feedback rings at a tuned partial to hundreds of times
        its input, so it states a bound of its own; growth without bound still fails. */
    float outputLimit = 8.0f;
    /** A parameter whose write moves other parameters (a coupling), where the effect has one. */
    const char* movingWrite = nullptr;
    /** Parameters whose random part a restore draws anew instead of restoring it, so that a
        restored instance differs from the saved one by design while they are away from 0. */
    std::vector<const char*> redrawnOnRestore = {};
    /** Parameters no state chunk carries (a request the next block serves, a switch whose state
        the chunk's own blocks decide): a restore leaves them as the restoring instance had them. */
    std::vector<const char*> outsideTheState = {};
};

/** Test output names the effect, not the bytes of its entry. */
inline void PrintTo(const EffectFactory& factory, std::ostream* os) { *os << factory.name; }

/** Every effect of the family; each new effect adds one entry. */
const std::vector<EffectFactory>& allEffectFactories();
} // namespace zarqtest
