// Which Ardour, if any, runs in the process, from the revision text its engine library exports.

#include "ArdourInProcess.h"
#include "ArdourInTheProcess.h"

#include <gtest/gtest.h>

// parseArdourRevision reads major.minor at the start and accepts text after the minor ("~ds0",
// "-15-g0f1e2d3", "-rc5"); it rejects a missing minor, a leading "v" or ".", a six-digit major,
// empty text and null. handsBusWidthsReadAtLoad is true for the parsed versions up to 7.3 here,
// false from 7.4 on and false when nothing parsed.
TEST(ArdourInProcess, ARevisionTextGivesTheVersionAtItsStartAndWhetherTheHostHandsTheWidthsItRead)
{
    struct RevisionCase
    {
        const char* text;
        bool parsed;
        int major, minor;
        bool handsWidthsReadAtLoad;
    };
    const RevisionCase revisionCases[] = {
        { "7.3.0~ds0", true, 7, 3, true }, // Debian 12's package
        { "7.3", true, 7, 3, true },
        { "7.2-15-g0f1e2d3", true, 7, 2, true }, // built from a repository
        { "6.9", true, 6, 9, true },
        { "7.4", true, 7, 4, false },
        { "7.4-1-gabcdef0", true, 7, 4, false },
        { "7.10", true, 7, 10, false },
        { "8.12", true, 8, 12, false },
        { "9.0-rc5", true, 9, 0, false },
        { "10.0", true, 10, 0, false },
        { "", false, 0, 0, false },
        { "7", false, 0, 0, false },
        { "7.", false, 0, 0, false },
        { "v7.3", false, 0, 0, false },
        { ".3", false, 0, 0, false },
        { "123456.1", false, 0, 0, false },
        { nullptr, false, 0, 0, false },
    };
    for (const auto& c : revisionCases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        const auto version = parseArdourRevision(c.text);
        ASSERT_EQ(version.has_value(), c.parsed);
        if (version)
        {
            EXPECT_EQ(version->major, c.major);
            EXPECT_EQ(version->minor, c.minor);
        }
        EXPECT_EQ(handsBusWidthsReadAtLoad(version), c.handsWidthsReadAtLoad);
    }
}

// ArdourInTheProcess exposes a revision text for its lifetime; a nested one shadows the first, and
// once it is gone the outer text is read again, so the result is not kept between calls.
TEST(ArdourInProcess, TheVersionIsReadFromTheRevisionTextTheProcessExports)
{
    EXPECT_FALSE(ardourVersionInProcess().has_value()) << "no Ardour in the test process";
    {
        zarqtest::ArdourInTheProcess ardour("7.3.0~ds0");
        const auto version = ardourVersionInProcess();
        ASSERT_TRUE(version.has_value());
        EXPECT_EQ(version->major, 7);
        EXPECT_EQ(version->minor, 3);
        {
            zarqtest::ArdourInTheProcess newer("8.12");
            ASSERT_TRUE(ardourVersionInProcess().has_value());
            EXPECT_EQ(ardourVersionInProcess()->major, 8);
        }
        EXPECT_EQ(ardourVersionInProcess()->major, 7) << "read again at each call";
    }
    EXPECT_FALSE(ardourVersionInProcess().has_value());
}
