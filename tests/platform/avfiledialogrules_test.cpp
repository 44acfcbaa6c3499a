// The file dialogs' filter and starting place, and the number box's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/avfiledialogrules.h"

namespace {

// The filter's parts up to the empty one that ends it.
std::vector<std::string> Parts(const char *filter, size_t size)
{
    std::vector<std::string> parts;
    // A filter is a run of zero-terminated parts closed by an empty one, as in "a", "b", "". Each
    // step passes a part and its terminator. Reaching size means the closing part is absent, which
    // the check below reports.
    size_t at = 0;
    while (at < size && filter[at] != 0) {
        parts.emplace_back(filter + at);
        at += parts.back().size() + 1;
    }
    EXPECT_LT(at, size) << "no closing empty part";
    return parts;
}

TEST(AvMakeFileFilter, PairsEveryPatternAfterTheListOfAll)
{
    struct Case
    {
        std::vector<const char *> patterns;
        std::vector<std::string> parts;
        const char *extension;
    };
    // Parts come in pairs of shown text and pattern. The first pair joins all patterns with
    // semicolons and one pair for each pattern follows, so a single pattern appears four times.
    // "*.asn", "a" and ".b" are all accepted and brought to the form with a star and a dot. With
    // no pattern the filter matches every file.
    const Case cases[] = {
        {{"*.asn"}, {"*.asn", "*.asn", "*.asn", "*.asn"}, "*.asn"},
        {{"a", ".b"}, {"*.a;*.b", "*.a;*.b", "*.a", "*.a", "*.b", "*.b"}, "*.a"},
        {{}, {"(*.*)", "*.*"}, "*.*"},
    };
    for (const Case &c : cases) {
        std::vector<const char *> list = c.patterns;
        // The list is passed without a count, so the null pointer is what ends it.
        list.push_back(nullptr);
        char filter[AVFILEDIALOG_FILTER_SIZE], extension[AVFILEDIALOG_EXTENSION_SIZE];
        EXPECT_EQ(1, AvMakeFileFilter(filter, sizeof(filter), extension, sizeof(extension), list.data()));
        EXPECT_EQ(c.parts, Parts(filter, sizeof(filter)));
        EXPECT_STREQ(c.extension, extension);
    }
}

TEST(AvMakeFileFilter, AFilterTooLongKeepsWholePairsAndItsEnd)
{
    const char *const patterns[] = {"abcdefgh", "ijklmnop", nullptr};
    // "*.abcdefgh" takes 11 bytes with its terminator, so a pair takes 22. Two such pairs and the
    // closing byte need 45, more than the 40 given, so one whole pair stays and the result is 0.
    char filter[40], extension[8];
    EXPECT_EQ(0, AvMakeFileFilter(filter, sizeof(filter), extension, sizeof(extension), patterns));
    EXPECT_EQ((std::vector<std::string>{"*.abcdefgh", "*.abcdefgh"}), Parts(filter, sizeof(filter)));
}

TEST(AvSplitDialogDefault, TheDefaultGivesFileAndFolder)
{
    struct Case
    {
        const char *defaultPath, *folder, *file;
    };
    // Either kind of slash ends the folder part, and a dot is put after it, so "C:\" becomes
    // "C:\.". A default without a slash is a file name only and takes the folder passed last, as
    // null and empty defaults do.
    const Case cases[] = {
        {nullptr, "Z:\\data", ""},
        {"", "Z:\\data", ""},
        {"C:\\", "C:\\.", ""},
        {"config\\keys.asn", "config\\.", "keys.asn"},
        {"keys.asn", "Z:\\data", "keys.asn"},
        {"a/b/", "a/b/.", ""},
    };
    for (const Case &c : cases) {
        char folder[AVFILEDIALOG_PATH_SIZE], file[AVFILEDIALOG_PATH_SIZE];
        EXPECT_EQ(1, AvSplitDialogDefault(folder, sizeof(folder), file, sizeof(file), c.defaultPath, "Z:\\data"));
        EXPECT_STREQ(c.folder, folder) << (c.defaultPath ? c.defaultPath : "(null)");
        EXPECT_STREQ(c.file, file) << (c.defaultPath ? c.defaultPath : "(null)");
    }
    // The name needs 18 bytes with its terminator. Both outputs come back empty, not with a name
    // cut short that could mean another file.
    char folder[8], file[8];
    EXPECT_EQ(0, AvSplitDialogDefault(folder, sizeof(folder), file, sizeof(file), "averylongname.asn", "Z:\\"));
    EXPECT_STREQ("", folder);
    EXPECT_STREQ("", file);
}

TEST(AvNumberBox, ShowsTwoDecimalsAndTakesOnlyNumbers)
{
    char text[32];
    AvFormatNumberBoxText(text, sizeof(text), 2.71828);
    EXPECT_STREQ("2.72", text);

    struct Case
    {
        const char *text;
        int taken;
        double value;
    };
    // Blanks and tabs around a number are accepted, but other text after it, infinities, NaN and
    // anything beyond 1e9 are refused. A refused text leaves the value as it was, which the 7.0
    // set before each read shows.
    const Case cases[] = {
        {"2.5", 1, 2.5}, {" -12 ", 1, -12.0}, {"1e3", 1, 1000.0}, {"abc", 0, 7.0},
        {"", 0, 7.0},    {"3.1x", 0, 7.0},    {"inf", 0, 7.0},    {"nan", 0, 7.0},
        {"1e999", 0, 7.0}, {"\t4\t", 1, 4.0}, {"1e9 ", 1, 1e9}, {"2e9", 0, 7.0},  // within 1e9
    };
    for (const Case &c : cases) {
        double v = 7.0;
        EXPECT_EQ(c.taken, AvReadNumberBoxText(v, c.text)) << c.text;
        EXPECT_EQ(c.value, v) << c.text;
    }
}

}  // namespace
