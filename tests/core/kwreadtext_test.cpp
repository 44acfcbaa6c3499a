/*
 * Checks how text data is read, from opening a file through lines and words to numbers and
 * keywords. Some number readers give a value for whatever text they get; others report success and
 * leave the target alone when they refuse. Lines come from a file or from memory, either whole or
 * as data lines, which are cut at 255 characters and lose their carriage returns. While a file is
 * being read, its name and line number form the current read place, which errors and warnings pick
 * up on their way to the log.
 */
#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>

#include <string>
#include <vector>

#include "core/kwconstants.h"
#include "core/kwreadtext.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

TEST(KwReadTextTest, NumbersHoldWholeNumbersToIntAndReadNonFiniteRealsAsZero)
{
    // Whole numbers are read from the leading digits, so "-7.5" gives -7 and "1e999" gives 1, and
    // values out of range are held at INT_MAX or INT_MIN. A real that is spelled as nan or inf, or
    // overflows, becomes 0, so callers need no check of their own.
    struct Case
    {
        const char *text;
        int integer;
        double real;
    } cases[] = {
        {"12", 12, 12.0},
        {"-7.5", -7, -7.5},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        {"99999999999", INT_MAX, 99999999999.0},
        {"-99999999999", INT_MIN, -99999999999.0},
        {"nan", 0, 0.0},
        {"NAN", 0, 0.0},
        {"-nan", 0, 0.0},
        {"inf", 0, 0.0},
        {"-INFINITY", 0, 0.0},
        {"1e999", 1, 0.0},
        {"-1e999", -1, 0.0},
        {"1e-999", 1, 0.0},  // an underflow is finite: 0
        {"2.5e3", 2, 2500.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.integer, KwReadInteger(c.text));
        double r = KwReadReal(c.text);
        EXPECT_TRUE(isfinite(r));
        EXPECT_DOUBLE_EQ(c.real, r);
    }
}

TEST(KwReadTextTest, UnsignedNumbersWrapModulo32BitsAndStopAtTheEnds)
{
    EXPECT_EQ(4294967295u, KwReadUnsigned("4294967295"));
    // Two rules meet here: -1 wraps to 4294967295, while numbers too large for the range are held
    // at its ends. The upper end is 4294967295, and the lower end is INT_MIN, which is 2147483648
    // when unsigned.
    EXPECT_EQ(4294967295u, KwReadUnsigned("-1"));
    EXPECT_EQ(4294967295u, KwReadUnsigned("99999999999"));
    EXPECT_EQ((unsigned)INT_MIN, KwReadUnsigned("-99999999999"));
}

TEST(KwReadTextTest, FileAnglesAre32768UnitsToPi)
{
    // The angle is units * pi / 32768, so 16384 is pi / 2. It is not reduced to one turn: 65536
    // gives 2 pi, not 0. Non-finite input reads as 0.
    struct Case
    {
        const char *text;
        double radians;
    } cases[] = {
        {"0", 0.0}, {"16384", KW_PI / 2.0}, {"-32768", -KW_PI}, {"65536", 2.0 * KW_PI}, {"nan", 0.0}, {"1e999", 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(c.radians, KwReadFileAngle(c.text));
    }
}

TEST(KwReadTextTest, LineWordsSplitAtBlanksKeepQuotedTextAndReadMissingWordsAsZero)
{
    // This makes four words: the quotes keep "a b" together and are dropped, and the blanks and
    // line end after nan add no word. Upper case is the default and reaches into quoted text too.
    KwLineWords upper("  pos 1.5 \"a b\"\tnan  \r\n");
    ASSERT_FALSE(upper.Failed());
    ASSERT_EQ(4, upper.Count());
    EXPECT_STREQ("POS", upper.Word(0));
    EXPECT_STREQ("A B", upper.Word(2));
    EXPECT_TRUE(upper.Is(0, "POS"));
    // A missing word matches nothing, not even "", although Word returns "" for it. Real and
    // Integer read such a word as 0, also for a negative index.
    EXPECT_FALSE(upper.Is(9, ""));
    EXPECT_DOUBLE_EQ(1.5, upper.Real(1));
    EXPECT_DOUBLE_EQ(0.0, upper.Real(3));
    EXPECT_STREQ("", upper.Word(4));
    EXPECT_EQ(0, upper.Integer(-1));

    KwLineWords kept("pos Name", KwLineWords::KEEP_CASE);
    EXPECT_STREQ("pos", kept.Word(0));
    EXPECT_STREQ("Name", kept.Word(1));

    std::string many;
    for (int i = 0; i < 20; ++i) {
        many += std::to_string(i) + " ";
    }
    KwLineWords cut(many.c_str());
    // Words beyond KWLINEWORDS_MAX are dropped without disturbing those before them, so word 15
    // still reads 15.
    EXPECT_EQ(KWLINEWORDS_MAX, cut.Count());
    EXPECT_EQ(15, cut.Integer(15));
}

TEST(KwReadTextTest, DataWordsTakeTheFirst255CharactersAsTheyAreAndTheWordsAsked)
{
    // The cut at 255 characters can fall inside a word: 250 x's and a blank take 251 places, which
    // leaves "1234" of "12345". Letters keep their case, and a word limit of 0 or less gives no
    // words.
    struct Case
    {
        std::string line;
        int maxWords;
        std::vector<std::string> words;
    } cases[] = {
        {"KEY a \"b c\"\td", 16, {"KEY", "a", "b c", "d"}},
        {"  lower Case  \r", 16, {"lower", "Case"}},
        {"ONE TWO THREE", 2, {"ONE", "TWO"}},
        {"ONE TWO", 0, {}},
        {"ONE TWO", -3, {}},
        {"NAME \"open  ", 16, {"NAME", "open  "}},  // an open quote keeps its blanks
        {std::string(250, 'x') + " 12345", 16, {std::string(250, 'x'), "1234"}},
        {"", 16, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        KwLineWords w(c.line.c_str(), KwDataWords(c.maxWords));
        EXPECT_FALSE(w.Failed());
        ASSERT_EQ((int)c.words.size(), w.Count());
        for (int i = 0; i < w.Count(); ++i) {
            EXPECT_EQ(c.words[(size_t)i], w.Word(i));
            EXPECT_STREQ(w.Word(i), w.Words()[i]);
        }
        // The array ends with a null pointer, as argv does, so code that walks it needs no count.
        EXPECT_EQ(nullptr, w.Words()[w.Count()]);
    }
    // The most words 255 characters hold, however many are asked.
    std::string ones;
    // Even positions get a digit and odd ones a blank, so 255 characters hold 128 words of one
    // letter, the most that blanks can separate.
    while (ones.size() < 255) {
        ones += ones.size() % 2 == 0 ? "1" : " ";
    }
    KwLineWords full(ones.c_str(), KwDataWords(1000));
    EXPECT_EQ(KWLINEWORDS_CAPACITY, full.Count());
    // Split starts over: the words of the earlier line are gone, and the count is that of the new
    // text alone.
    full.Split("A B");
    EXPECT_EQ(2, full.Count());
    EXPECT_STREQ("B", full.Word(1));
}

TEST(KwReadTextTest, DataLinesLoseCarriageReturnsAndEverythingAfter255Characters)
{
    aerotest::ScratchFolder folder("kwreadtext");
    std::string longLine(300, 'y');
    // The four lines cover a CR LF ending, a line longer than 255 characters, two carriage returns
    // before the line feed, and a last line with no line feed.
    folder.Write("d.txt", "one\r\n" + longLine + "\ntwo\r\r\nlast");
    std::string path = folder.File("d.txt");
    FILE *fp = fopen(path.c_str(), "r");
    ASSERT_NE(nullptr, fp);
    KwString line;
    std::vector<std::string> got;
    while (KwReadDataLine(line, fp) != nullptr) {
        // The text is copied because the next call fills the same KwString again.
        got.push_back(line.GetArray());
    }
    fclose(fp);
    const std::vector<std::string> expected = {"one", longLine.substr(0, 255), "two", "last"};
    EXPECT_EQ(expected, got);

    std::vector<std::string> whole, data;
    KwTextFile a(path.c_str());
    EXPECT_EQ(KWOK, a.ReadLines([&whole](const char *l) {
        whole.push_back(l);
        return true;
    }));
    // With DATA_LINES, KwTextFile must give the same lines as KwReadDataLine above; without it,
    // the long line arrives with all its 300 characters.
    KwTextFile b(path.c_str(), KwTextFile::DATA_LINES);
    EXPECT_EQ(KWOK, b.ReadLines([&data](const char *l) {
        data.push_back(l);
        return true;
    }));
    EXPECT_EQ(expected, data);
    ASSERT_EQ(4u, whole.size());
#ifdef _WIN32
    EXPECT_EQ("one", whole[0]);  // the text mode of the C library drops CR before LF
#else
    EXPECT_EQ("one\r", whole[0]);  // a whole line is handed over as the C library reads it
#endif
    EXPECT_EQ(longLine, whole[1]);
}

TEST(KwReadTextTest, TextLinesInMemoryRunToEachLineFeed)
{
    // A line feed ends a line and does not start another: "\n" is one empty line, and "b\n" is
    // followed by nothing. Carriage returns stay in the text.
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\nb\n", {"a\r", "", "b"}},
        {std::string("z\0y\n", 4), {std::string("z\0y", 3)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        KwTextLines lines(c.text.data(), c.text.size());
        std::vector<std::string> got;
        while (lines.Next()) {
            // The length is needed because a line may hold a zero byte: "z\0y" has 3 characters,
            // and building the string from the pointer alone would stop after "z".
            got.push_back(std::string(lines.Text(), lines.Length()));
            EXPECT_EQ((int)got.size(), lines.Number());
        }
        EXPECT_EQ(c.lines, got);
        // Calling Next again after the end is allowed and keeps returning false.
        EXPECT_FALSE(lines.Next());
    }
}

TEST(KwReadTextTest, AWholeNumberIsTheWholeWordWithinItsRange)
{
    // A sign or a leading blank is accepted, but whatever follows the digits refuses the word,
    // even a blank. "4294967296" is 2 to the 32nd: cut to 32 bits it would become 0 and pass the
    // range check, so it has to be refused before that.
    struct Case
    {
        const char *text;
        int ok;
        int value;
    } cases[] = {
        {"42", 1, 42},        {"-1000000", 1, -1000000}, {"+7", 1, 7},       {"1000001", 0, 5},
        {"4x", 0, 5},         {"", 0, 5},                {"x", 0, 5},        {"99999999999999999999", 0, 5},
        {"4294967296", 0, 5}, {" 3", 1, 3},              {"3 ", 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted case yields 5, so finding 5 afterwards proves that a refusal leaves the
        // target untouched.
        int v = 5;
        EXPECT_EQ(c.ok, KwReadWholeNumber(v, c.text, -1000000, 1000000));
        EXPECT_EQ(c.value, v);
    }
}

// The lenient form takes a number's leading digits and refuses only what is
// not finite; the strict one takes the whole word within 1e9.
TEST(KwReadTextTest, FiniteAndFixedRealsRefuseWhatIsNotFinite)
{
    // The limit of 1e9 is inclusive, and 1.5e9 passes only the lenient form. That form also
    // accepts "abc" and "" as 0. As 7.0 is the starting value and no case reads as 7, it marks a
    // target left alone.
    struct Case
    {
        const char *text;
        int finiteOk;
        double finite;
        int fixedOk;
        double fixed;
    } cases[] = {
        {"12.5", 1, 12.5, 1, 12.5},
        {"12.5s", 1, 12.5, 0, 7.0},
        {"abc", 1, 0.0, 0, 7.0},
        {"", 1, 0.0, 0, 7.0},
        {"+3", 1, 3.0, 1, 3.0},
        {" -2e2", 1, -200.0, 1, -200.0},
        {"1e9", 1, 1.0e9, 1, 1.0e9},
        {"1.5e9", 1, 1.5e9, 0, 7.0},
        {"1e999", 0, 7.0, 0, 7.0},
        {"-inf", 0, 7.0, 0, 7.0},
        {"nan", 0, 7.0, 0, 7.0},
        {"4 ", 1, 4.0, 0, 7.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        double finite = 7.0, fixed = 7.0;
        EXPECT_EQ(c.finiteOk, KwReadFiniteReal(finite, c.text));
        EXPECT_EQ(c.finite, finite);
        EXPECT_EQ(c.fixedOk, KwReadFixedReal(fixed, c.text));
        EXPECT_EQ(c.fixed, fixed);
    }
}

TEST(KwReadTextTest, RuleLookUpGivesTheRulesPosition)
{
    struct Rule
    {
        const char *keyword;
        int payload;
    };
    // The rules are out of alphabetical order, so a position taken from a sorted copy would show:
    // ALPHA would give 0 instead of 1. "MI" and "alpha" check that neither a beginning nor another
    // case matches.
    static const Rule rules[] = {{"ZED", 1}, {"ALPHA", 2}, {"MID", 3}};
    KwKeyWordList list;
    EXPECT_EQ(0, KwLookUpRule(list, rules, "ZED"));
    EXPECT_EQ(1, KwLookUpRule(list, rules, "ALPHA"));
    EXPECT_EQ(2, KwLookUpRule(list, rules, "MID"));
    EXPECT_EQ(-1, KwLookUpRule(list, rules, "MI"));
    EXPECT_EQ(-1, KwLookUpRule(list, rules, "alpha"));
}

TEST(KwReadTextTest, KeywordLookUpIsExactAndGivesTheTablePosition)
{
    // GND is also the beginning of GNDX, so comparing only the first letters would confuse the
    // two. The null pointer marks the end of the table, which is passed without a count.
    static const char *const table[] = {"FIELD", "GND", "PCK", "GNDX", nullptr};
    KwKeyWordList list;
    struct Case
    {
        const char *word;
        int id;
    } cases[] = {{"FIELD", 0}, {"GND", 1}, {"PCK", 2}, {"GNDX", 3}, {"GN", -1}, {"gnd", -1}, {"", -1}, {"PCKS", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(c.id, KwLookUpKeyword(list, table, c.word));
    }
}

TEST(KwReadTextTest, AFolderIsRefusedWithAMessageAndAMissingFileSilently)
{
    aerotest::ScratchFolder folder("kwreadtext");
    std::string dir = folder.Path().string();
    aerotest::CaptureLog log;
    // On Linux fopen opens a folder for reading and only the later reads fail, so the refusal has
    // to come from a check made at opening.
    EXPECT_EQ(nullptr, KwOpenForReading(dir.c_str(), "r"));
    const aerotest::CaptureLog::Entry *e = log.FindError("folder");
    ASSERT_NE(nullptr, e) << log.AllText();
    EXPECT_EQ(dir, e->source);
    EXPECT_TRUE(KwIsFolder(dir.c_str()));

    KwTextFile text(dir.c_str());
    EXPECT_FALSE(text.IsOpen());
    // A file that did not open gives KWERR, which lets a caller tell it from an empty one.
    EXPECT_EQ(KWERR, text.ReadLines([](const char *) { return true; }));

    // A missing file is reported by the null result alone, so the number of log entries must not
    // change.
    size_t before = log.Entries().size();
    EXPECT_EQ(nullptr, KwOpenForReading(folder.File("missing.txt").c_str(), "r"));
    EXPECT_EQ(before, log.Entries().size());
}

TEST(KwReadTextTest, AnErrorWhileReadingNamesTheFileAndLineAndPlacesNest)
{
    aerotest::ScratchFolder folder("kwreadtext");
    folder.Write("a.txt", "one\ntwo\nthree\n");
    std::string path = folder.File("a.txt");
    aerotest::CaptureLog log;
    {
        KwTextFile file(path.c_str());
        ASSERT_TRUE(file.IsOpen());
        int lines = 0;
        EXPECT_EQ(KWOK, file.ReadLines([&lines](const char *line) {
            ++lines;
            if (std::string(line) == "two") {
                // This place hides the file's own only while the object lives. It ends with the if
                // block, so the errors raised on line three name a.txt again.
                KwReadPlace inner("inner.srf", 7);
                KwReadError("inner %d", 1);
            }
            if (std::string(line) == "three") {
                KwReadError("bad %s", line);
                KwLog(KWLOG_WARNING, "odd\n");
                KwLog(KWLOG_INFO, "progress\n");
            }
            return true;
        }));
        EXPECT_EQ(3, lines);
    }
    // The braces above have closed the file by now, so this error must arrive without a source.
    KwReadError("after");
    const auto &entries = log.Entries();
    ASSERT_EQ(5u, entries.size()) << log.AllText();
    EXPECT_EQ("inner.srf", entries[0].source);
    EXPECT_EQ(7, entries[0].line);
    // KwReadError adds the line feed that its format lacks, as the whole-line log functions do.
    EXPECT_EQ("inner 1\n", entries[0].text);
    EXPECT_EQ(path, entries[1].source);  // the outer place is back
    EXPECT_EQ(3, entries[1].line);
    EXPECT_EQ("bad three\n", entries[1].text);
    EXPECT_EQ(KWLOG_ERROR, entries[1].level);
    EXPECT_EQ(path, entries[2].source);  // a warning of an older path gets the place
    EXPECT_EQ(3, entries[2].line);
    EXPECT_EQ("", entries[3].source);  // progress does not
    EXPECT_EQ("", entries[4].source);  // no place once the file is closed
    EXPECT_EQ(nullptr, KwCurrentReadPlace());
}

}  // namespace
