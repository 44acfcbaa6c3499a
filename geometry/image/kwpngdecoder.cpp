#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwreadtext.h"
#include "geometry/image/kwbytes.h"
#include "geometry/image/kwinflate.h"
#include "geometry/image/kwpng.h"

void KwPngPalette::Free()
{
    delete[] entry;
    entry = nullptr;
    nEntry = 0;
}

void KwPngPalette::Set(int n, const unsigned char *rgb)
{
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
        key = INT_MAX;
    }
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
        if (OutputByte(bytes[i]) != 1) {
            return 0;
        }
    }
    return 1;
}

KWBOOL KwPngCheckSignature(const unsigned char *file, size_t size)
{
    static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    return size >= 8 && memcmp(file, signature, 8) == 0 ? KWTRUE : KWFALSE;
}

// Length (big-endian), type, data and CRC, all inside the file.
KWRESULT KwPngReadChunk(const unsigned char *file, size_t size, size_t *pos, KwPngChunk *chunk)
{
    if (*pos > size || size - *pos < 12) {
        return KWERR;
    }
    const unsigned char *p = file + *pos;
    uint32_t length = KwGetBigEndianInt(p);
    if (length > size - *pos - 12) {
        return KWERR;
    }
    chunk->length = length;
    memcpy(chunk->type, p + 4, 4);
    chunk->data = p + 8;
    *pos += 12 + (size_t)length;
    return KWOK;
}

static int BigEndianShort(const unsigned char *p)
{
    return (p[0] << 8) | p[1];
}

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
        int n = chunk.length < 256 ? (int)chunk.length : 256;
        memcpy(decoder.paletteAlpha, chunk.data, (size_t)n);
        decoder.paletteAlphaCount = n;
    }
}

static int FieldToInt(uint32_t v)
{
    return v > (uint32_t)INT_MAX ? -1 : (int)v;
}

void KwGenericPngDecoder::ReadHeaderChunk(const unsigned char *data, uint32_t length)
{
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
    KwLog(KWLOG_INFO, "Width=%d Height=%d\n", header.width, header.height);
    KwLog(KWLOG_INFO, "bitDepth=%d\n", header.bitDepth);
    KwLog(KWLOG_INFO, "colorType=%d\n", header.colorType);
    KwLog(KWLOG_INFO, "compressionMethod=%d\n", header.compressionMethod);
    KwLog(KWLOG_INFO, "filterMethod=%d\n", header.filterMethod);
    KwLog(KWLOG_INFO, "interlaceMethod=%d\n", header.interlaceMethod);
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
    KwGenericPngDecoder &decoder;
};

bool IsType(const KwPngChunk &chunk, const char *name)
{
    return memcmp(chunk.type, name, 4) == 0;
}

}  // namespace

// Walks the chunks of the file held in memory. The image data of all IDAT
// chunks are gathered at the front of the same buffer: each lies behind what
// was gathered so far, so they only ever move toward the front.
int KwGenericPngDecoder::DecodeFileImage(unsigned char *file, size_t size)
{
    if (KwPngCheckSignature(file, size) != KWTRUE) {
        KwReadError("The file does not have PNG signature.");
        return -1;
    }
    size_t pos = 8;
    size_t gathered = 0;
    KwPngChunk chunk;
    while (KwPngReadChunk(file, size, &pos, &chunk) == KWOK) {
        KwLog(KWLOG_INFO, "Chunk name=%c%c%c%c\n", chunk.type[0], chunk.type[1], chunk.type[2],
              chunk.type[3]);
        if (IsType(chunk, "IEND")) {
            break;
        }
        if (chunk.length == 0) {
            continue;
        }
        if (IsType(chunk, "IHDR")) {
            ReadHeaderChunk(chunk.data, chunk.length);
        } else if (IsType(chunk, "PLTE")) {
            if (chunk.length % 3 != 0) {
                KwReadError("PLTE chunk length %u is not a multiple of 3.", (unsigned)chunk.length);
                return -1;
            }
            palette.Set((int)(chunk.length / 3), chunk.data);
            KwLog(KWLOG_INFO, "%d palette entries\n", palette.nEntry);
        } else if (IsType(chunk, "tRNS")) {
            KwPngSetTransparency(*this, chunk);
        } else if (IsType(chunk, "gAMA") && chunk.length >= 4) {
            gamma = FieldToInt(KwGetBigEndianInt(chunk.data));
            KwLog(KWLOG_INFO, "Gamma %d (default=%d)\n", gamma, 100000);
        } else if (IsType(chunk, "IDAT")) {
            memmove(file + gathered, chunk.data, chunk.length);
            gathered += chunk.length;
        }
    }
    imageDataLength = gathered;
    if (PrepareOutput() != KWOK) {
        return 0;
    }
    PngInflateOutput output(*this);
    KWRESULT inflated = KwInflate(file, gathered, output);
    KWRESULT ended = EndOutput();
    return inflated == KWOK && ended == KWOK ? 1 : 0;
}

// Compressed data cannot be much larger than the 8-byte pixels of the
// largest image allowed.
const unsigned long long kMaxPngFileBytes = 8ull * KWPNG_MAX_PIXELS;

// The whole file in one new[] block; KWERR when it cannot be read.
static KWRESULT ReadWholeFile(FILE *fp, unsigned char **file, size_t *size)
{
    if (fseek(fp, 0, SEEK_END) != 0) {
        return KWERR;
    }
    // A size that no image of the pixel bound needs is refused before the
    // allocation (a folder opened as a file once claimed 2^63 bytes).
    long end = ftell(fp);
    if (end < 0 || fseek(fp, 0, SEEK_SET) != 0) {
        KwReadError("The file's size cannot be known.");
        return KWERR;
    }
    if ((unsigned long long)end > kMaxPngFileBytes) {
        KwReadError("The file is too large for an image (%lld bytes).", (long long)end);
        return KWERR;
    }
    *size = (size_t)end;
    *file = new (std::nothrow) unsigned char[*size + 1];
    if (*file == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwGenericPngDecoder::Decode()");
        return KWERR;
    }
    if (fread(*file, 1, *size, fp) != *size) {
        KwReadError("The file cannot be read to its end.");
        delete[] *file;
        *file = nullptr;
        return KWERR;
    }
    return KWOK;
}

int KwGenericPngDecoder::Decode(const char *fileName)
{
    FILE *fp = KwOpenForReading(fileName, "rb");
    if (fp == nullptr) {
        return -1;
    }
    KwReadPlace place(fileName);
    unsigned char *file = nullptr;
    size_t size = 0;
    KWRESULT read = ReadWholeFile(fp, &file, &size);
    fclose(fp);
    if (read != KWOK) {
        return -1;
    }
    int result = DecodeFileImage(file, size);
    delete[] file;
    return result;
}
