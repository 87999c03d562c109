#pragma once

#include <optional>

/** Ardour's version, as its engine library states it. */
struct ArdourVersion
{
    int major = 0;
    int minor = 0;
};

/** The version at the start of an Ardour revision text ("7.3.0~ds0", "8.12", "7.4-25-g1a2b3c4");
    nullopt for a null text or one that does not start with "<major>.<minor>". */
std::optional<ArdourVersion> parseArdourRevision(const char* text) noexcept;

/** The version of the Ardour engine library loaded into this process (the GUI and the headless
    session tools alike), from the revision text it exports; nullopt in any other process. Reads
    the text each call: any thread, nothing allocated. */
std::optional<ArdourVersion> ardourVersionInProcess() noexcept;

/** Whether a host of this version hands VST3 process() buffers of the main bus widths it read
    when it loaded the plug-in, whatever arrangement it asked for or the plug-in kept since: Ardour
    before 7.4 (later versions read the kept arrangement back and hand buffers of its width). */
bool handsBusWidthsReadAtLoad(std::optional<ArdourVersion> ardour) noexcept;
