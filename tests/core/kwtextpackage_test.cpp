/*
 * Fills a KwTextPackage with lines and walks it with ForEachLine, whose callback returns whether
 * to go on. The first test covers the name, the order and CleanUp. The second raises an error from
 * inside the callback and checks which source and line the log names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kwtextpackage.h"
#include "tests/support/testlogsink.h"

namespace {

std::vector<std::string> Lines(const KwTextPackage &package, int stopAfter = -1)
{
    std::vector<std::string> seen;
    package.ForEachLine([&seen, stopAfter](const char *line) {
        seen.push_back(line);
        // The line is stored before the test, so stopAfter 2 yields two lines. The default -1
        // equals no size, and the walk runs to the end.
        return (int)seen.size() != stopAfter;
    });
    return seen;
}

TEST(KwTextPackageTest, KeepsItsNameAndLinesInOrderAndEmptiesOnCleanUp)
{
    KwTextPackage package;
    ASSERT_EQ(KWOK, package.SetName("BODY.SRF"));
    for (const char *line : {"SURF", "", "  V 0 0 0  ", "E"}) {
        ASSERT_EQ(KWOK, package.AppendLine(line));
    }
    EXPECT_STREQ("BODY.SRF", package.GetName());
    EXPECT_EQ(4, package.CountLines());
    EXPECT_EQ((std::vector<std::string>{"SURF", "", "  V 0 0 0  ", "E"}), Lines(package));
    EXPECT_EQ((std::vector<std::string>{"SURF", ""}), Lines(package, 2));

    package.CleanUp();
    EXPECT_STREQ("", package.GetName());
    EXPECT_EQ(0, package.CountLines());
    EXPECT_TRUE(Lines(package).empty());
}

TEST(KwTextPackageTest, ALineIsTheReadPlaceOfItsOwnMessagesWhenTheOriginIsKnown)
{
    // With an origin, the second line is reported as 10 + 1 = 11. Without one, the message falls
    // back to the enclosing read place.
    struct Case
    {
        const char *origin;  // null: none set
        int firstLine;
        const char *source;  // of a message about the package's second line
        int line;
    } cases[] = {
        {"field.fld", 10, "field.fld", 11},
        {nullptr, 0, "outer.fld", 4},  // the loading line of the outer file
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        KwTextPackage package;
        package.AppendLine("one");
        package.AppendLine("two");
        if (c.origin != nullptr) {
            package.SetOrigin(c.origin, c.firstLine);
        }
        aerotest::CaptureLog log;
        KwReadPlace outer("outer.fld", 4);
        package.ForEachLine([](const char *line) {
            if (std::string(line) == "two") {
                KwReadError("bad %s", line);
            }
            return true;
        });
        ASSERT_EQ(1u, log.Entries().size());
        EXPECT_EQ(c.source, log.Entries()[0].source);
        EXPECT_EQ(c.line, log.Entries()[0].line);
        // The walk must leave the outer place current again, or later messages would name a line
        // of the package.
        EXPECT_EQ(&outer, KwCurrentReadPlace());
    }
}

}  // namespace
