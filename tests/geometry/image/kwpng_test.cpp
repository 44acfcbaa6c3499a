/*
 * Feeds PNG files to the decoder and checks the pixels, the result code and the printed text. The
 * files are built in memory, by the test writer or byte by byte, and saved to a temp file because
 * decoding starts from a path. Two wrappers do the work: one copies the result out of a
 * short-lived decoder, the other adds the captured errors and output. The groups cover formats,
 * transparency, interlacing, the Paeth predictor, the generic byte interface, malformed and
 * truncated files, and loading into a bitmap. Expected pixels come from the writer's own model of
 * the image or from values written by hand.
 */
#include "geometry/image/kwpng.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry/image/kwbitmap.h"
#include "geometry/image/kwhuffman.h"
#include "tests/geometry/image/testpngwriter.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testoutput.h"

namespace {

using imagetest::Bytes;
using imagetest::PngImage;

// The outcome of one decode. rgba stays empty unless result is 1, and trace stays empty when the
// value comes straight from DecodeQuietly.
struct Decoded {
    int result;
    Bytes rgba;
    std::string trace;
};

// Captures nothing itself, so callers that want a quiet run or the printed text must hold the
// captures. The same temp file is overwritten on each call, and RefusesMalformedFiles relies on
// its name.
Decoded DecodeQuietly(const Bytes &file)
{
    std::string path = imagetest::WriteTempFile("decode.png", file);
    KwRawPngDecoder decoder;
    Decoded d;
    d.result = decoder.Decode(path.c_str());
    if (d.result == 1) {
        EXPECT_EQ(decoder.header.width, decoder.width);
        EXPECT_EQ(decoder.header.height, decoder.height);
        // The pixels are copied because the decoder goes out of scope on return. The cast comes
        // first so that the whole product is computed in size_t.
        d.rgba.assign(decoder.rgba, decoder.rgba + (size_t)decoder.width * decoder.height * 4);
    }
    return d;
}

// The trace holds the errors as printed ("file: text"), then the plain
// output and the verbose trace.
Decoded Decode(const Bytes &file)
{
    aerotest::CaptureStdout capture;
    std::string errors;
    Decoded d;
    {
        // The error capture lives in an inner block, so it has ended before the standard output is
        // collected below. Putting the errors first lets a test check that the trace starts with
        // the file name.
        aerotest::CaptureErrorPrints expected;
        d = DecodeQuietly(file);
        errors = expected.Take();
    }
    d.trace = errors + capture.Take();
    return d;
}

struct Format {
    int colorType;
    int bitDepth;
};

// Every colour type and bit depth the format allows.
const Format allFormats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                             {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};

// Runs 15 formats, 2 interlace settings, 4 sizes and 3 DEFLATE modes, 360 files in all. The output
// is captured once for the whole run and is not examined.
TEST(KwPngDecoder, DecodesEveryFormatSizeAndCompression)
{
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {3, 3}, {13, 7}, {37, 21}};
    imagetest::Rng rng(2024);
    aerotest::CaptureStdout capture;
    // The counter is compared with its own starting value, so trees left by something that ran
    // earlier do not fail this test.
    int leakBefore = KwHuffmanTreeLeakTracker;
    for (const Format &f : allFormats) {
        for (int interlace = 0; interlace < 2; ++interlace) {
            for (const Size &s : sizes) {
                // All four widths are odd, so the sum is odd just when interlace is 0: plain
                // images are asked for with transparency and interlaced ones without. Adding an
                // even width would give the opposite pairing for that size.
                PngImage img = imagetest::MakeImage(f.colorType, f.bitDepth, s.w, s.h, interlace,
                                                    (s.w + interlace) % 2 == 1, rng);
                Bytes expected = imagetest::ExpectedRgba(img);
                for (auto mode : {imagetest::DEFLATE_STORED, imagetest::DEFLATE_FIXED,
                                  imagetest::DEFLATE_DYNAMIC}) {
                    Decoded d = DecodeQuietly(imagetest::PngFile(img, mode, 1 + s.w % 3));
                    EXPECT_EQ(1, d.result) << "type " << f.colorType << " depth " << f.bitDepth
                                           << " interlace " << interlace << " " << s.w << "x"
                                           << s.h << " mode " << mode;
                    EXPECT_TRUE(d.rgba == expected)
                        << "type " << f.colorType << " depth " << f.bitDepth << " interlace "
                        << interlace << " " << s.w << "x" << s.h << " mode " << mode;
                }
            }
        }
    }
    EXPECT_EQ(leakBefore, KwHuffmanTreeLeakTracker);
}

// Builds a one-line image from whole sample values, not packed bytes. The width follows from the
// sample count: 12 samples of colour type 2 make 4 pixels. The colour type must be set before
// Channels() is asked, and the count should be a multiple of the channels, as the division drops a
// remainder.
PngImage HandImage(int colorType, int bitDepth, std::vector<int> samples, Bytes palette, Bytes trns)
{
    PngImage img;
    img.colorType = colorType;
    img.bitDepth = bitDepth;
    img.samples = samples;
    img.width = (int)samples.size() / img.Channels();
    img.height = 1;
    img.palette = palette;
    img.trns = trns;
    return img;
}

TEST(KwPngDecoder, TransparencyChunks)
{
    // For grey and truecolour the tRNS bytes form one two-byte key per channel, high byte first,
    // so {0, 255, 0, 0, 0, 0} means red 255, green 0, blue 0. The 16-bit row uses 0xff00 and
    // 0xff01, which both become 0xff in the output: the key has to be compared before the low byte
    // is dropped, or both pixels would turn clear.
    struct Row {
        const char *name;
        PngImage image;
        Bytes alphas;
    } rows[] = {
        {"truecolour key (255, 0, 0): pure red only",
         HandImage(2, 8, {255, 0, 0, 255, 0, 1, 254, 0, 0, 255, 0, 0}, {}, {0, 255, 0, 0, 0, 0}),
         {0, 255, 255, 0}},
        {"16-bit key compared at full depth",
         HandImage(2, 16, {0xff00, 0, 0, 0xff01, 0, 0}, {}, {0xff, 0, 0, 0, 0, 0}), {0, 255}},
        {"grey key", HandImage(0, 8, {7, 8, 7}, {}, {0, 7}), {0, 255, 0}},
        {"2-bit grey key", HandImage(0, 2, {2, 1, 3, 2}, {}, {0, 2}), {0, 255, 255, 0}},
        {"palette tRNS [0]: index 0 only",
         HandImage(3, 8, {0, 1, 2, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0}), {0, 255, 255, 0}},
        {"palette tRNS is one alpha per entry",
         HandImage(3, 4, {0, 1, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 20}), {10, 20, 255, 20}},
    };
    for (const Row &r : rows) {
        Decoded d = Decode(imagetest::PngFile(r.image, imagetest::DEFLATE_FIXED));
        ASSERT_EQ(1, d.result) << r.name << "\n" << d.trace;
        Bytes alphas;
        // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4.
        for (size_t i = 3; i < d.rgba.size(); i += 4) {
            alphas.push_back(d.rgba[i]);
        }
        EXPECT_TRUE(alphas == r.alphas) << r.name;
        // The colours are checked too, and the hand-written alphas above thereby confirm the
        // writer's model that other tests depend on.
        EXPECT_TRUE(d.rgba == imagetest::ExpectedRgba(r.image)) << r.name;
    }
}

TEST(KwPngDecoder, InterlacedThreeByThreeMatchesPlain)
{
    // Adam7 pass 2 has no columns and pass 3 no lines at this size.
    imagetest::Rng rng(5);
    PngImage img = imagetest::MakeImage(2, 8, 3, 3, 0, false, rng);
    Decoded plain = Decode(imagetest::PngFile(img, imagetest::DEFLATE_DYNAMIC));
    // Just the flag changes between the two files, so the samples are identical and a difference
    // in the pixels must come from the interlacing.
    img.interlace = 1;
    Decoded interlaced = Decode(imagetest::PngFile(img, imagetest::DEFLATE_DYNAMIC));
    ASSERT_EQ(1, plain.result);
    ASSERT_EQ(1, interlaced.result);
    EXPECT_TRUE(plain.rgba == interlaced.rgba);
    EXPECT_EQ(std::string::npos, interlaced.trace.find("Interlace Pass 2\n"));
    EXPECT_EQ(std::string::npos, interlaced.trace.find("Interlace Pass 3\n"));
    EXPECT_NE(std::string::npos, interlaced.trace.find("Interlace Pass 7\n"));
}

// Paeth: the one of a (left), b (above) and c (upper left) nearest to
// a + b - c, ties going to a, then to b. The form the lines of one-byte
// pixels use gives the same for every three bytes.
TEST(KwPngFilter, PaethPredictsTheNearestNeighbour)
{
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {50, 10, 20, 50},   // estimate 40: a 10 off, b 30, c 20
        {10, 20, 10, 20},   // estimate 20 is b
        {10, 20, 15, 15},   // estimate 15 is c; a and b 5 off
        {7, 7, 7, 7},       // all equal: a
        {0, 255, 255, 0},   // estimate 0 is a
        {255, 0, 255, 0},   // estimate 0 is b; c 255 off
        {100, 140, 120, 120},  // estimate 120 is c
        {30, 40, 20, 40},   // estimate 50: a 20 off, b 10, c 30
        {40, 30, 35, 35},   // estimate 35 is c
        {10, 14, 12, 12},   // a and b 2 off, c 0
        {20, 24, 16, 24},   // estimate 28: a 8, b 4, c 12
        {24, 20, 16, 24},   // estimate 28: a 4, b 8
        {16, 20, 24, 16},   // estimate 12: a 4, b 8, c 12
    };
    for (const Case &k : cases) {
        EXPECT_EQ(k.expected, KwPngPaeth(k.a, k.b, k.c)) << k.a << " " << k.b << " " << k.c;
        EXPECT_EQ(k.expected, KwPngPaethOfLeft(k.a, k.b, k.c)) << k.a << " " << k.b << " " << k.c;
    }
    // Compares the two forms over all 16,777,216 byte triples. The differences are counted and
    // checked once at the end, so a broken form gives one failure instead of millions.
    int differ = 0;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            for (int c = 0; c < 256; ++c) {
                differ += KwPngPaethOfLeft(a, b, c) != KwPngPaeth(a, b, c) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(0, differ);
}

// The generic decoder hands every decompressed byte, in order, to an output
// side that implements OutputByte alone.
class ByteRecorder : public KwGenericPngDecoder
{
public:
    Bytes bytes;
    // Both hooks are counted rather than flagged, so a second call in the same decode would show
    // up as well.
    int prepared = 0;
    int ended = 0;
    KWRESULT PrepareOutput() override
    {
        ++prepared;
        return KWOK;
    }
    int OutputByte(unsigned char byte) override
    {
        bytes.push_back(byte);
        return 1;
    }
    KWRESULT EndOutput() override
    {
        ++ended;
        return KWOK;
    }
};

TEST(KwGenericPngDecoder, HandsOverEveryFilteredByte)
{
    imagetest::Rng rng(13);
    // Nine by nine is large enough for all seven Adam7 passes to hold pixels. The stream then has
    // 505 bytes: 81 pixels of 6 bytes and 19 filter bytes, one for each line of each pass.
    PngImage img = imagetest::MakeImage(2, 16, 9, 9, 1, false, rng);
    std::string path = imagetest::WriteTempFile(
        "generic.png", imagetest::PngFile(img, imagetest::DEFLATE_DYNAMIC, 2));
    ByteRecorder recorder;
    aerotest::CaptureStdout capture;
    EXPECT_EQ(1, recorder.Decode(path.c_str()));
    EXPECT_EQ(1, recorder.prepared);
    EXPECT_EQ(1, recorder.ended);
    EXPECT_EQ(9, recorder.header.width);
    EXPECT_EQ(16, recorder.header.bitDepth);
    // The bytes are expected still filtered and with their filter bytes in place, so undoing the
    // filters must stay out of the generic class.
    EXPECT_TRUE(recorder.bytes == imagetest::FilteredData(img));
}

TEST(KwPngDecoder, TracesChunksAndFreesEveryTree)
{
    imagetest::Rng rng(9);
    PngImage img = imagetest::MakeImage(3, 8, 4, 4, 0, true, rng);
    Bytes file = imagetest::PngFile(img, imagetest::DEFLATE_DYNAMIC);
    // The four bytes are a big-endian number: 0x0000b18f is 45455, the value looked for in the
    // trace.
    Bytes gamma = imagetest::Chunk("gAMA", {0, 0, 0xb1, 0x8f});
    // 33 is the 8-byte signature plus the 25 bytes of IHDR: length 4, name 4, data 13, CRC 4. The
    // chunk has to go here because gAMA must precede PLTE and IDAT.
    file.insert(file.begin() + 33, gamma.begin(), gamma.end());  // after IHDR
    Decoded d = Decode(file);
    ASSERT_EQ(1, d.result);
    for (const char *line : {"Chunk name=IHDR\n", "Width=4 Height=4\n", "colorType=3\n",
                             "Gamma 45455 (default=100000)\n", "Chunk name=tRNS\n",
                             "Huffman Tree Leak Tracker = 0\n", "Final Position (-1,4)\n"}) {
        EXPECT_NE(std::string::npos, d.trace.find(line)) << line;
    }
}

// A file with the given header fields around the given zlib data.
Bytes FileWith(int width, int height, int depth, int type, int interlace, const Bytes &zdata,
               const Bytes &palette = Bytes())
{
    // Header and data are supplied separately and never compared, which lets a test pair a size
    // with data that do not fit it.
    PngImage img = imagetest::ImageHeader(width, height, depth, type, interlace);
    img.palette = palette;
    return imagetest::PngFileFromData(img, zdata);
}

// Zlib data for a 4 x 4 image of 8-bit grey: 20 zero bytes, four lines of a filter byte and four
// samples. extra lengthens or shortens that before compression, so the zlib stream itself stays
// well formed: -5 leaves 15 bytes, three whole lines, -2 leaves 18 and cuts the last line, 3 gives
// 23. It must not go below -20, where the unsigned size would wrap.
Bytes Grey4x4Data(int extra)
{
    Bytes raw(4 * 5 + (size_t)(extra > 0 ? extra : 0), 0);
    raw.resize(raw.size() - (size_t)(extra < 0 ? -extra : 0));
    return imagetest::Zlib(raw, imagetest::DEFLATE_FIXED);
}

// Each row pairs a damaged file with its result code and a piece of the printed text. The first
// row is the undamaged file, which shows that the others fail through their one change.
TEST(KwPngDecoder, RefusesMalformedFiles)
{
    Bytes good = FileWith(4, 4, 8, 0, 0, Grey4x4Data(0));
    Bytes badSignature = good;
    badSignature[1] = 'Q';
    Bytes noHeader(good.begin(), good.begin() + 8);
    Bytes rest(good.begin() + 33, good.end());  // past the signature and IHDR
    noHeader.insert(noHeader.end(), rest.begin(), rest.end());
    // Signature and IHDR, then an IDAT header that announces 0x7ffffff0 bytes with none following.
    Bytes hugeChunk(good.begin(), good.begin() + 33);
    const unsigned char hugeIdat[] = {0x7f, 0xff, 0xff, 0xf0, 'I', 'D', 'A', 'T'};
    hugeChunk.insert(hugeChunk.end(), hugeIdat, hugeIdat + sizeof(hugeIdat));
    Bytes brokenStream = Grey4x4Data(0);
    // The low four bits of the first zlib byte name the compression method. 0x7f makes them 15 in
    // place of DEFLATE's 8, which is the number in the expected message.
    brokenStream[0] = 0x7f;
    // The rows separate -1, given for a bad signature or PLTE length, from 0, given for the rest.
    // INT32_MIN carries the bit pattern 0x80000000, or 2^31, through an int parameter. 40000 x
    // 40000 is 1.6 billion pixels: the count fits an int, but four bytes a pixel do not. The two
    // messages for short data also differ: 20 bytes for 9000 x 9000 pixels are refused by size,
    // while 15 bytes for 4 x 4 are found short at the last line.
    struct Row {
        const char *name;
        Bytes file;
        int result;
        const char *message;
    } rows[] = {
        {"the plain file", good, 1, "Final Position (-1,4)\n"},
        {"signature", badSignature, -1, "The file does not have PNG signature.\n"},
        {"empty file", Bytes(), -1, "The file does not have PNG signature.\n"},
        {"PLTE of 4 bytes", FileWith(4, 4, 8, 3, 0, Grey4x4Data(0), {1, 2, 3, 4}), -1,
         "PLTE chunk length 4 is not a multiple of 3.\n"},
        {"16-bit palette", FileWith(4, 4, 16, 3, 0, Grey4x4Data(0), {1, 2, 3}), 0,
         "Unsupported colorType-bitDepth combination.\n"},
        {"3-bit grey", FileWith(4, 4, 3, 0, 0, Grey4x4Data(0)), 0,
         "Unsupported colorType-bitDepth combination.\n"},
        {"colour type 5", FileWith(4, 4, 8, 5, 0, Grey4x4Data(0)), 0,
         "Unsupported colorType-bitDepth combination.\n"},
        {"no IHDR", noHeader, 0, "Unsupported colorType-bitDepth combination.\n"},
        {"interlace method 2", FileWith(4, 4, 8, 0, 2, Grey4x4Data(0)), 0,
         "Unsupported interlace method.\n"},
        {"palette image without PLTE", FileWith(4, 4, 8, 3, 0, Grey4x4Data(0)), 0,
         "Palette image without a palette.\n"},
        {"width 0", FileWith(0, 4, 8, 0, 0, Grey4x4Data(0)), 0, "Unsupported image size 0 x 4.\n"},
        {"width 2^31", FileWith(INT32_MIN, 4, 8, 0, 0, Grey4x4Data(0)), 0,
         "Unsupported image size -1 x 4.\n"},
        {"width x height past the bound", FileWith(40000, 40000, 8, 0, 0, Grey4x4Data(0)), 0,
         "Unsupported image size 40000 x 40000.\n"},
        {"image data far too short for the size", FileWith(9000, 9000, 8, 0, 0, Grey4x4Data(0)),
         0, "Image data too short for 9000 x 9000 pixels.\n"},
        {"no IDAT", FileWith(4, 4, 8, 0, 0, Bytes()), 0, "Image data too short for 4 x 4"},
        {"chunk length past the file", hugeChunk, 0, "Image data too short for 4 x 4"},
        {"broken stream", FileWith(4, 4, 8, 0, 0, brokenStream), 0,
         "Unsupported compression method! (15)\n"},
        {"last line missing", FileWith(4, 4, 8, 0, 0, Grey4x4Data(-5)), 0,
         "Image data end before the last line.\n"},
        {"line cut short", FileWith(4, 4, 8, 0, 0, Grey4x4Data(-2)), 0,
         "Image data end before the last line.\n"},
        {"data past the last line", FileWith(4, 4, 8, 0, 0, Grey4x4Data(3)), 0,
         "Too much image data.\n"},
    };
    for (const Row &r : rows) {
        Decoded d = Decode(r.file);
        EXPECT_EQ(r.result, d.result) << r.name << "\n" << d.trace;
        EXPECT_NE(std::string::npos, d.trace.find(r.message)) << r.name << "\n" << d.trace;
        if (r.result != 1) {
            // Position 0 means that the first thing printed is the path of the file, so a refusal
            // with no error, or with one that does not name its file, fails here.
            EXPECT_EQ(0u, d.trace.find(imagetest::TempPath("decode.png") + ": ")) << r.name << "\n" << d.trace;
        }
    }
}

// Image data whose zlib header is sound but whose DEFLATE stream is not: the
// decode fails, never reports success with a partial picture.
TEST(KwPngDecoder, CorruptCompressedDataFails)
{
    Bytes blockType3 = Grey4x4Data(0);
    // Byte 2 is the first DEFLATE byte, after the two of the zlib header. Its bit 0 marks the
    // final block and bits 1 and 2 hold the type, so the OR changes the type alone.
    blockType3[2] |= 0x06;  // BTYPE 11, which DEFLATE reserves
    Bytes cutInBlock = Grey4x4Data(0);
    cutInBlock.resize(cutInBlock.size() / 2);
    // A final stored block of 255 bytes with 3 of them present.
    const Bytes storedPastEnd = {0x78, 0x01, 0x01, 0xff, 0x00, 0x00, 0xff, 1, 2, 3};
    struct Row {
        const char *name;
        Bytes zdata;
    } rows[] = {
        {"reserved block type", blockType3},
        {"stream cut inside its block", cutInBlock},
        {"stored block longer than the data", storedPastEnd},
    };
    aerotest::CaptureStdout trace;
    for (const Row &r : rows) {
        // Declared inside the loop so that a row is judged by its own errors and not by those of
        // the row before.
        aerotest::CaptureErrorPrints errors;
        Decoded d = DecodeQuietly(FileWith(4, 4, 8, 0, 0, r.zdata));
        EXPECT_EQ(0, d.result) << r.name;
        EXPECT_NE(std::string::npos, errors.Text().find("decode.png")) << r.name << "\n" << errors.Text();
    }
}

TEST(KwPngDecoder, EveryCutBeforeTheEndChunkFails)
{
    imagetest::Rng rng(17);
    PngImage img = imagetest::MakeImage(6, 8, 5, 5, 1, false, rng);
    Bytes file = imagetest::PngFile(img, imagetest::DEFLATE_DYNAMIC, 3);
    // IEND has no data, so it takes 12 bytes: length, name and CRC.
    size_t iend = file.size() - 12;
    aerotest::CaptureStdout capture;
    aerotest::CaptureErrorPrints errors;
    // The upper bound is included, so the whole file is tried as well. The 13 cuts from iend to
    // the full size must succeed; a file that lacks even the last CRC byte of its image data must
    // fail.
    for (size_t cut = 0; cut <= file.size(); ++cut) {
        Decoded d = DecodeQuietly(Bytes(file.begin(), file.begin() + (long)cut));
        // Failures are folded to 0 because the code varies with the cut: a file cut inside the
        // signature gives -1.
        EXPECT_EQ(cut >= iend ? 1 : 0, d.result == 1 ? 1 : 0) << "cut " << cut;
        // Take() also empties the capture, so it is called exactly once per cut. The comparison
        // works both ways: a success must print no error.
        EXPECT_EQ(d.result == 1, errors.Take().empty()) << "cut " << cut;  // a failure says why
    }
}

TEST(KwRgbaBitmap, LoadPngPutsTheTopLineInTheLastRow)
{
    PngImage img = HandImage(2, 8, {10, 20, 30, 40, 50, 60}, {}, {});
    // HandImage made this 2 x 1. Swapping the sides keeps the pixel count, so the six samples now
    // form two lines of one pixel.
    img.width = 1;
    img.height = 2;
    std::string path = imagetest::WriteTempFile("rows.png", imagetest::PngFile(img, imagetest::DEFLATE_STORED));
    KwRgbaBitmap bitmap;
    aerotest::CaptureStdout capture;
    ASSERT_EQ(KWOK, bitmap.LoadPng(path.c_str()));
    ASSERT_EQ(1, bitmap.Width());
    ASSERT_EQ(2, bitmap.Height());
    // PNG stores the top line first while row 0 of the bitmap is the bottom one, so the second
    // pixel of the file is expected in row 0.
    const unsigned char bottom[4] = {40, 50, 60, 255}, top[4] = {10, 20, 30, 255};
    EXPECT_EQ(0, memcmp(bitmap.GetRow(0), bottom, 4));
    EXPECT_EQ(0, memcmp(bitmap.GetRow(1), top, 4));
}

TEST(KwRgbaBitmap, FailedLoadPngKeepsThePicture)
{
    KwRgbaBitmap bitmap;
    ASSERT_EQ(KWOK, bitmap.Create(2, 2));
    // Marks one pixel so that the end of the test can tell the old contents from a new bitmap of
    // the same size.
    bitmap.SetRGBA(1, 1, 1, 2, 3, 4);
    Bytes refused = FileWith(4, 4, 3, 0, 0, Grey4x4Data(0));
    // The first file is refused for its header, the second fails only after three good lines. The
    // second shows that the bitmap may be replaced only once the whole decode has succeeded.
    Bytes cut = FileWith(4, 4, 8, 0, 0, Grey4x4Data(-5));
    aerotest::CaptureStdout capture;
    aerotest::CaptureErrorPrints errors;
    for (const Bytes &file : {refused, cut}) {
        std::string path = imagetest::WriteTempFile("refused.png", file);
        EXPECT_EQ(KWERR, bitmap.LoadPng(path.c_str()));
        EXPECT_NE(std::string::npos, errors.Take().find(path)) << "the message names the file";
    }
    EXPECT_EQ(KWERR, bitmap.LoadPng(imagetest::TempPath("no_such_file.png").c_str()));
    // Clears the text of the missing file, which is not checked.
    errors.Take();
    ASSERT_EQ(2, bitmap.Width());
    ASSERT_EQ(2, bitmap.Height());
    EXPECT_EQ(4, bitmap.PixelAddress(1, 1)[3]);
}

}  // namespace

namespace {

// Whole files written byte by byte from the format: signature, IHDR, one
// IDAT holding a zlib stream of one stored block, IEND. The CRCs and the
// Adler-32 trailer are left 0, as the decoder reads them without checking.
// Each scan line starts with its filter byte.
TEST(KwPngDecoder, HandWrittenFilesGiveTheirPixels)
{
    // The lengths depend on one another. In the first row the IDAT length 15 is 2 bytes of zlib
    // header, 5 of block header, 4 of data and 4 of Adler-32. The block header repeats its length
    // as a complement, 4 as 0xfffb, low byte first. The filtered values follow by addition: 0x10 +
    // 0x05 = 0x15 for Sub, 0x40 + 0x08 = 0x48 for Up. In the palette row 0x10 packs two pixels,
    // high half first: index 1, then index 0.
    struct Row {
        const char *name;
        Bytes file;
        Bytes rgba;
    } rows[] = {
        {"1x1 RGB, no filter",
         {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,                          // signature
          0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0, // 1 x 1, 8 bits, RGB
          0, 0, 0, 0,                                                           // CRC
          0, 0, 0, 15, 'I', 'D', 'A', 'T', 0x78, 0x01,                          // zlib header
          0x01, 4, 0, 0xfb, 0xff,                                               // last stored block of 4
          0, 0x12, 0x34, 0x56,                                                  // filter 0, the pixel
          0, 0, 0, 0, 0, 0, 0, 0,                                               // Adler-32, CRC
          0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0},
         {0x12, 0x34, 0x56, 0xff}},
        {"2x1 grey, Sub filter: the second byte adds the first",
         {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
          0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 2, 0, 0, 0, 1, 8, 0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 14, 'I', 'D', 'A', 'T', 0x78, 0x01, 0x01, 3, 0, 0xfc, 0xff, 1, 0x10, 0x05,
          0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0},
         {0x10, 0x10, 0x10, 0xff, 0x15, 0x15, 0x15, 0xff}},
        {"1x2 grey, Up filter on the second line",
         {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
          0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 15, 'I', 'D', 'A', 'T', 0x78, 0x01, 0x01, 4, 0, 0xfb, 0xff, 0, 0x40, 2, 0x08,
          0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0},
         {0x40, 0x40, 0x40, 0xff, 0x48, 0x48, 0x48, 0xff}},
        {"2x1 palette of 4 bits with a transparent entry",
         {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
          0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 2, 0, 0, 0, 1, 4, 3, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 6, 'P', 'L', 'T', 'E', 0xaa, 0xbb, 0xcc, 0x01, 0x02, 0x03, 0, 0, 0, 0,
          0, 0, 0, 1, 't', 'R', 'N', 'S', 0x00, 0, 0, 0, 0,                     // entry 0 clear
          0, 0, 0, 13, 'I', 'D', 'A', 'T', 0x78, 0x01, 0x01, 2, 0, 0xfd, 0xff, 0, 0x10,  // indices 1, 0
          0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0},
         {0x01, 0x02, 0x03, 0xff, 0xaa, 0xbb, 0xcc, 0x00}},
    };
    aerotest::CaptureStdout capture;
    for (const Row &r : rows) {
        Decoded d = DecodeQuietly(r.file);
        EXPECT_EQ(1, d.result) << r.name;
        EXPECT_EQ(r.rgba, d.rgba) << r.name;
    }
}

}  // namespace
