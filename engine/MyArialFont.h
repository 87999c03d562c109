#pragma once

#include <juce_graphics/juce_graphics.h>

/** The one "Arial" typeface shared by every widget of the process, counted per effect instance:
    the first instance creates it, the last one releases it. Where the system has no Arial, a
    metric-compatible face (Liberation Sans) and then JUCE's default sans face stand in. */
class MyArialFont
{
public:
    static void initFont();
    static void releaseFont();

    /** The shared typeface; created on demand if no instance registered one. */
    static juce::Typeface::Ptr getTypeface();
    static juce::Font getFont(float height);
    /** The shared face at `height`, bold when asked; the third flag has no effect. */
    static juce::Font getArialFont(float height, bool bold = false, bool unused = false);

    /** Number of registered users, for tests. */
    static int getUserCount();
};
