#include "ArdourInProcess.h"

#if defined(__unix__) || defined(__APPLE__)
#include <dlfcn.h>
#endif

namespace
{
/** Reads the decimal number at `text`, advancing it; nullopt without a digit or past 9999. */
std::optional<int> readNumber(const char*& text) noexcept
{
    int value = 0;
    const char* start = text;
    while (*text >= '0' && *text <= '9')
    {
        value = value * 10 + (*text - '0');
        if (value > 9999)
            return std::nullopt;
        ++text;
    }
    return text == start ? std::nullopt : std::optional<int>(value);
}
} // namespace

std::optional<ArdourVersion> parseArdourRevision(const char* text) noexcept
{
    if (text == nullptr)
        return std::nullopt;
    const auto major = readNumber(text);
    if (! major || *text != '.')
        return std::nullopt;
    ++text;
    const auto minor = readNumber(text);
    if (! minor)
        return std::nullopt;
    return ArdourVersion { *major, *minor };
}

std::optional<ArdourVersion> ardourVersionInProcess() noexcept
{
#if defined(__unix__) || defined(__APPLE__)
    // libardour's `const char* ARDOUR::revision`, exported with default visibility by every
    // Ardour program, is found in the process's global scope.
    if (const auto* revision = static_cast<const char* const*>(dlsym(RTLD_DEFAULT, "_ZN6ARDOUR8revisionE")))
        return parseArdourRevision(*revision);
#endif
    return std::nullopt;
}

bool handsBusWidthsReadAtLoad(std::optional<ArdourVersion> ardour) noexcept
{
    return ardour && (ardour->major < 7 || (ardour->major == 7 && ardour->minor < 4));
}
