/*
 * Tests KwRgbaBitmap's BMP writer and reader against files laid out byte by byte. For reading, a
 * BmpLayout goes through MakeBmp to become file bytes, and Load writes those to a temporary file,
 * calls LoadBmp and returns the result with the captured text. For writing, SaveBmp's file is read
 * back and compared field by field and line by line. The refusal and truncation tests start from a
 * bitmap that already has a picture, because a failed load has to leave it as it was.
 */
#include <stdint.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/image/kwbitmap.h"
#include "tests/geometry/image/testpngwriter.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testoutput.h"

namespace {

using imagetest::Bytes;

void Put32(Bytes &b, uint32_t v)
{
    // Lowest byte first: 54 is stored as 36 00 00 00 in hexadecimal.
    for (int i = 0; i < 4; ++i) {
        b.push_back((unsigned char)(v >> (8 * i)));
    }
}

void Put16(Bytes &b, uint32_t v)
{
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}

uint32_t Get32(const Bytes &b, size_t at)
{
    // The top byte is made unsigned before its shift, since a value of 0x80 or more shifted by 24
    // would overflow a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}

struct BmpLayout {
    int32_t width;
    int32_t height;
    int bits;
    Bytes palette;  // 4 bytes an entry: blue, green, red, 0
    Bytes pixels;   // the stored lines
    // 0 stands for the full palette of the depth, so the 4-bit rows with 16 entries leave it out,
    // while shorter palettes must give their count.
    uint32_t colorsUsed = 0;
    uint32_t compression = 0;
    // Changes only the number stored in the header. MakeBmp still writes 40 bytes of it, which is
    // enough for a refusal test.
    uint32_t headerSize = 40;
    const char *magic = "BM";
};

Bytes MakeBmp(const BmpLayout &s)
{
    Bytes b = {(unsigned char)s.magic[0], (unsigned char)s.magic[1]};
    // The two headers take 14 + 40 = 54 bytes and the palette follows them, so two palette entries
    // put the pixels at 54 + 8 = 62.
    uint32_t offset = 54 + (uint32_t)s.palette.size();
    Put32(b, offset + (uint32_t)s.pixels.size());
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, s.headerSize);
    Put32(b, (uint32_t)s.width);
    // A negative height keeps its two's complement bits: -1 is stored as FF FF FF FF, the mark of
    // a top-down picture.
    Put32(b, (uint32_t)s.height);
    Put16(b, 1);
    Put16(b, (uint32_t)s.bits);
    Put32(b, s.compression);
    for (int i = 0; i < 3; ++i) {
        Put32(b, 0);
    }
    Put32(b, s.colorsUsed);
    Put32(b, 0);
    b.insert(b.end(), s.palette.begin(), s.palette.end());
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    return b;
}

// Entry k is red 10k, green 10k + 1, blue 10k + 2.
Bytes Palette(int entries)
{
    // Three different values per entry reveal swapped colours: entry 5 is stored as 52, 51, 50, 0
    // and must be read as red 50, green 51, blue 52. From entry 26 on the values wrap at 256,
    // which does no harm where only the number of entries matters.
    Bytes p;
    for (int k = 0; k < entries; ++k) {
        Bytes e = {(unsigned char)(10 * k + 2), (unsigned char)(10 * k + 1), (unsigned char)(10 * k), 0};
        p.insert(p.end(), e.begin(), e.end());
    }
    return p;
}

// Returns ints, not bytes, so that a failed comparison prints numbers.
std::vector<int> PixelOf(const KwRgbaBitmap &b, int x, int y)
{
    const unsigned char *p = b.PixelAddress(x, y);
    return {p[0], p[1], p[2], p[3]};
}

struct Loaded {
    KWRESULT result;
    std::string trace;
};

Loaded Load(KwRgbaBitmap &b, const Bytes &file)
{
    std::string path = imagetest::WriteTempFile("load.bmp", file);
    aerotest::CaptureStdout capture;
    std::string errors;
    KWRESULT r;
    {
        aerotest::CaptureErrorPrints expected;
        r = b.LoadBmp(path.c_str());
        errors = expected.Take();
    }
    // Error text comes before standard output, whatever order they were printed in, so a test can
    // look for the error at position 0.
    return {r, errors + capture.Take()};
}

TEST(KwRgbaBitmapBmp, SaveWritesTheTrueWidthWithPaddedLines)
{
    KwRgbaBitmap b;
    ASSERT_EQ(KWOK, b.Create(3, 2));
    // Alpha 9 has no place in a 24-bit file. The pixels not set here are expected as zeros, so the
    // test also relies on Create clearing the bitmap.
    b.SetRGBA(0, 0, 1, 2, 3, 9);
    b.SetRGBA(2, 0, 4, 5, 6, 9);
    b.SetRGBA(1, 1, 7, 8, 9, 9);
    ASSERT_EQ(KWOK, b.SaveBmp(imagetest::TempPath("save.bmp").c_str()));
    Bytes f = imagetest::ReadFileBytes(imagetest::TempPath("save.bmp"));
    ASSERT_EQ(78u, f.size());  // 54 + 2 lines of 9 pixel bytes padded to 12
    EXPECT_EQ('B', f[0]);
    EXPECT_EQ('M', f[1]);
    // Each entry is a 4-byte read, so offset 26 covers two 16-bit fields at once: 0x180001 is 1
    // plane in the low half and 24 (0x18) bits per pixel in the high half.
    struct Field {
        size_t at;
        uint32_t value;
    } fields[] = {{2, 78},   {6, 0},     {10, 54},   {14, 40}, {18, 3},
                  {22, 2},   {26, 0x180001}, {30, 0}, {34, 0}, {38, 2048},
                  {42, 2048}, {46, 0},   {50, 0}};
    for (const Field &field : fields) {
        EXPECT_EQ(field.value, Get32(f, field.at)) << "offset " << field.at;
    }
    Bytes line0 = {3, 2, 1, 0, 0, 0, 6, 5, 4, 0, 0, 0};
    Bytes line1 = {0, 0, 0, 9, 8, 7, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(Bytes(f.begin() + 54, f.begin() + 66) == line0);
    EXPECT_TRUE(Bytes(f.begin() + 66, f.end()) == line1);
}

TEST(KwRgbaBitmapBmp, SaveAndLoadGiveTheSamePixels)
{
    KwRgbaBitmap saved, loaded;
    ASSERT_EQ(KWOK, saved.Create(5, 3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Red follows x, green follows y and blue their sum, so a swapped axis or channel
            // changes some pixel. Five pixels make 15 bytes, which also puts one padding byte on
            // each line.
            saved.SetRGBA(x, y, (unsigned char)(x * 40), (unsigned char)(y * 90), (unsigned char)(x + y), 7);
        }
    }
    ASSERT_EQ(KWOK, saved.SaveBmp(imagetest::TempPath("roundtrip.bmp").c_str()));
    aerotest::CaptureStdout capture;
    ASSERT_EQ(KWOK, loaded.LoadBmp(imagetest::TempPath("roundtrip.bmp").c_str()));
    ASSERT_EQ(5, loaded.Width());
    ASSERT_EQ(3, loaded.Height());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            std::vector<int> expected = PixelOf(saved, x, y);
            // Alpha 7 is lost in the file, and loading makes every pixel opaque.
            expected[3] = 255;
            EXPECT_EQ(expected, PixelOf(loaded, x, y)) << x << "," << y;
        }
    }
}

TEST(KwRgbaBitmapBmp, ReadsEveryPixelDepth)
{
    struct Row {
        const char *name;
        BmpLayout layout;
        int x, y;
        // Expected red, green, blue, alpha at (x, y). In the 4-bit row, pixel 5 is the low half of
        // the third byte, 0x45, so index 5 gives 50, 51, 52. In the 24-bit row a line is 6 bytes
        // padded to 8, so pixel (1, 1) starts at byte 8 + 3 = 11 and its 10, 11, 12 come out as
        // 12, 11, 10.
        std::vector<int> pixel;
    } rows[] = {
        // 33 pixels of 1 bit: lines of 8 bytes; 1 is white whatever the palette.
        {"1-bit first", {33, 2, 1, Palette(2), {0x80, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         0, 0, {255, 255, 255, 255}},
        {"1-bit 33rd", {33, 2, 1, Palette(2), {0x80, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         32, 0, {255, 255, 255, 255}},
        {"1-bit zero", {33, 2, 1, Palette(2), {0x80, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         1, 0, {0, 0, 0, 255}},
        // 9 pixels of 4 bits: lines of 8 bytes, high nibble first.
        {"4-bit", {9, 1, 4, Palette(16), {0x01, 0x23, 0x45, 0x67, 0x80, 0, 0, 0}}, 5, 0,
         {50, 51, 52, 255}},
        {"4-bit last", {9, 1, 4, Palette(16), {0x01, 0x23, 0x45, 0x67, 0x80, 0, 0, 0}}, 8, 0,
         {80, 81, 82, 255}},
        {"4-bit index past a short palette",
         {9, 1, 4, Palette(8), {0x01, 0x23, 0x45, 0x67, 0x80, 0, 0, 0}, 8}, 8, 0, {0, 0, 0, 255}},
        {"8-bit", {2, 1, 8, Palette(3), {2, 200, 0, 0}, 3}, 0, 0, {20, 21, 22, 255}},
        {"8-bit index past the palette", {2, 1, 8, Palette(3), {2, 200, 0, 0}, 3}, 1, 0,
         {0, 0, 0, 255}},
        {"24-bit second line", {2, 2, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}},
         1, 1, {12, 11, 10, 255}},
    };
    for (const Row &r : rows) {
        KwRgbaBitmap b;
        Loaded got = Load(b, MakeBmp(r.layout));
        ASSERT_EQ(KWOK, got.result) << r.name << "\n" << got.trace;
        EXPECT_EQ(r.layout.width, b.Width());
        EXPECT_EQ(r.pixel, PixelOf(b, r.x, r.y)) << r.name;
    }
}

TEST(KwRgbaBitmapBmp, RefusesWhatItCannotRead)
{
    const char *format = "Unknown format\nNOTE : Compressed BMP format is not supported.\n";
    Bytes line = {0, 0, 0, 0};
    struct Row {
        const char *name;
        BmpLayout layout;
        // Searching for an empty string succeeds at position 0, so such a row checks only the
        // result and the kept width.
        const char *message;  // "" for none
    } rows[] = {
        {"magic BA", {1, 1, 24, {}, line, 0, 0, 40, "BA"}, ""},
        {"run-length", {4, 1, 8, Palette(2), line, 2, 1}, "  Compression=1\n"},
        {"16 bits", {2, 1, 16, {}, line}, "  Bit Count=16\n"},
        {"larger header", {1, 1, 24, {}, line, 0, 0, 108}, "  Header Size=108\n"},
        {"top-down", {1, -1, 24, {}, line}, "Could not prepare a bitmap.\n"},
        {"width 0", {0, 1, 24, {}, line}, "Could not prepare a bitmap.\n"},
        {"too many pixels", {1 << 15, 1 << 14, 24, {}, line}, "Could not prepare a bitmap.\n"},
        {"300 palette entries", {1, 1, 8, Palette(300), line, 300}, "Invalid palette size 300.\n"},
        {"lines past the end", {1000, 1000, 24, {}, line}, "Unexpected end of file.\n"},
        {"palette past the end", {1, 1, 8, Palette(10), {}, 256}, "Unexpected end of file.\n"},
    };
    for (const Row &r : rows) {
        KwRgbaBitmap b;
        ASSERT_EQ(KWOK, b.Create(1, 1));
        Loaded got = Load(b, MakeBmp(r.layout));
        EXPECT_EQ(KWERR, got.result) << r.name;
        EXPECT_NE(std::string::npos, got.trace.find(r.message)) << r.name << "\n" << got.trace;
        // The three format refusals must open with the file's path and the general note; their own
        // detail, such as the bit count, may come anywhere after.
        if (got.trace.find("Compress") != std::string::npos) {
            EXPECT_EQ(0u, got.trace.find(imagetest::TempPath("load.bmp") + ": " + format)) << r.name << "\n" << got.trace;
        }
        EXPECT_EQ(1, b.Width()) << r.name;
    }
}

TEST(KwRgbaBitmapBmp, EveryCutOfAFileFailsAndKeepsThePicture)
{
    // Nine 4-bit pixels need 5 bytes, padded to 8, so the file has 54 + 64 + 16 = 134 bytes. The
    // cuts thus fall in the headers, the palette and both lines.
    Bytes file = MakeBmp({9, 2, 4, Palette(16), Bytes(16, 0x12)});
    for (size_t cut = 0; cut <= file.size(); ++cut) {
        KwRgbaBitmap b;
        ASSERT_EQ(KWOK, b.Create(1, 1));
        // Red 77 marks the old picture. The file's own pixels use indices 1 and 2, whose reds are
        // 10 and 20.
        b.SetR(0, 0, 77);
        Loaded got = Load(b, Bytes(file.begin(), file.begin() + (long)cut));
        if (cut == file.size()) {
            EXPECT_EQ(KWOK, got.result);
            EXPECT_EQ(9, b.Width());
        } else {
            EXPECT_EQ(KWERR, got.result) << "cut " << cut;
            EXPECT_EQ(77, b.PixelAddress(0, 0)[0]) << "cut " << cut;
        }
    }
}

TEST(KwRgbaBitmapBmp, FailedWritesAreReported)
{
    KwRgbaBitmap b;
    ASSERT_EQ(KWOK, b.Create(2, 2));
    EXPECT_EQ(KWERR, b.SaveBmp("."));  // a folder
    KwRgbaBitmap missing;
    EXPECT_EQ(KWERR, missing.LoadBmp(imagetest::TempPath("no_such_file.bmp").c_str()));
#ifndef _WIN32
    // Unlike the folder, this Linux device can be opened, so the failure comes from writing.
    EXPECT_EQ(KWERR, b.SaveBmp("/dev/full"));  // every write fails: no space
#endif
}

}  // namespace
