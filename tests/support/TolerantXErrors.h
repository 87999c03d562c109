#pragma once

namespace zarqtest
{
/** A bare X server (xvfb-run starts no window manager) lacks the window-manager atoms, and JUCE's
    desktop windows then provoke X protocol errors that Xlib's default handler turns into exit().
    JUCE installs a tolerant handler only in standalone applications; GUI tests install the same
    kind of handler, as a host application would have. Safe to call more than once. */
void installTolerantXErrorHandler();
} // namespace zarqtest
