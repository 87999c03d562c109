#pragma once

#include <cstdint>

/** What a deliverable tells the effect it builds: its display name, the four-character code it
    writes into its state header, its channel limits and the plug-in format it was designed for.
    The original format decides behaviour that differed between the formats (bypass slicing,
    the state loaders); the binary itself is always built with the VST3 and LV2 adapters. */
struct DeliverableInfo
{
    enum class Format
    {
        vst,        ///< designed as a VST plug-in
        audioUnit,  ///< designed as an Audio Unit
        standalone  ///< the project's own standalone application
    };

    const char* name = "Zarq Effect";
    uint32_t code = 0;
    int maxInputChannels = 2;
    int maxOutputChannels = 2;
    Format format = Format::vst;
    double tailSeconds = 100000.0; ///< what getTailLengthSeconds reports
};
