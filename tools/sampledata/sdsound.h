#ifndef SDSOUND_H
#define SDSOUND_H

// The 23 sounds of "sound/", synthesised: tones, noise and envelopes.
//
// Each file is RIFF/WAVE with the "fmt " chunk (16 bytes, PCM) directly after
// "WAVE" and the "data" chunk next, the order the engine's reader needs;
// 16-bit mono at 22050 Hz. Looping sounds (engines, gun, warning) hold a
// whole number of periods of every tone in them, so the loop seam is smooth.
// Noise comes from a small generator of our own with a fixed seed per file.

#include <stdint.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/kwconstants.h"

const int sdSampleRate = 22050;

// xorshift32: the same sequence on every system.
class SdNoise
{
public:
    explicit SdNoise(uint32_t seed) : state(seed ? seed : 1u)
    {
    }
    double Next()  // -1..1
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (double)(state >> 8) / 8388607.5 - 1.0;
    }

private:
    uint32_t state;
};

struct SdSound
{
    const char *file;
    double seconds;
    bool loop;
    double tone;   // Hz, 0: none
    double tone2;  // a second tone, 0: none
    double noise;  // noise amount 0..1
    double sweep;  // tone factor from start to end (1: steady)
    double decay;  // per second, 0: steady
    double burst;  // on/off rate of the noise in Hz, 0: continuous
};

inline const std::vector<SdSound> &SdSounds()
{
    static const std::vector<SdSound> sounds = {
        {"sound/damage.wav", 0.4, false, 900, 1370, 0.5, 0.6, 8, 0},
        {"sound/gun.wav", 0.2, true, 0, 0, 0.9, 1, 0, 15},
        {"sound/missile.wav", 1.5, false, 300, 0, 0.8, 3, 1, 0},
        {"sound/bang.wav", 0.6, false, 60, 0, 0.9, 0.5, 7, 0},
        {"sound/blast.wav", 1.2, false, 45, 0, 0.8, 0.6, 3, 0},
        {"sound/enginelow.wav", 1.0, true, 110, 0, 0.15, 1, 0, 0},
        {"sound/enginemid.wav", 1.0, true, 150, 0, 0.2, 1, 0, 0},
        {"sound/enginehigh.wav", 1.0, true, 200, 0, 0.25, 1, 0, 0},
        {"sound/enginemax.wav", 1.0, true, 260, 0, 0.4, 1, 0, 0},
        {"sound/burner.wav", 1.0, true, 50, 0, 0.7, 1, 0, 0},
        {"sound/touchdwn.wav", 0.5, false, 3000, 2100, 0.6, 1, 12, 0},
        {"sound/engine.wav", 1.0, true, 130, 0, 0.2, 1, 0, 0},
        {"sound/hit.wav", 0.2, false, 90, 0, 0.5, 0.7, 15, 0},
        {"sound/warning.wav", 1.0, true, 800, 600, 0, 1, 0, 0},
        {"sound/blast2.wav", 1.5, false, 40, 0, 0.9, 0.5, 2, 0},
        {"sound/retractldg.wav", 1.5, false, 420, 0, 0.1, 0.6, 0.3, 0},
        {"sound/extendldg.wav", 1.5, false, 380, 0, 0.1, 1, 0.3, 0},
        {"sound/proplow.wav", 1.0, true, 40, 0, 0.1, 1, 0, 0},
        {"sound/propmid.wav", 1.0, true, 55, 0, 0.1, 1, 0, 0},
        {"sound/prophigh.wav", 1.0, true, 70, 0, 0.1, 1, 0, 0},
        {"sound/propmax.wav", 1.0, true, 85, 0, 0.15, 1, 0, 0},
        {"sound/bombsaway.wav", 0.3, false, 1500, 0, 0.5, 0.3, 10, 0},
        {"sound/rocket.wav", 0.8, false, 0, 0, 0.8, 1, 2, 0},
    };
    return sounds;
}

// A loop's tone, moved to the nearest frequency whose period is a whole
// number of samples.
inline double SdLoopTone(double hz)
{
    return hz > 0.0 ? (double)sdSampleRate / std::floor((double)sdSampleRate / hz + 0.5) : 0.0;
}

inline int SdSampleCount(const SdSound &s)
{
    int n = (int)std::floor(s.seconds * sdSampleRate + 0.5);
    if (s.loop && s.tone > 0.0) {
        int period = (int)std::floor((double)sdSampleRate / s.tone + 0.5);
        n = n / period * period;
    }
    return n;
}

inline std::vector<int16_t> SdSynthesize(const SdSound &s, uint32_t seed)
{
    const double pi = KW_PI;
    SdNoise noise(seed);
    int n = SdSampleCount(s);
    std::vector<int16_t> samples(n);
    double tone = s.loop ? SdLoopTone(s.tone) : s.tone;
    double tone2 = s.loop ? SdLoopTone(s.tone2) : s.tone2;
    double phase = 0.0, phase2 = 0.0;
    double smooth = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = (double)i / sdSampleRate, f = (double)i / n;
        double k = 1.0 + (s.sweep - 1.0) * f;
        phase += 2.0 * pi * tone * k / sdSampleRate;
        phase2 += 2.0 * pi * tone2 * k / sdSampleRate;
        double v = 0.0;
        if (tone > 0.0) {
            v += std::sin(phase);
        }
        if (tone2 > 0.0) {
            // A two-tone beep alternates; otherwise the second tone is a partial.
            bool second = s.noise == 0.0 && std::fmod(t, 0.5) >= 0.25;
            v = s.noise == 0.0 ? (second ? std::sin(phase2) : v) : v + 0.6 * std::sin(phase2);
        }
        // Low-passed noise for rumble, raw noise for hiss.
        double r = noise.Next();
        smooth += (r - smooth) * (tone > 0.0 && tone < 120.0 ? 0.08 : 0.6);
        double hiss = tone > 0.0 && tone < 120.0 ? smooth * 3.0 : r;
        if (s.burst > 0.0 && std::fmod(t * s.burst, 1.0) >= 0.5) {
            hiss = 0.0;
        }
        v = v * (1.0 - s.noise) + hiss * s.noise;
        double envelope = s.decay > 0.0 ? std::exp(-s.decay * t) : 1.0;
        if (!s.loop) {
            envelope *= std::fmin(1.0, t / 0.005) * std::fmin(1.0, (s.seconds - t) / 0.01);
        }
        double x = 0.6 * v * envelope;
        x = x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x);
        samples[i] = (int16_t)std::lround(x * 32000.0);
    }
    return samples;
}

inline void SdPut32(std::string &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out += (char)((v >> (8 * i)) & 0xff);
    }
}

inline void SdPut16(std::string &out, uint32_t v)
{
    out += (char)(v & 0xff);
    out += (char)((v >> 8) & 0xff);
}

inline std::string SdWaveFile(const std::vector<int16_t> &samples)
{
    uint32_t dataBytes = (uint32_t)samples.size() * 2;
    std::string w = "RIFF";
    SdPut32(w, 36 + dataBytes);
    w += "WAVEfmt ";
    SdPut32(w, 16);
    SdPut16(w, 1);  // PCM
    SdPut16(w, 1);  // mono
    SdPut32(w, sdSampleRate);
    SdPut32(w, sdSampleRate * 2);
    SdPut16(w, 2);
    SdPut16(w, 16);
    w += "data";
    SdPut32(w, dataBytes);
    for (int16_t s : samples) {
        SdPut16(w, (uint16_t)s);
    }
    return w;
}

#endif
