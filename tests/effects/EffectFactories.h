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
    /** The peak no factory preset may pass from an input that peaks at 1; 0 for the family's
        limit. An effect that is a bank of resonators rings above it by design where the input
        meets one of them. */
    float outputLimit = 0.0f;
};

/** Test output names the effect, not the bytes of its entry. */
inline void PrintTo(const EffectFactory& factory, std::ostream* os) { *os << factory.name; }

/** Every effect of the family; each new effect adds one entry. */
const std::vector<EffectFactory>& allEffectFactories();
} // namespace zarqtest
