// The system's sound device under a real wave output. Where the test
// command gives it a sink file (AERO_SOUND_SINK, an ALSA file sink of a
// throw-away home), the sound must arrive there; without a sound device the
// start must decline cleanly.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>

#include "platform/avsoundplayer.h"

namespace {

// A quarter second of an 8-bit mono square wave at 8000 Hz.
AvWaveData SquareWave()
{
    auto u32 = [](uint32_t v) { return std::string{(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)}; };
    std::string data;
    for (int i = 0; i < 2000; i++) {
        data += (char)(i / 8 % 2 ? 0xE0 : 0x20);
    }
    std::string fmt = std::string("\1\0\1\0", 4) + u32(8000) + u32(8000) + std::string("\1\0\x08\0", 4);
    std::string file = "RIFF" + u32(0) + "WAVEfmt " + u32(16) + fmt + "data" + u32((uint32_t)data.size()) + data;
    AvWaveData wave;
    AvParseWave((const unsigned char *)file.data(), file.size(), wave, nullptr);
    return wave;
}

std::string FileStart(const char *path, size_t n)
{
    std::string bytes(n, 0);
    FILE *fp = fopen(path, "rb");
    if (!fp) {
        return std::string();
    }
    bytes.resize(fread(&bytes[0], 1, n, fp));
    fclose(fp);
    return bytes;
}

TEST(AvWaveOut, PlaysIntoTheSinkOrDeclinesWithoutADevice)
{
    AvWaveData wave = SquareWave();
    ASSERT_EQ(2000u, wave.samples.size());
    AvSoundDevice &device = AvSystemSoundDevice();
    const char *sink = getenv("AERO_SOUND_SINK");
    std::string path = sink ? std::string("Z:") + sink : std::string();
    if (sink) {
        DeleteFileA(path.c_str());  // only this run's samples count
    }
    void *handle = device.Start(wave, 1);
    if (!sink) {
        if (waveOutGetNumDevs() == 0) {
            EXPECT_EQ(nullptr, handle);
        }
        if (handle) {
            device.Stop(handle);
        }
        return;
    }
    ASSERT_NE(nullptr, handle) << "no wave output although a sink is set";
    // Poll until the sound has played through; the bound only keeps a broken
    // device from hanging the test.
    for (int i = 0; i < 500 && device.Position(handle) < wave.samples.size(); i++) {
        Sleep(10);
    }
    EXPECT_GE(device.Position(handle), wave.samples.size());
    device.Stop(handle);
    // The samples themselves arrive: the square wave's first two half waves.
    EXPECT_EQ(std::string(wave.samples.begin(), wave.samples.begin() + 16), FileStart(path.c_str(), 16)) << path;
}

}  // namespace
