// Small hostile files that used to cost seconds, minutes or gigabytes: each
// input is built here, and each must be refused at once with one message
// (naming the file and line where there is one) or read in full when it
// stays within the bounds.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kwlog.h"
#include "geometry/image/kwpng.h"
#include "geometry/models/kwdnm.h"
#include "geometry/scenery/kwscenery.h"
#include "tests/geometry/image/testpngwriter.h"
#include "tests/geometry/scenery/hostilefields.h"
#include "tests/support/testfolder.h"
#include "tests/support/testoutput.h"

namespace {

using imagetest::Bytes;
using namespace hostilefields;

// Keeps the errors sent to the log while alive; the previous sink returns.
class RecordedErrors : public KwLogSink
{
public:
    struct Entry {
        std::string source;
        int line;
        std::string text;
    };
    std::vector<Entry> errors;

    RecordedErrors() : saved(KwSetLogSink(this))
    {
    }
    ~RecordedErrors() override
    {
        KwSetLogSink(saved);
    }
    void Write(const KwLogMessage &m) override
    {
        if (m.level >= KWLOG_ERROR) {
            errors.push_back({m.source != nullptr ? m.source : "", m.line, m.text});
        }
    }

private:
    KwLogSink *saved;
};

// ---- fields ----------------------------------------------------------------

TEST(HostileInput, FieldReadsStayWithinTheirBounds)
{
    const int packageLines = CountLines(NestedPackages(15)) + 1;  // "PCK" and its lines
    const char *loadedBound = "The field reads more than 131072 lines of meshes, terrains and drawings; refused.\n";
    struct Case {
        const char *what;
        std::vector<File> files;  // the first is read
        KWRESULT result;
        const char *message;      // null: no error
        std::vector<int> lines;   // where the message may point
        std::function<void(const KwScenery &)> check;
    };
    const Case cases[] = {
        {"a chain of files each naming the next twice", FanOutChain(), KWERR,
         "The field reads more than 8192 sub-field blocks and loads; refused.\n", {1, 2, 4, 5}, nullptr},
        {"packages nested sixteen deep, each read twice", {{"TOP.FLD", NestedPackages(16)}}, KWERR,
         "The field reads more than 8192 sub-field blocks and loads; refused.\n", {packageLines + 2}, nullptr},
        {"a package of 1,024 lines read by 2,100 sub-fields",
         {{"TOP.FLD", PackageReadNTimes(Repeat("GND 1 2 3\n", 1024), 2100)}}, KWERR,
         "The field reads more than 2097152 line units; refused.\n", {}, nullptr},
        {"a package of 128 regions read by 2,100 sub-fields",
         {{"TOP.FLD", PackageReadNTimes(Repeat("RGN\nEND\n", 128), 2100)}}, KWERR,
         "The field reads more than 65536 items; refused.\n", {}, nullptr},
        {"a terrain package of 80 x 80 cells named by 1,180 terrain blocks",
         {{"TOP.FLD", TerrainPackageNamedNTimes(80, 1180)}}, KWERR, loadedBound, {}, nullptr},
        {"a terrain package of 11 x 11 cells named by 2,300 terrain blocks",
         {{"TOP.FLD", TerrainPackageNamedNTimes(11, 2300)}}, KWERR, loadedBound, {}, nullptr},
        {"a terrain file of 80 x 80 cells named by 1,180 terrain blocks",
         {{"TOP.FLD", TerrainBlocks(1180)}, {"T.TER", Terrain(80)}}, KWERR, loadedBound, {}, nullptr},
        {"a terrain package named by a hundred terrain blocks", {{"TOP.FLD", TerrainPackageNamedNTimes(11, 100)}},
         KWOK, nullptr, {},
         [](const KwScenery &s) {
             int n = 0;
             for (const KwSceneryElevationGrid *g = s.FindNextElevationGrid(nullptr); g != nullptr;
                  g = s.FindNextElevationGrid(g)) {
                 ++n;
                 EXPECT_EQ(12, g->GetMesh().CountNodesX());
             }
             EXPECT_EQ(100, n);
         }},
        {"a package read by a hundred sub-fields", {{"TOP.FLD", PackageReadNTimes("RGN\nID 7\nEND\n", 100)}}, KWOK,
         nullptr, {},
         [](const KwScenery &s) {
             int n = 0;
             for (const KwScenery *c = s.FindNextChildScenery(nullptr); c != nullptr; c = s.FindNextChildScenery(c)) {
                 ++n;
                 ASSERT_NE(nullptr, c->FindNextRectRegion(nullptr));
                 EXPECT_EQ(7, c->FindNextRectRegion(nullptr)->GetId());
             }
             EXPECT_EQ(100, n);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        aerotest::ScratchFolder folder("hostilefield");
        for (const File &f : c.files) {
            folder.Write(f.name.c_str(), f.text);
        }
        std::string top = folder.File(c.files[0].name.c_str());
        RecordedErrors log;
        KwScenery s;
        {
            aerotest::CaptureStdout quiet;
            EXPECT_EQ(c.result, s.ReadFieldFile(top.c_str()));
        }
        if (c.message == nullptr) {
            EXPECT_EQ(0u, log.errors.size());
        } else {
            std::string all;
            for (const auto &e : log.errors) {
                all += e.source + "(" + std::to_string(e.line) + "): " + e.text;
            }
            ASSERT_EQ(1u, log.errors.size()) << all;
            EXPECT_EQ(c.message, log.errors[0].text);
            // The place is one of the field files, at a line of a sub-field block.
            EXPECT_EQ(folder.File(""), log.errors[0].source.substr(0, folder.File("").size()));
            EXPECT_EQ(".FLD", log.errors[0].source.substr(log.errors[0].source.size() - 4));
            if (!c.lines.empty()) {
                EXPECT_NE(c.lines.end(), std::find(c.lines.begin(), c.lines.end(), log.errors[0].line))
                    << log.errors[0].line;
            } else {
                EXPECT_GT(log.errors[0].line, 1);
            }
        }
        if (c.check) {
            c.check(s);
        }
    }
}

// A tree that its own file could not bring back is not written; one at the
// bounds is, and reads back.
TEST(HostileInput, FieldsPastTheReadBoundsAreNotWritten)
{
    struct Case {
        const char *what;
        int levels;  // sub-sceneries, each in the one before
        int flat;    // sub-sceneries of the top
        KWRESULT result;
        const char *message;
    } cases[] = {
        {"sixteen levels", 16, 0, KWOK, nullptr},
        {"seventeen levels", 17, 0, KWERR,
         "The field (depth 17, 18 items, 34 sub-field blocks and loads) is past what one read takes; not written.\n"},
        {"4,097 sub-sceneries", 0, 4097, KWERR,
         "The field (depth 1, 4098 items, 8194 sub-field blocks and loads) is past what one read takes; not "
         "written.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KwScenery top;
        KwScenery *s = &top;
        for (int i = 0; i < c.levels; ++i) {
            s = s->CreateChildScenery();
        }
        s->CreateRectRegion()->SetId(5);
        for (int i = 0; i < c.flat; ++i) {
            top.CreateChildScenery();
        }
        aerotest::ScratchFolder folder("hostilewrite");
        std::string out = folder.File("OUT.FLD");
        RecordedErrors log;
        KWRESULT saved, read = KWERR;
        KwScenery back;
        {
            aerotest::CaptureStdout quiet;
            saved = top.SaveFieldFile(out.c_str());
            if (saved == KWOK) {
                read = back.ReadFieldFile(out.c_str());
            }
        }
        EXPECT_EQ(c.result, saved);
        if (c.message != nullptr) {
            std::string all;
            for (const auto &e : log.errors) {
                all += e.source + "(" + std::to_string(e.line) + "): " + e.text;
            }
            ASSERT_EQ(1u, log.errors.size()) << all;
            EXPECT_EQ(c.message, log.errors[0].text);
            EXPECT_EQ(out, log.errors[0].source);
            EXPECT_FALSE(folder.Exists("OUT.FLD"));
            continue;
        }
        ASSERT_EQ(KWOK, read);
        const KwScenery *b = &back;
        for (int i = 0; i < c.levels; ++i) {
            b = b->FindNextChildScenery(nullptr);
            ASSERT_NE(nullptr, b);
        }
        ASSERT_NE(nullptr, b->FindNextRectRegion(nullptr));
        EXPECT_EQ(5, b->FindNextRectRegion(nullptr)->GetId());
        EXPECT_EQ(0u, log.errors.size());
    }
}

// ---- dynamic models -----------------------------------------------------------

// n parts named A, each naming A as its child when eachNames is set; else
// one more part R, first, names them.
std::string PartsOfOneName(int n, bool eachNames)
{
    std::string text = eachNames ? "DYNAMODEL\nDNMVER 1\n" : "DYNAMODEL\nDNMVER 1\nSRF R\nCLD A\nEND\n";
    return text + Repeat(eachNames ? "SRF A\nCLD A\nEND\n" : "SRF A\nEND\n", n) + "END\n";
}

TEST(HostileInput, ModelPartTreesStayWithinTheirBounds)
{
    struct Case {
        const char *what;
        std::string text;
        KWRESULT result;
        const char *message;  // null: no error
        int roots;            // after the read
    };
    const Case cases[] = {
        {"2,000 parts of one name, each naming it", PartsOfOneName(2000, true), KWERR,
         "The child names link parts more than 1048576 times; refused.\n", 2000},
        {"2,000 parts of one name under one part", PartsOfOneName(2000, false), KWOK, nullptr, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        aerotest::ScratchFolder folder("hostilemodel");
        folder.Write("MODEL.DNM", c.text);
        std::string path = folder.File("MODEL.DNM");
        RecordedErrors log;
        KwDynamicModel model;
        {
            aerotest::CaptureStdout quiet;
            EXPECT_EQ(c.result, model.ReadDnmFile(path.c_str()));
        }
        EXPECT_EQ(c.roots, model.CountRoots());
        if (c.message == nullptr) {
            EXPECT_EQ(0u, log.errors.size());
            EXPECT_EQ(2000, model.GetRoot(0)->CountChildren());
            continue;
        }
        ASSERT_EQ(1u, log.errors.size());
        EXPECT_EQ(c.message, log.errors[0].text);
        EXPECT_EQ(path, log.errors[0].source);
        EXPECT_EQ(CountLines(c.text), log.errors[0].line);
    }
}

// ---- PNG -------------------------------------------------------------------

// A one-bit grey picture of zeros, its image data (a filter byte and the
// line's bytes per line) coded in one dynamic block as densely as the format
// allows: two bits for every run of 258 bytes. The first line goes as
// literals, so that the data are not shorter than the decoder's inflation
// ratio admits for the image.
Bytes FlatOneBitPng(int width, int height)
{
    size_t lineBytes = 1 + ((size_t)width + 7) / 8;
    Bytes raw(lineBytes * (size_t)height, 0);
    imagetest::BitWriter w;
    w.Bits(1, 1);  // the last block
    w.Bits(2, 2);  // dynamic codes
    w.Bits(285 - 256, 5);  // literal/length codes 0..285
    w.Bits(1, 5);          // distance codes 0 and 1
    w.Bits(18 - 4, 4);     // code-length code lengths in the format's order, up to that of 1
    static const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (int symbol : order) {
        w.Bits(symbol == 18 ? 1 : (symbol == 1 || symbol == 2) ? 2 : 0, 3);
    }
    // Code-length codes: 18 is "0", 1 is "10", 2 is "11". Literal 0 and the
    // end take 2 bits, length 258 (285) 1 bit; both distances 1 bit.
    const uint32_t clZeros = 0, clOne = 2, clTwo = 3;
    w.Code(clTwo, 2);
    w.Code(clZeros, 1);
    w.Bits(138 - 11, 7);
    w.Code(clZeros, 1);
    w.Bits(117 - 11, 7);  // literals 1..255
    w.Code(clTwo, 2);     // 256
    w.Code(clZeros, 1);
    w.Bits(28 - 11, 7);   // 257..284
    w.Code(clOne, 2);     // 285
    w.Code(clOne, 2);
    w.Code(clOne, 2);     // distances 0 and 1
    const uint32_t literalZero = 2, end = 3, run = 0, distanceOne = 0;
    size_t left = raw.size();
    for (size_t i = 0; i < lineBytes && left > 0; ++i, --left) {
        w.Code(literalZero, 2);
    }
    for (; left >= 258; left -= 258) {
        w.Code(run, 1);
        w.Code(distanceOne, 1);
    }
    for (; left > 0; --left) {
        w.Code(literalZero, 2);
    }
    w.Code(end, 2);
    imagetest::PngImage image = imagetest::ImageHeader(width, height, 1, 0, 0);
    return imagetest::PngFileFromData(image, imagetest::ZlibWrap(w.Finish(), raw));
}

TEST(HostileInput, PngPictureIsBoundedByItsData)
{
    struct Case {
        const char *what;
        int size;
        int result;
        const char *message;  // null: no error
    } cases[] = {
        {"one-bit 16384 x 16384 from 32 KB", 16384, 0,
         "Image data of 33092 bytes too short for a 16384 x 16384 picture of 1-bit samples.\n"},
        {"one-bit 1024 x 1024 passes at any ratio", 1024, 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = FlatOneBitPng(c.size, c.size);
        std::string path = imagetest::WriteTempFile("hostile.png", file);
        RecordedErrors log;
        KwRawPngDecoder decoder;
        {
            aerotest::CaptureStdout quiet;
            EXPECT_EQ(c.result, decoder.Decode(path.c_str()));
        }
        if (c.message != nullptr) {
            std::string all;
            for (const auto &e : log.errors) {
                all += e.source + "(" + std::to_string(e.line) + "): " + e.text;
            }
            ASSERT_EQ(1u, log.errors.size()) << all;
            EXPECT_EQ(c.message, log.errors[0].text);
            EXPECT_EQ(nullptr, decoder.rgba);
        } else {
            EXPECT_EQ(0u, log.errors.size());
            ASSERT_NE(nullptr, decoder.rgba);
            size_t last = (size_t)c.size * c.size * 4 - 4;
            EXPECT_EQ(0, decoder.rgba[last]);
            EXPECT_EQ(255, decoder.rgba[last + 3]);
        }
    }
}

}  // namespace
