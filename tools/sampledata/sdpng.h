#ifndef SDPNG_H
#define SDPNG_H

// PNG files for the two textures of "misc/".
//
// SdPngFile writes an 8-bit RGB (colour type 2) or RGBA (colour type 6)
// picture, top row first, every row with filter 0, in one IDAT chunk whose
// zlib stream holds stored (uncompressed) deflate blocks of at most 65535
// bytes. The chunk CRC (CRC-32, polynomial 0xEDB88320) and the zlib Adler-32
// are computed here.
//
// groundtile.png: 64 x 64 grey patches and grain around 218, wrapping at
// its edges; it modulates every filled map element and repeats every 50 m. rwlight.png: 32 x 32
// white with a round alpha fall-off, the sprite of every field light.

#include <stdint.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/sampledata/sdsound.h"

inline uint32_t SdCrc32(const std::string &bytes)
{
    uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xffffffffu;
}

inline uint32_t SdAdler32(const std::string &bytes)
{
    uint32_t a = 1, b = 0;
    for (unsigned char c : bytes) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

inline void SdPutBig32(std::string &out, uint32_t v)
{
    for (int i = 3; i >= 0; --i) {
        out += (char)((v >> (8 * i)) & 0xff);
    }
}

inline void SdPngChunk(std::string &out, const char *type, const std::string &data)
{
    SdPutBig32(out, (uint32_t)data.size());
    std::string body = std::string(type, 4) + data;
    out += body;
    SdPutBig32(out, SdCrc32(body));
}

// channels 3 (RGB) or 4 (RGBA); pixels row by row from the top.
inline std::string SdPngFile(int width, int height, int channels, const std::vector<uint8_t> &pixels)
{
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append((const char *)&pixels[(size_t)y * width * channels], (size_t)width * channels);
    }
    std::string z;
    z += (char)0x78;
    z += (char)0x01;
    size_t pos = 0;
    do {
        size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        z += (char)(pos + n == raw.size() ? 1 : 0);
        z += (char)(n & 0xff);
        z += (char)(n >> 8);
        z += (char)(~n & 0xff);
        z += (char)((~n >> 8) & 0xff);
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    SdPutBig32(z, SdAdler32(raw));

    std::string ihdr;
    SdPutBig32(ihdr, (uint32_t)width);
    SdPutBig32(ihdr, (uint32_t)height);
    ihdr += (char)8;
    ihdr += (char)(channels == 4 ? 6 : 2);
    ihdr += std::string(3, '\0');  // deflate, adaptive filtering, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    SdPngChunk(png, "IHDR", ihdr);
    SdPngChunk(png, "IDAT", z);
    SdPngChunk(png, "IEND", "");
    return png;
}

// Value noise that wraps around a square of n x n pixels: random values on
// a lattice of cells x cells points, blended smoothly between them, -1..1.
inline std::vector<double> SdWrappingNoise(int n, int cells, uint32_t seed)
{
    SdNoise noise(seed);
    std::vector<double> lattice((size_t)cells * cells);
    for (double &v : lattice) {
        v = noise.Next();
    }
    auto at = [&](int i, int j) { return lattice[(size_t)(j % cells) * cells + (i % cells)]; };
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    std::vector<double> out((size_t)n * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            double u = (double)x * cells / n, v = (double)y * cells / n;
            int i = (int)u, j = (int)v;
            double fu = smooth(u - i), fv = smooth(v - j);
            double top = at(i, j) + (at(i + 1, j) - at(i, j)) * fu;
            double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fu;
            out[(size_t)y * n + x] = top + (bottom - top) * fv;
        }
    }
    return out;
}

// Grey patches of two sizes and a fine grain, around 218 (170 to 255):
// it darkens every filled map element a little and unevenly, so that
// grass, fields and asphalt show a texture that stays on the ground as
// the eye moves. It wraps at its edges, as it repeats every 50 m.
inline std::string SdGroundTile()
{
    const int n = 64;
    const std::vector<double> patches = SdWrappingNoise(n, 4, 20240611u), spots = SdWrappingNoise(n, 16, 977u);
    SdNoise grain(31337u);
    std::vector<uint8_t> px;
    for (int i = 0; i < n * n; ++i) {
        long v = std::lround(218.0 + 18.0 * patches[i] + 10.0 * spots[i] + 6.0 * grain.Next());
        v = v < 170 ? 170 : (v > 255 ? 255 : v);
        px.insert(px.end(), {(uint8_t)v, (uint8_t)v, (uint8_t)v});
    }
    return SdPngFile(n, n, 3, px);
}

inline std::string SdRunwayLight()
{
    std::vector<uint8_t> px;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            double dx = x - 15.5, dy = y - 15.5;
            double r = std::sqrt(dx * dx + dy * dy) / 16.0;
            double a = r >= 1.0 ? 0.0 : (1.0 - r) * (1.0 - r);
            px.insert(px.end(), {255, 255, 255, (uint8_t)std::lround(a * 255.0)});
        }
    }
    return SdPngFile(32, 32, 4, px);
}

#endif
