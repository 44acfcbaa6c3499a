#include "platform/avwavefile.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwresult.h"

namespace {

// Reads little-endian fields from the bytes, never past their end.
class Reader
{
public:
    Reader(const unsigned char *bytes, size_t size) : p(bytes), size(size)
    {
    }
    bool Skip(size_t n)
    {
        if (n > Left()) {
            return false;
        }
        pos += n;
        return true;
    }
    bool U32(uint32_t &v)
    {
        if (Left() < 4) {
            return false;
        }
        v = (uint32_t)p[pos] | (uint32_t)p[pos + 1] << 8 | (uint32_t)p[pos + 2] << 16 | (uint32_t)p[pos + 3] << 24;
        pos += 4;
        return true;
    }
    bool Bytes(unsigned char *out, size_t n)
    {
        if (n > Left()) {
            return false;
        }
        memcpy(out, p + pos, n);
        pos += n;
        return true;
    }
    size_t Left() const
    {
        return size - pos;
    }
    const unsigned char *Here() const
    {
        return p + pos;
    }

private:
    const unsigned char *p;
    size_t size, pos = 0;
};

uint16_t U16At(const unsigned char *b)
{
    return (uint16_t)(b[0] | b[1] << 8);
}

uint32_t U32At(const unsigned char *b)
{
    return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
}

// The format chunk: its first 18 bytes (at most) make the record; the
// extensible form's sub-format, 24 bytes in, must be PCM.
const char *ReadFormat(const unsigned char *chunk, uint32_t length, AvWaveFormat &f)
{
    if (length < 16) {
        return "the format chunk is shorter than 16 bytes";
    }
    f.formatTag = U16At(chunk);
    f.channels = U16At(chunk + 2);
    f.samplesPerSec = U32At(chunk + 4);
    f.avgBytesPerSec = U32At(chunk + 8);
    f.blockAlign = U16At(chunk + 12);
    f.bitsPerSample = U16At(chunk + 14);
    f.extraSize = 0;
    if (f.formatTag == AVWAVE_FORMAT_EXTENSIBLE) {
        if (length < 40 || U16At(chunk + 24) != AVWAVE_FORMAT_PCM) {
            return "the extensible format holds no PCM";
        }
        f.formatTag = AVWAVE_FORMAT_PCM;
    }
    if (f.formatTag != AVWAVE_FORMAT_PCM) {
        return "the format is not PCM";
    }
    if (f.channels == 0 || f.bitsPerSample == 0 || f.bitsPerSample % 8 != 0 ||
        f.blockAlign != f.channels * (f.bitsPerSample / 8)) {
        return "the PCM format is inconsistent";
    }
    if (f.samplesPerSec == 0) {
        return "the sample rate is 0";
    }
    // The device takes the record as it is: a byte rate that the sample rate
    // and the frame do not give is no PCM format at all.
    if ((uint64_t)f.samplesPerSec * f.blockAlign != f.avgBytesPerSec) {
        return "the byte rate does not follow from the sample rate and the frame";
    }
    return nullptr;
}

// Passes over a chunk of the given length and, after an odd length, the pad
// byte that keeps the next chunk on an even offset.
bool SkipChunk(Reader &r, uint32_t length)
{
    return r.Skip(length) && (length % 2 == 0 || r.Left() == 0 || r.Skip(1));
}

bool IsTag(const unsigned char *tag, const char *name)
{
    for (int i = 0; i < 4; ++i) {
        if (toupper(tag[i]) != name[i]) {
            return false;
        }
    }
    return true;
}

const char *Parse(Reader &r, AvWaveData &out)
{
    unsigned char tag[8];
    if (!r.Skip(8) || !r.Bytes(tag, 8)) {
        return "the file is too short for a wave header";
    }
    for (unsigned char &c : tag) {
        c = (unsigned char)toupper(c);
    }
    uint32_t length;
    if (memcmp(tag, "WAVEFMT ", 8) != 0) {
        return "the format chunk does not follow the WAVE tag";
    }
    if (!r.U32(length) || length > r.Left()) {
        return "the format chunk runs past the end of the file";
    }
    if (const char *why = ReadFormat(r.Here(), length, out.format)) {
        return why;
    }
    SkipChunk(r, length);
    // Every chunk up to the data ("fact", "LIST" and the like) is passed
    // over; each takes at least its 8 header bytes of the file.
    for (;;) {
        if (!r.Bytes(tag, 4) || !r.U32(length)) {
            return "the file ends before the data chunk";
        }
        if (IsTag(tag, "DATA")) {
            break;
        }
        if (!SkipChunk(r, length)) {
            return "a chunk before the data runs past the end of the file";
        }
    }
    // Data declared longer than the file: only what is there, in whole
    // frames, is played.
    size_t n = length < r.Left() ? length : r.Left();
    n -= n % out.format.blockAlign;
    out.samples.assign(r.Here(), r.Here() + n);
    return nullptr;
}

}  // namespace

int AvParseWave(const unsigned char *bytes, size_t size, AvWaveData &out, const char **why)
{
    Reader r(bytes, size);
    out = AvWaveData();
    const char *failure = size > AVWAVE_MAX_FILE ? "the file is too large" : Parse(r, out);
    if (why) {
        *why = failure;
    }
    if (failure) {
        out = AvWaveData();
        return KWERR;
    }
    return KWOK;
}

int AvLoadWave(const char *fileName, AvWaveData &out)
{
    out = AvWaveData();
    FILE *fp = fopen(fileName, "rb");
    if (!fp) {
        return KWERR;
    }
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    size_t got;
    while ((got = fread(block, 1, sizeof block, fp)) > 0 && bytes.size() <= AVWAVE_MAX_FILE) {
        bytes.insert(bytes.end(), block, block + got);
    }
    bool readError = ferror(fp) != 0;
    fclose(fp);
    const char *why = "the file cannot be read";
    if (!readError && AvParseWave(bytes.data(), bytes.size(), out, &why)) {
        return KWOK;
    }
    KwLogAt(KWLOG_ERROR, fileName, 0, "Cannot load the sound: %s.\n", why);
    return KWERR;
}
