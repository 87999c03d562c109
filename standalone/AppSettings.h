#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/**
    Every key the standalone window keeps in its settings file, read with each key's default for
    anything missing, not a number or out of range, and written back in one fixed order.
    The device setup ("audioSetup") and the effect state ("filterState") are read by the window
    itself, when and as it needs them.
*/
struct AppSettings
{
    static constexpr int centred = -100; ///< windowX/windowY: centre the window

    int windowX = centred, windowY = centred;
    bool liveInput = false; ///< written, never read back
    double gain = 0.8;      ///< normalised 0..1; 0.8 is 0 dB
    juce::String recentFiles;
    juce::String currentFile; ///< full path; empty without a file (the loop keys are then left alone)
    double beginLoop = 0.0, endLoop = 1.0; ///< seconds; checked against the file by the window
    std::unique_ptr<juce::XmlElement> audioSetup; ///< written when set
    int fileOption = 2, bitsOption = 0;
    bool splitFiles = false;
    bool srMode = true; ///< read as a boolean, written as 0 or 1
    int srQuality = 1;
    int playMode = 0;            ///< 0 normal, 2 variable speed
    double variableSpeed = 1.0;  ///< -2..2
    bool timeOnCursor = false, timeOnMouse = true;
    juce::String filterState; ///< Base64; written when `hasFilterState`
    bool hasFilterState = false;

    /** Every key but "audioSetup", "filterState" and "LiveInput". */
    static AppSettings read(const juce::PropertySet& settings);
    /** Every key in the order the file has always been written in. */
    void write(juce::PropertySet& settings) const;

    /** The default of "Gain": the normalised value of 0 dB. */
    static double defaultGain();

    /** The effect state from "filterState": standard Base64, or JUCE's MemoryBlock form.
        Empty when missing or undecodable. */
    static juce::MemoryBlock readFilterState(const juce::PropertySet& settings);
};
