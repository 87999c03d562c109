#pragma once

#include <gtest/gtest.h>

namespace zarqtest
{
/** A bare X server (xvfb-run starts no window manager) lacks the window-manager atoms, and JUCE's
    desktop windows then provoke X protocol errors that Xlib's default handler turns into exit().
    JUCE installs a tolerant handler only in standalone applications; GUI tests install the same
    kind of handler, as a host application would have. Safe to call more than once. */
void installTolerantXErrorHandler();

/** Installs the tolerant handler before the first test of the binary runs. A test file that opens
    windows registers one:
    const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors); */
struct TolerantXErrors : ::testing::Environment
{
    void SetUp() override { installTolerantXErrorHandler(); }
};
} // namespace zarqtest
