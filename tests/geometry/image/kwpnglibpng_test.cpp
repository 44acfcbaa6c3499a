// The decoder against the system's PNG library (native builds only).
#ifdef AERO_TEST_LIBPNG

#include <string>

#include <gtest/gtest.h>

#include "geometry/image/kwpng.h"
#include "tests/geometry/image/libpngreference.h"
#include "tests/geometry/image/testpngwriter.h"
#include "tests/support/testoutput.h"

namespace {

using imagetest::Bytes;
using imagetest::PngImage;

struct PngFormat {
    int colorType;
    int bitDepth;
};

const PngFormat pngFormats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                             {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};

// Packs the samples line by line and lets libpng filter, compress and split them. Lines are handed
// over whole for interlaced images too, since libpng divides them into passes itself.
Bytes LibpngFile(const PngImage &img, int level, size_t idatSize = 8192)
{
    std::vector<Bytes> rows;
    for (int y = 0; y < img.height; ++y) {
        rows.push_back(imagetest::PackLine(img, y, 0, 1));
    }
    libpngref::Header h = {img.width, img.height, img.bitDepth, img.colorType, img.interlace};
    return libpngref::Write(h, rows, img.palette, img.trns, level, idatSize);
}

// Decodes the file with both decoders; fails the test when they differ.
void ExpectSamePixels(const Bytes &file, const std::string &what)
{
    // An ASSERT here leaves only this function, so the calling test goes on with its next image.
    // That is also why the text in what must identify the image.
    std::string path = imagetest::WriteTempFile("libpng.png", file);
    libpngref::Rgba reference = libpngref::ReadRgba(path.c_str());
    // The reference is checked first, so a file that libpng itself rejects is not blamed on the
    // decoder.
    ASSERT_TRUE(reference.ok) << what;
    KwRawPngDecoder decoder;
    ASSERT_EQ(1, decoder.Decode(path.c_str())) << what;
    ASSERT_EQ(reference.width, decoder.width) << what;
    ASSERT_EQ(reference.height, decoder.height) << what;
    // The length comes from the reference, so both sizes must have been found equal before this
    // copy; otherwise it could read past the decoder's buffer.
    Bytes ours(decoder.rgba, decoder.rgba + reference.pixels.size());
    EXPECT_TRUE(ours == reference.pixels) << what;
}

TEST(KwPngDecoderAgainstLibpng, ImagesWrittenByLibpng)
{
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {7, 5}, {70, 33}};
    imagetest::Rng rng(77);
    aerotest::CaptureStdout capture;
    for (const PngFormat &f : pngFormats) {
        for (int interlace = 0; interlace < 2; ++interlace) {
            for (bool transparent : {false, true}) {
                for (const Size &s : sizes) {
                    PngImage img = imagetest::MakeImage(f.colorType, f.bitDepth, s.w, s.h,
                                                        interlace, transparent, rng);
                    // Level 0 writes stored blocks and level 6 compressed ones, so both paths of
                    // the inflater meet libpng's choice of filters.
                    for (int level : {0, 6}) {
                        ExpectSamePixels(LibpngFile(img, level),
                                         "type " + std::to_string(f.colorType) + " depth " +
                                             std::to_string(f.bitDepth) + " interlace " +
                                             std::to_string(interlace) + " level " +
                                             std::to_string(level) + " size " +
                                             std::to_string(s.w) + "x" + std::to_string(s.h));
                    }
                }
            }
        }
    }
}

// Images whose data run over many small IDAT chunks, or lie in one chunk
// larger than the decoder's file block, stored or compressed: the inflater
// reads the data where they lie, across chunk and block ends.
TEST(KwPngDecoderAgainstLibpng, DataAcrossChunksAndFileBlocks)
{
    // At level 0 even the smallest format, 1 bit a pixel, has 170 lines of 26 bytes, 4420 in all,
    // and so spans several chunks of 997. The largest plain image, 16-bit RGBA, has 170 lines of
    // 1601 bytes, 272,170 in all, which fits in a single chunk of 1 << 20.
    struct Layout {
        int level;
        size_t idatSize;
    } layouts[] = {{0, 997}, {6, 997}, {0, 1 << 20}};
    imagetest::Rng rng(79);
    aerotest::CaptureStdout capture;
    for (const PngFormat &f : pngFormats) {
        for (int interlace = 0; interlace < 2; ++interlace) {
            // A size of 200 x 170 is what makes the data long enough for these layouts; a much
            // smaller image would fit in one short chunk and test nothing new.
            PngImage img = imagetest::MakeImage(f.colorType, f.bitDepth, 200, 170, interlace, true, rng);
            for (const Layout &l : layouts) {
                ExpectSamePixels(LibpngFile(img, l.level, l.idatSize),
                                 "type " + std::to_string(f.colorType) + " depth " + std::to_string(f.bitDepth) +
                                     " interlace " + std::to_string(interlace) + " level " +
                                     std::to_string(l.level) + " chunks of " + std::to_string(l.idatSize));
            }
        }
    }
}

// The in-house fixtures of the portable tests are valid PNG files that the
// reference decodes to the same pixels.
TEST(KwPngDecoderAgainstLibpng, InHouseFixtures)
{
    imagetest::Rng rng(78);
    aerotest::CaptureStdout capture;
    for (const PngFormat &f : pngFormats) {
        for (int interlace = 0; interlace < 2; ++interlace) {
            PngImage img = imagetest::MakeImage(f.colorType, f.bitDepth, 29, 11, interlace, true, rng);
            for (auto mode : {imagetest::DEFLATE_STORED, imagetest::DEFLATE_FIXED,
                              imagetest::DEFLATE_DYNAMIC}) {
                Bytes file = imagetest::PngFile(img, mode, 2);
                ExpectSamePixels(file, "in-house type " + std::to_string(f.colorType) + " depth " +
                                           std::to_string(f.bitDepth) + " mode " +
                                           std::to_string(mode));
                // ExpectSamePixels keeps its path to itself, so the file is written again under
                // the same name for this second reading.
                std::string path = imagetest::WriteTempFile("libpng.png", file);
                // Ties the writer's expected pixels to libpng. Without it, an error shared by the
                // decoder and ExpectedRgba would pass the portable tests. If reading failed, the
                // pixels would be empty and the comparison would fail as well.
                EXPECT_TRUE(libpngref::ReadRgba(path.c_str()).pixels ==
                            imagetest::ExpectedRgba(img));
            }
        }
    }
}

}  // namespace

#endif
