// PNG decoding speed: this library's decoder against the system's PNG
// library, on one set of generated images written by that library at its
// default compression. Both read the same files and give RGBA pixels, top
// line first. Prints the ratio of the two times (target: at most 1.5).

#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "geometry/image/kwpng.h"
#include "tests/geometry/image/libpngreference.h"

namespace {

typedef std::vector<unsigned char> Bytes;

struct BenchImage {
    const char *name;
    libpngref::Header header;
};

const BenchImage benchImages[] = {
    {"rgba8", {512, 512, 8, PNG_COLOR_TYPE_RGBA, 0}},
    {"rgb8", {512, 512, 8, PNG_COLOR_TYPE_RGB, 0}},
    {"rgb8-interlaced", {512, 512, 8, PNG_COLOR_TYPE_RGB, 1}},
    {"grey8", {512, 512, 8, PNG_COLOR_TYPE_GRAY, 0}},
    {"palette8-trns", {512, 512, 8, PNG_COLOR_TYPE_PALETTE, 0}},
    {"palette4", {512, 512, 4, PNG_COLOR_TYPE_PALETTE, 0}},
    {"rgba16", {256, 256, 16, PNG_COLOR_TYPE_RGBA, 0}},
};

uint32_t noiseState = 12345;

int Noise(int range)
{
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return (int)(noiseState % (uint32_t)range);
}

// Smooth shapes with a little grain, like a rendered texture.
int Sample(int x, int y, int channel, int maxValue)
{
    double v = 0.5 + 0.25 * sin(x * 0.02 + channel) + 0.2 * cos(y * 0.031 - channel * 0.7) +
               0.05 * sin((x + y) * 0.2);
    int s = (int)(v * maxValue) + Noise(3) - 1;
    return s < 0 ? 0 : s > maxValue ? maxValue : s;
}

Bytes MakeRow(const libpngref::Header &h, int y)
{
    int channels = h.colorType == PNG_COLOR_TYPE_RGBA  ? 4
                   : h.colorType == PNG_COLOR_TYPE_RGB ? 3
                                                       : 1;
    int maxValue = h.colorType == PNG_COLOR_TYPE_PALETTE ? (1 << h.bitDepth) - 1
                                                         : (1 << h.bitDepth) - 1;
    Bytes row;
    int acc = 0, bits = 0;
    for (int x = 0; x < h.width; ++x) {
        for (int c = 0; c < channels; ++c) {
            int s = Sample(x, y, c, maxValue);
            if (h.bitDepth == 16) {
                row.push_back((unsigned char)(s >> 8));
                row.push_back((unsigned char)s);
            } else if (h.bitDepth == 8) {
                row.push_back((unsigned char)s);
            } else {
                acc = (acc << h.bitDepth) | s;
                if ((bits += h.bitDepth) == 8) {
                    row.push_back((unsigned char)acc);
                    acc = bits = 0;
                }
            }
        }
    }
    return row;
}

std::vector<std::string> files;

void MakeFiles()
{
    for (const BenchImage &image : benchImages) {
        std::vector<Bytes> rows;
        for (int y = 0; y < image.header.height; ++y) {
            rows.push_back(MakeRow(image.header, y));
        }
        Bytes palette, trns;
        if (image.header.colorType == PNG_COLOR_TYPE_PALETTE) {
            for (int i = 0; i < (1 << image.header.bitDepth) * 3; ++i) {
                palette.push_back((unsigned char)(i * 7));
            }
            if (image.header.bitDepth == 8) {
                trns.assign(64, 128);
            }
        }
        Bytes file = libpngref::Write(image.header, rows, palette, trns, 6);
        std::string path = std::string("bench_png_") + image.name + ".png";
        FILE *fp = fopen(path.c_str(), "wb");
        if (fp == nullptr || fwrite(file.data(), 1, file.size(), fp) != file.size()) {
            fprintf(stderr, "cannot write %s\n", path.c_str());
        }
        if (fp != nullptr) {
            fclose(fp);
        }
        files.push_back(path);
    }
}

// The decoder traces on standard output; keep that out of the report.
class QuietStdout
{
public:
    QuietStdout()
    {
        fflush(stdout);
        saved = dup(1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout()
    {
        fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }

private:
    int saved;
};

double secondsPerRun[2];  // this decoder, the reference

template <class Decode>
void RunTimed(benchmark::State &state, int slot, Decode decode)
{
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const std::string &file : files) {
            decode(file);
        }
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    secondsPerRun[slot] = elapsed.count() / (double)state.iterations();
}

void BM_ThisDecoder(benchmark::State &state)
{
    QuietStdout quiet;
    RunTimed(state, 0, [&](const std::string &file) {
        KwRawPngDecoder decoder;
        if (decoder.Decode(file.c_str()) != 1) {
            state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(decoder.rgba);
    });
}

void BM_Libpng(benchmark::State &state)
{
    std::vector<libpngref::Rgba> images(files.size());
    RunTimed(state, 1, [&](const std::string &file) {
        libpngref::Rgba &image = images[(size_t)(&file - files.data())];
        libpngref::ReadRgba(file.c_str(), image);
        if (!image.ok) {
            state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(image.pixels.data());
    });
}

BENCHMARK(BM_ThisDecoder)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Libpng)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char **argv)
{
    MakeFiles();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (secondsPerRun[0] > 0 && secondsPerRun[1] > 0) {
        printf("PNG decoding time, this decoder / libpng: %.2f (target: at most 1.50)\n",
               secondsPerRun[0] / secondsPerRun[1]);
    }
    return 0;
}
