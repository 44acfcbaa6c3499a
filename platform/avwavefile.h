#ifndef AVWAVEFILE_H
#define AVWAVEFILE_H

// Reading a wave file: the RIFF header, the format chunk right after the
// WAVE tag (tags in any case), then the "data" chunk, every chunk before it
// ("fact", "LIST" and any other) passed over, with the pad byte after an odd
// length. Every length is bounded by the file: the format record takes at
// most its 18 bytes of a longer chunk, a chunk before the data that runs
// past the end refuses the file, and data declared longer than the file is
// cut to what the file holds (in whole sample frames). Only PCM is
// accepted, also when written in the extensible format, which is then
// passed on as plain PCM; a sample rate of 0 and a byte rate other than the
// sample rate times the frame are refused, as the device would take them
// as they are.

#include <stddef.h>
#include <stdint.h>

#include <vector>

// The wave format record handed to the sound device (18 bytes there).
struct AvWaveFormat
{
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

enum
{
    AVWAVE_FORMAT_PCM = 1,
    AVWAVE_FORMAT_EXTENSIBLE = 0xFFFE,
    AVWAVE_MAX_FILE = 32 * 1024 * 1024  // larger files are refused unread
};

struct AvWaveData
{
    AvWaveFormat format;
    std::vector<unsigned char> samples;
};

// Parses the bytes of a whole file. KWOK with the format and the samples;
// KWERR with the reason in why (a static text) and out left empty.
int AvParseWave(const unsigned char *bytes, size_t size, AvWaveData &out, const char **why);

// Loads a file. A missing file gives KWERR silently (the sound then stays
// off); a file that cannot be read gives KWERR and one message naming it.
int AvLoadWave(const char *fileName, AvWaveData &out);

#endif
