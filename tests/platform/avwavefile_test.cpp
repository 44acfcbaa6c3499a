// The wave reader, from RIFF byte strings written out here.
#include <gtest/gtest.h>

#include <string>

#include "platform/avwavefile.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

// Low byte first, as RIFF stores numbers: U16(0xFFFE) gives FE FF. The braces build the string
// from two characters, so a zero byte is kept and does not end it.
std::string U16(unsigned v)
{
    return std::string{(char)(v & 255), (char)(v >> 8 & 255)};
}

// Low half first, so U32(1000) gives E8 03 00 00.
std::string U32(uint32_t v)
{
    return U16(v & 0xFFFF) + U16(v >> 16);
}

// The length is the body's true size and no pad byte follows an odd body. Cases that need a pad or
// a false length write those bytes by hand.
std::string Chunk(const std::string &tag, const std::string &body)
{
    return tag + U32((uint32_t)body.size()) + body;
}

// A PCM format record of the given tag, channels and bits, 8000 Hz.
std::string Format(unsigned tag, unsigned channels, unsigned bits)
{
    // One channel of 16 bits gives a frame of 2 bytes and a byte rate of 16000. The record is 16
    // bytes long with the sample rate at offset 4, the byte rate at 8 and the frame size at 12;
    // the cases that patch it with replace() rely on these offsets.
    unsigned align = channels * bits / 8;
    return U16(tag) + U16(channels) + U32(8000) + U32(8000 * align) + U16(align) + U16(bits);
}

// The extensible format: the record, 22 more bytes, the sub-format first.
std::string Extensible(unsigned subFormat)
{
    // 2 + 4 + 2 + 14 bytes make up the 22 announced. The 14 filler letters are no real sub-format
    // tail, so the case that loads also shows that the reader goes by the first two bytes.
    return Format(0xFFFE, 1, 16) + U16(22) + U16(16) + U32(0) + U16(subFormat) + std::string(14, 'g');
}

const std::string PCM16 = Format(1, 1, 16);
// 16 different letters, or 8 frames of PCM16: a wrong start or a shifted copy shows up in the
// comparison.
const std::string SAMPLES = "abcdefghijklmnop";

std::string Riff(const std::string &wave, const std::string &chunks)
{
    // The length counts the four-letter wave tag and all chunks, but not the 8 bytes before it: 4
    // + 24 + 24 = 52 for the plain case.
    return "RIFF" + U32((uint32_t)(4 + chunks.size())) + wave + chunks;
}

struct WaveCase
{
    const char *name;
    std::string bytes;
    bool loads;
    // Bytes kept, not frames; 0 for a refused file.
    size_t samples;
};

TEST(AvParseWave, ReadsWhatTheFileHoldsAndRefusesTheRest)
{
    // Only the data chunk may claim more than the file holds: it is cut to what is there and then
    // to whole frames, so 7 bytes under a length of 0xFFFFFFFF leave 6. Any other chunk running
    // past the end refuses the file. The format must be the first chunk, while others may stand
    // between it and the data. The patched formats break one rule each: frame size 3 where 2 is
    // due, byte rate 8000 where 16000 is due, and a sample rate of 0 with a byte rate of 0, so
    // that those two still agree.
    const WaveCase cases[] = {
        {"plain", Riff("WAVE", Chunk("fmt ", PCM16) + Chunk("data", SAMPLES)), true, 16},
        {"lower-case tags", Riff("wave", Chunk("FMT ", PCM16) + Chunk("data", SAMPLES)), true, 16},
        {"fact chunk", Riff("WAVE", Chunk("fmt ", PCM16) + Chunk("fact", U32(8)) + Chunk("data", SAMPLES)), true, 16},
        {"chunk before the format", Riff("WAVE", Chunk("LIST", "xx") + Chunk("fmt ", PCM16) + Chunk("data", SAMPLES)),
         false, 0},
        {"long format chunk", Riff("WAVE", Chunk("fmt ", PCM16 + U16(2) + "zz") + Chunk("data", SAMPLES)), true, 16},
        {"extensible PCM", Riff("WAVE", Chunk("fmt ", Extensible(1)) + Chunk("data", SAMPLES)), true, 16},
        {"extensible float", Riff("WAVE", Chunk("fmt ", Extensible(3)) + Chunk("data", SAMPLES)), false, 0},
        {"extensible cut short", Riff("WAVE", Chunk("fmt ", Format(0xFFFE, 1, 16) + U16(0)) + Chunk("data", SAMPLES)),
         false, 0},
        {"format too short", Riff("WAVE", Chunk("fmt ", PCM16.substr(0, 14)) + Chunk("data", SAMPLES)), false, 0},
        {"format past the end", Riff("WAVE", "fmt " + U32(1000) + PCM16), false, 0},
        {"not PCM", Riff("WAVE", Chunk("fmt ", Format(3, 1, 32)) + Chunk("data", SAMPLES)), false, 0},
        {"inconsistent frame", Riff("WAVE", Chunk("fmt ", Format(1, 1, 16).replace(12, 2, U16(3))) +
                                                Chunk("data", SAMPLES)),
         false, 0},
        {"no channels", Riff("WAVE", Chunk("fmt ", Format(1, 0, 16)) + Chunk("data", SAMPLES)), false, 0},
        {"data longer than the file", Riff("WAVE", Chunk("fmt ", PCM16) + "data" + U32(1000000) + SAMPLES), true,
         16},
        {"cut to whole frames", Riff("WAVE", Chunk("fmt ", PCM16) + "data" + U32(0xFFFFFFFFu) + "abcdefg"), true, 6},
        {"fact past the end", Riff("WAVE", Chunk("fmt ", PCM16) + "fact" + U32(0x7FFFFFFF) + SAMPLES), false, 0},
        {"text chunk before the data", Riff("WAVE", Chunk("fmt ", PCM16) + Chunk("LIST", "INFOISFT") +
                                                        Chunk("data", SAMPLES)),
         true, 16},
        {"fact and two other chunks before the data",
         Riff("WAVE", Chunk("fmt ", PCM16) + Chunk("fact", U32(8)) + Chunk("LIST", "INFO") + Chunk("cue ", U32(0)) +
                          Chunk("data", SAMPLES)),
         true, 16},
        {"odd chunk and its pad byte", Riff("WAVE", Chunk("fmt ", PCM16) + Chunk("junk", "abc") + std::string(1, '\0') +
                                                         Chunk("data", SAMPLES)),
         true, 16},
        {"upper-case data tag", Riff("WAVE", Chunk("fmt ", PCM16) + Chunk("DATA", SAMPLES)), true, 16},
        {"chunk before the data past the end", Riff("WAVE", Chunk("fmt ", PCM16) + "LIST" + U32(1000) + SAMPLES), false,
         0},
        {"no data chunk", Riff("WAVE", Chunk("fmt ", PCM16) + Chunk("LIST", SAMPLES)), false, 0},
        {"sample rate 0", Riff("WAVE", Chunk("fmt ", Format(1, 1, 16).replace(4, 8, U32(0) + U32(0))) +
                                           Chunk("data", SAMPLES)),
         false, 0},
        {"byte rate not rate times frame", Riff("WAVE", Chunk("fmt ", Format(1, 1, 16).replace(8, 4, U32(8000))) +
                                                            Chunk("data", SAMPLES)),
         false, 0},
        {"ends after the format", Riff("WAVE", Chunk("fmt ", PCM16)), false, 0},
        {"ends in the data length", Riff("WAVE", Chunk("fmt ", PCM16) + "data" + U16(4)), false, 0},
        {"header only", "RIFF" + U32(4) + "WAVE", false, 0},
        {"empty", "", false, 0},
    };
    for (const WaveCase &c : cases) {
        // New for each case, so nothing from an earlier file can pass for this one's result.
        AvWaveData wave;
        const char *why = nullptr;
        int ok = AvParseWave((const unsigned char *)c.bytes.data(), c.bytes.size(), wave, &why);
        EXPECT_EQ(c.loads ? 1 : 0, ok) << c.name << ": " << (why ? why : "");
        // A reason is given exactly when the file is refused.
        EXPECT_EQ(c.loads, why == nullptr) << c.name;
        EXPECT_EQ(c.samples, wave.samples.size()) << c.name;
        if (c.loads) {
            // The kept bytes are a prefix of SAMPLES: "abcdef" for the case cut to 6.
            EXPECT_EQ(std::string(SAMPLES, 0, c.samples), std::string(wave.samples.begin(), wave.samples.end()))
                << c.name;
            // Holds for the long and the extensible formats too: both come out as plain PCM, with
            // tag 0xFFFE turned into 1 and the extra size dropped.
            EXPECT_EQ(1, wave.format.formatTag) << c.name;
            EXPECT_EQ(0, wave.format.extraSize) << c.name;
            EXPECT_EQ(2, wave.format.blockAlign) << c.name;
            EXPECT_EQ(8000u, wave.format.samplesPerSec) << c.name;
        } else {
            // Also when the format itself was good and the refusal came later, as with no data
            // chunk.
            EXPECT_EQ(0, wave.format.formatTag) << c.name;
        }
    }
}

TEST(AvLoadWave, MissingFileIsSilentAndABadOneNamedOnce)
{
    aerotest::ScratchFolder folder("wave");
    aerotest::CaptureLog log;
    AvWaveData wave;
    // Returns 0 just as a bad file does; only the log tells the two apart.
    EXPECT_EQ(0, AvLoadWave(folder.File("missing.wav").c_str(), wave));
    EXPECT_EQ("", log.Take());

    folder.Write("bad.wav", Riff("WAVE", Chunk("fmt ", Format(3, 1, 32)) + Chunk("data", SAMPLES)));
    EXPECT_EQ(0, AvLoadWave(folder.File("bad.wav").c_str(), wave));
    // Take also empties the log, so the last check sees only what the good file caused.
    std::string message = log.Take();
    EXPECT_NE(std::string::npos, message.find("bad.wav")) << message;
    EXPECT_NE(std::string::npos, message.find("not PCM")) << message;

    folder.Write("good.wav", Riff("WAVE", Chunk("fmt ", PCM16) + Chunk("data", SAMPLES)));
    // The same wave object, after two failed loads, takes a good file and logs nothing.
    EXPECT_EQ(1, AvLoadWave(folder.File("good.wav").c_str(), wave));
    EXPECT_EQ(16u, wave.samples.size());
    EXPECT_EQ("", log.Take());
}

}  // namespace
