/*
 * Decodes a PNG file in two stages: a walk over the chunks, then one pass of the image data
 * through the inflater. The walk stores header, palette, transparency and gamma in the decoder's
 * public fields and lists where the IDAT data lie. PrepareOutput then judges those fields,
 * KwInflate pulls the listed data and pushes decompressed spans to OutputBytes, and EndOutput says
 * whether the output is complete. The virtual methods here accept everything, so a subclass
 * supplies the actual picture. Failures up to the end of the walk give -1, later ones 0.
 */
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <new>

#include "core/kwerror.h"
#include "core/kwreadtext.h"
#include "geometry/image/kwbytes.h"
#include "geometry/image/kwinflate.h"
#include "geometry/image/kwpng.h"
#include "geometry/image/kwpngfile.h"

void KwPngPalette::Free()
{
    delete[] entry;
    entry = nullptr;
    nEntry = 0;
}

void KwPngPalette::Set(int n, const unsigned char *rgb)
{
    // The old entries go first, so rgb must not point into this palette, and a failed allocation
    // leaves it empty with nEntry 0.
    Free();
    entry = new (std::nothrow) unsigned char[(size_t)n * 3];
    if (entry == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwPngPalette::Set()");
        return;
    }
    memcpy(entry, rgb, (size_t)n * 3);
    nEntry = n;
}

KwGenericPngDecoder::KwGenericPngDecoder()
    : header(), paletteAlphaCount(0), gamma(100000), imageDataLength(0)
{
    for (int &key : transparentKey) {
        // INT_MAX cannot equal a sample, which is at most 65535, so an unset key matches no pixel.
        key = INT_MAX;
    }
    // Entries that a tRNS chunk does not list stay opaque.
    memset(paletteAlpha, 255, sizeof(paletteAlpha));
}

KwGenericPngDecoder::~KwGenericPngDecoder()
{
}

KWRESULT KwGenericPngDecoder::PrepareOutput()
{
    return KWOK;
}

int KwGenericPngDecoder::OutputByte(unsigned char)
{
    return 1;
}

KWRESULT KwGenericPngDecoder::EndOutput()
{
    return KWOK;
}

int KwGenericPngDecoder::OutputBytes(const unsigned char *bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // The bytes after a refused one are dropped; the 0 returned travels through
        // PngInflateOutput and stops the inflation.
        if (OutputByte(bytes[i]) != 1) {
            return 0;
        }
    }
    return 1;
}

static int BigEndianShort(const unsigned char *p)
{
    return (p[0] << 8) | p[1];
}

// The chunk's meaning depends on header.colorType, so IHDR has to be taken in first. Grey and
// truecolour chunks that are too short, and colour types with their own alpha, leave the fields as
// they were.
void KwPngSetTransparency(KwGenericPngDecoder &decoder, const KwPngChunk &chunk)
{
    int type = decoder.header.colorType;
    if (type == 0 && chunk.length >= 2) {
        decoder.transparentKey[0] = BigEndianShort(chunk.data);
    } else if (type == 2 && chunk.length >= 6) {
        for (int i = 0; i < 3; ++i) {
            decoder.transparentKey[i] = BigEndianShort(chunk.data + 2 * i);
        }
    } else if (type == 3) {
        // Capped at the size of paletteAlpha: a chunk of 300 bytes sets 256 alphas, one of 5 sets
        // the first 5.
        int n = chunk.length < 256 ? (int)chunk.length : 256;
        memcpy(decoder.paletteAlpha, chunk.data, (size_t)n);
        decoder.paletteAlphaCount = n;
    }
}

static int FieldToInt(uint32_t v)
{
    // 0x7FFFFFFF is kept, while 0x80000000 and above become -1, so an oversized field shows as
    // negative instead of wrapping.
    return v > (uint32_t)INT_MAX ? -1 : (int)v;
}

void KwGenericPngDecoder::ReadHeaderChunk(const unsigned char *data, uint32_t length)
{
    // A short chunk leaves the header untouched, all 0 if none came before. The values are stored
    // as read; judging them is left to PrepareOutput.
    if (length < 13) {
        return;
    }
    header.width = FieldToInt(KwGetBigEndianInt(data));
    header.height = FieldToInt(KwGetBigEndianInt(data + 4));
    header.bitDepth = data[8];
    header.colorType = data[9];
    header.compressionMethod = data[10];
    header.filterMethod = data[11];
    header.interlaceMethod = data[12];
    KwLog(KWLOG_VERBOSE, "Width=%d Height=%d\n", header.width, header.height);
    KwLog(KWLOG_VERBOSE, "bitDepth=%d\n", header.bitDepth);
    KwLog(KWLOG_VERBOSE, "colorType=%d\n", header.colorType);
    KwLog(KWLOG_VERBOSE, "compressionMethod=%d\n", header.compressionMethod);
    KwLog(KWLOG_VERBOSE, "filterMethod=%d\n", header.filterMethod);
    KwLog(KWLOG_VERBOSE, "interlaceMethod=%d\n", header.interlaceMethod);
}

namespace {

// Hands the inflated bytes to the decoder's output side.
class PngInflateOutput : public KwInflateOutput
{
public:
    explicit PngInflateOutput(KwGenericPngDecoder &d) : decoder(d)
    {
    }
    int Output(const unsigned char *bytes, size_t count) override
    {
        return decoder.OutputBytes(bytes, count);
    }

private:
    // Held by reference, so the decoder must outlive this object; DecodeFile keeps it on its stack
    // for one inflation.
    KwGenericPngDecoder &decoder;
};

bool IsType(const KwPngChunk &chunk, const char *name)
{
    return memcmp(chunk.type, name, 4) == 0;
}

// The chunks whose data the walk reads; of the others it notes at most the
// place.
bool IsKept(const KwPngChunk &chunk)
{
    return IsType(chunk, "IHDR") || IsType(chunk, "PLTE") || IsType(chunk, "tRNS") || IsType(chunk, "gAMA");
}

bool HasSignature(KwPngFileReader &file)
{
    static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    unsigned char head[8];
    // The read is tested first, so head is compared only once it has been filled.
    return file.Read(0, head, 8) == KWOK && memcmp(head, signature, 8) == 0;
}

}  // namespace

// One chunk the walk keeps, its data read; KWERR refuses the file.
KWRESULT KwGenericPngDecoder::ReadKeptChunk(const KwPngChunk &chunk)
{
    if (IsType(chunk, "IHDR")) {
        ReadHeaderChunk(chunk.data, chunk.length);
    } else if (IsType(chunk, "PLTE")) {
        if (chunk.length % 3 != 0) {
            KwReadError("PLTE chunk length %u is not a multiple of 3.", (unsigned)chunk.length);
            return KWERR;
        }
        // When memory runs out the palette is left empty and the walk goes on, since Set returns
        // nothing to test here.
        palette.Set((int)(chunk.length / 3), chunk.data);
        KwLog(KWLOG_VERBOSE, "%d palette entries\n", palette.nEntry);
    } else if (IsType(chunk, "tRNS")) {
        KwPngSetTransparency(*this, chunk);
    } else if (IsType(chunk, "gAMA") && chunk.length >= 4) {
        gamma = FieldToInt(KwGetBigEndianInt(chunk.data));
        KwLog(KWLOG_VERBOSE, "Gamma %d (default=%d)\n", gamma, 100000);
    }
    return KWOK;
}

// Walks the chunks up to IEND or the first one that does not lie wholly
// inside the file (its length, type, data and CRC): the kept chunks are read
// and taken in, the IDAT chunks only listed. KWERR refuses the file.
KWRESULT KwGenericPngDecoder::WalkChunks(KwPngFileReader &file, KwPngImageData &imageData)
{
    uint64_t size = file.Size();
    // Starts behind the 8-byte signature. 12 is the chunk's overhead: length, type and CRC, 4
    // bytes each. Testing pos <= size first keeps the unsigned subtraction from wrapping.
    for (uint64_t pos = 8; pos <= size && size - pos >= 12;) {
        unsigned char head[8];
        KwPngChunk chunk;
        if (file.Read(pos, head, 8) != KWOK) {
            break;
        }
        chunk.length = KwGetBigEndianInt(head);
        memcpy(chunk.type, head + 4, 4);
        // The loop condition keeps the right side from going below zero. With size 100 and pos 80,
        // up to 8 data bytes fit. Leaving the loop here still returns KWOK, so a truncated file is
        // decoded from the chunks found before the cut.
        if (chunk.length > size - pos - 12) {
            break;
        }
        KwLog(KWLOG_VERBOSE, "Chunk name=%c%c%c%c\n", chunk.type[0], chunk.type[1], chunk.type[2], chunk.type[3]);
        if (IsType(chunk, "IEND")) {
            break;
        }
        uint64_t dataPos = pos + 8;
        // Advanced before any continue, or an empty chunk would be read again forever; the 64-bit
        // sum cannot wrap for a length near 4 GiB.
        pos += 12 + (uint64_t)chunk.length;
        if (chunk.length == 0) {
            continue;
        }
        if (IsType(chunk, "IDAT")) {
            if (imageData.Add(dataPos, chunk.length) != KWOK) {
                return KWERR;
            }
        } else if (IsKept(chunk)) {
            std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[chunk.length]);
            if (data == nullptr) {
                KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwGenericPngDecoder::Decode()");
                return KWERR;
            }
            if (file.Read(dataPos, data.get(), chunk.length) != KWOK) {
                break;
            }
            // The buffer is freed at the end of this round, so ReadKeptChunk must copy whatever it
            // keeps.
            chunk.data = data.get();
            if (ReadKeptChunk(chunk) != KWOK) {
                return KWERR;
            }
        }
    }
    return KWOK;
}

// The image data go from the chunks, where they lie, through the inflater to
// the output side.
int KwGenericPngDecoder::DecodeFile(KwPngFileReader &file)
{
    if (!HasSignature(file)) {
        KwReadError("The file does not have PNG signature.");
        return -1;
    }
    KwPngImageData imageData(file);
    if (WalkChunks(file, imageData) != KWOK) {
        return -1;
    }
    // Set before PrepareOutput, which can then weigh the picture's size against the compressed
    // data.
    imageDataLength = imageData.Length();
    if (PrepareOutput() != KWOK) {
        return 0;
    }
    PngInflateOutput output(*this);
    KWRESULT inflated = KwInflate(imageData, imageDataLength, output);
    // Runs even after a failed inflation; the result is 1 only if both succeed.
    KWRESULT ended = EndOutput();
    return inflated == KWOK && ended == KWOK ? 1 : 0;
}

// The file's size, which bounds every chunk; KWERR when it cannot be known.
static KWRESULT FileSize(FILE *fp, uint64_t &size)
{
    // Stays -1 if the seek fails, the same value ftell gives on failure, so one test covers both.
    // On success the position is back at the start.
    long end = -1;
    if (fseek(fp, 0, SEEK_END) == 0) {
        end = ftell(fp);
    }
    if (end < 0 || fseek(fp, 0, SEEK_SET) != 0) {
        KwReadError("The file's size cannot be known.");
        return KWERR;
    }
    size = (uint64_t)end;
    return KWOK;
}

int KwGenericPngDecoder::Decode(const char *fileName)
{
    FILE *fp = KwOpenForReading(fileName, "rb");
    if (fp == nullptr) {
        return -1;
    }
    KwReadPlace place(fileName);
    // Stands when the size cannot be known. The reader lives in the inner block below, so it is
    // gone before fp is closed.
    int result = -1;
    uint64_t size = 0;
    if (FileSize(fp, size) == KWOK) {
        KwPngFileReader file(fp, size);
        result = DecodeFile(file);
    }
    fclose(fp);
    return result;
}
