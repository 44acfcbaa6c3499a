// PNG decoding speed, kind by kind: this library's decoder against the
// system's PNG library on generated images of every colour type and depth,
// plain and interlaced, with and without transparency, written by that
// library at its default compression. The images are smooth shapes with a
// little grain, like a rendered texture or a clean photograph; two more, in
// 8-bit RGB and RGBA, are grainy photographs (finer detail and the noise of
// a sensor, some 2.5 levels of 255), which compress less and leave more of
// the decoding to the literal bytes. Both decoders read the same file and
// give RGBA pixels, top line first; before timing, the pixels of the two are
// compared byte for byte and any difference fails the run. Prints per kind
// the processor time of each and their ratio beside the goal (at most 0.7
// for the 8-bit truecolour photographs, grainy and smooth, 0.8 for every
// other kind). Each figure is the least of three rounds.

#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/budget.h"
#include "geometry/image/kwpng.h"
#include "tests/geometry/image/libpngreference.h"

namespace {

typedef std::vector<unsigned char> Bytes;

struct Kind {
    const char *name;
    libpngref::Header header;
    bool transparent;  // a tRNS chunk: palette alphas or a colour key
    double goal;       // our time / the library's, at most
    bool grainy;       // a grainy photograph, else smooth shapes
};

const Kind kinds[] = {
    {"rgb8", {512, 512, 8, PNG_COLOR_TYPE_RGB, 0}, false, 0.7, false},
    {"rgba8", {512, 512, 8, PNG_COLOR_TYPE_RGBA, 0}, false, 0.7, false},
    {"rgb8-interlaced", {512, 512, 8, PNG_COLOR_TYPE_RGB, 1}, false, 0.8, false},
    {"rgba8-interlaced", {512, 512, 8, PNG_COLOR_TYPE_RGBA, 1}, false, 0.8, false},
    {"rgb8-key", {512, 512, 8, PNG_COLOR_TYPE_RGB, 0}, true, 0.8, false},
    {"rgb16", {512, 512, 16, PNG_COLOR_TYPE_RGB, 0}, false, 0.8, false},
    {"rgb16-interlaced", {512, 512, 16, PNG_COLOR_TYPE_RGB, 1}, false, 0.8, false},
    {"rgba16", {512, 512, 16, PNG_COLOR_TYPE_RGBA, 0}, false, 0.8, false},
    {"grey8", {512, 512, 8, PNG_COLOR_TYPE_GRAY, 0}, false, 0.8, false},
    {"grey8-key", {512, 512, 8, PNG_COLOR_TYPE_GRAY, 0}, true, 0.8, false},
    {"grey16", {512, 512, 16, PNG_COLOR_TYPE_GRAY, 0}, false, 0.8, false},
    {"grey4", {512, 512, 4, PNG_COLOR_TYPE_GRAY, 0}, false, 0.8, false},
    {"grey1", {512, 512, 1, PNG_COLOR_TYPE_GRAY, 0}, false, 0.8, false},
    {"grey-alpha8", {512, 512, 8, PNG_COLOR_TYPE_GRAY_ALPHA, 0}, false, 0.8, false},
    {"grey-alpha16", {512, 512, 16, PNG_COLOR_TYPE_GRAY_ALPHA, 0}, false, 0.8, false},
    {"palette8-trns", {512, 512, 8, PNG_COLOR_TYPE_PALETTE, 0}, true, 0.8, false},
    {"palette8-interlaced", {512, 512, 8, PNG_COLOR_TYPE_PALETTE, 1}, false, 0.8, false},
    {"palette4", {512, 512, 4, PNG_COLOR_TYPE_PALETTE, 0}, false, 0.8, false},
    {"palette2", {512, 512, 2, PNG_COLOR_TYPE_PALETTE, 0}, false, 0.8, false},
    // After the others, so that theirs are the same files as before.
    {"rgb8-grainy", {512, 512, 8, PNG_COLOR_TYPE_RGB, 0}, false, 0.7, true},
    {"rgba8-grainy", {512, 512, 8, PNG_COLOR_TYPE_RGBA, 0}, false, 0.7, true},
};
const int kKinds = (int)(sizeof(kinds) / sizeof(kinds[0]));

uint32_t noiseState = 12345;

int Noise(int range)
{
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return (int)(noiseState % (uint32_t)range);
}

// Smooth shapes with a little grain (one level up or down), or a grainy
// photograph (8-bit): the same shapes with finer detail and a noise of about
// 2.5 levels (the sum of three even draws, bell-shaped like a sensor's).
int Sample(int x, int y, int channel, int maxValue, bool grainy)
{
    double v = 0.5 + 0.25 * sin(x * 0.02 + channel) + 0.2 * cos(y * 0.031 - channel * 0.7) +
               0.05 * sin((x + y) * 0.2);
    int noise = Noise(3) - 1;
    if (grainy) {
        v += 0.04 * sin(x * 0.37 + y * 0.11 + channel) * cos(y * 0.23 - x * 0.05);
        noise = Noise(5) + Noise(5) + Noise(5) - 6;
    }
    int s = (int)(v * maxValue) + noise;
    return s < 0 ? 0 : s > maxValue ? maxValue : s;
}

int Channels(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_RGBA:
        return 4;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    default:
        return 1;
    }
}

// One line's samples packed at the depth: sub-byte samples high bits first,
// 16-bit samples big-endian.
Bytes MakeRow(const libpngref::Header &h, int y, bool grainy)
{
    int channels = Channels(h.colorType);
    int maxValue = (1 << h.bitDepth) - 1;
    Bytes row;
    int acc = 0, bits = 0;
    for (int x = 0; x < h.width; ++x) {
        for (int c = 0; c < channels; ++c) {
            int s = Sample(x, y, c, maxValue, grainy);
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

// The colour key is the first pixel's colour, so the pixels of that colour
// become transparent; a palette's first quarter gets alphas.
Bytes Transparency(const Kind &kind, const Bytes &firstRow)
{
    const libpngref::Header &h = kind.header;
    if (!kind.transparent) {
        return Bytes();
    }
    if (h.colorType == PNG_COLOR_TYPE_PALETTE) {
        Bytes alphas;
        for (int i = 0; i < (1 << h.bitDepth) / 4 + 1; ++i) {
            alphas.push_back((unsigned char)(i * 37));
        }
        return alphas;
    }
    Bytes key;
    int sampleBytes = h.bitDepth / 8;
    for (int c = 0; c < Channels(h.colorType); ++c) {
        key.push_back(sampleBytes == 2 ? firstRow[2 * c] : 0);
        key.push_back(firstRow[sampleBytes * (c + 1) - 1]);
    }
    return key;
}

std::vector<std::string> files;
std::vector<size_t> fileBytes;

bool MakeFiles()
{
    for (const Kind &kind : kinds) {
        std::vector<Bytes> rows;
        for (int y = 0; y < kind.header.height; ++y) {
            rows.push_back(MakeRow(kind.header, y, kind.grainy));
        }
        Bytes palette;
        if (kind.header.colorType == PNG_COLOR_TYPE_PALETTE) {
            for (int i = 0; i < (1 << kind.header.bitDepth) * 3; ++i) {
                palette.push_back((unsigned char)(i * 7));
            }
        }
        Bytes file = libpngref::Write(kind.header, rows, palette, Transparency(kind, rows[0]), 6);
        std::string path = std::string("bench_png_") + kind.name + ".png";
        FILE *fp = fopen(path.c_str(), "wb");
        bool written = fp != nullptr && !file.empty() && fwrite(file.data(), 1, file.size(), fp) == file.size();
        if (fp != nullptr) {
            fclose(fp);
        }
        if (!written) {
            fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        files.push_back(path);
        fileBytes.push_back(file.size());
    }
    return true;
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
    QuietStdout(const QuietStdout &) = delete;
    QuietStdout &operator=(const QuietStdout &) = delete;

private:
    int saved;
};

// Both decoders give the same bytes for every kind.
bool SamePixels()
{
    bool same = true;
    for (int k = 0; k < kKinds; ++k) {
        libpngref::Rgba reference = libpngref::ReadRgba(files[k].c_str());
        KwRawPngDecoder decoder;
        int result;
        {
            QuietStdout quiet;
            result = decoder.Decode(files[k].c_str());
        }
        bool match = reference.ok && result == 1 && decoder.width == reference.width &&
                     decoder.height == reference.height &&
                     Bytes(decoder.rgba, decoder.rgba + reference.pixels.size()) == reference.pixels;
        if (!match) {
            fprintf(stderr, "%s: the two decoders give different pixels\n", kinds[k].name);
            same = false;
        }
    }
    return same;
}

// The decoder as the bitmap uses it: a new one per file, the picture
// allocated by the decode.
void BM_ThisDecoder(benchmark::State &state, int k)
{
    QuietStdout quiet;
    for (auto _ : state) {
        KwRawPngDecoder decoder;
        if (decoder.Decode(files[k].c_str()) != 1) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(decoder.rgba);
    }
}

void BM_Libpng(benchmark::State &state, int k)
{
    libpngref::Rgba image;
    for (auto _ : state) {
        libpngref::ReadRgba(files[k].c_str(), image);
        if (!image.ok) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

// The run's name without the options the benchmark library adds to it.
std::string BaseName(const std::string &name)
{
    return name.substr(0, name.find("/min_time"));
}

// Every kind is timed in each round, ours and the library's side by side, so
// that a change in the machine's load weighs on both alike.
const int kRounds = 3;

// Per kind: our time, the library's, the ratio and the goal.
int PrintRatios(const BudgetReporter &reporter)
{
    int over = 0;
    printf("\nPNG decoding, milliseconds of processor time per image (512 x 512), the least of %d rounds\n",
           kRounds);
    printf("%-22s %8s %10s %10s %8s %8s\n", "kind", "KB", "ours", "libpng", "ratio", "goal");
    for (int k = 0; k < kKinds; ++k) {
        std::map<int, double> least;  // 0 ours, 1 the library's
        for (size_t i = 0; i < reporter.names.size(); ++i) {
            std::string name = BaseName(reporter.names[i]);
            if (name == std::string("ours/") + kinds[k].name) {
                KeepLeast(least, 0, reporter.times[i]);
            } else if (name == std::string("libpng/") + kinds[k].name) {
                KeepLeast(least, 1, reporter.times[i]);
            }
        }
        double ours = least[0], theirs = least[1];
        if (ours <= 0 || theirs <= 0) {
            continue;
        }
        double ratio = ours / theirs;
        over += ratio > kinds[k].goal ? 1 : 0;
        printf("%-22s %8.0f %10.3f %10.3f %8.2f %8.2f%s\n", kinds[k].name, fileBytes[k] / 1024.0, ours, theirs, ratio,
               kinds[k].goal, ratio > kinds[k].goal ? "  over the goal" : "");
    }
    printf("%d of %d kinds over their goal\n", over, kKinds);
    return over;
}

}  // namespace

int main(int argc, char **argv)
{
    if (!MakeFiles() || !SamePixels()) {
        return 1;
    }
    for (int round = 0; round < kRounds; ++round) {
        for (int k = 0; k < kKinds; ++k) {
            benchmark::RegisterBenchmark((std::string("ours/") + kinds[k].name).c_str(), BM_ThisDecoder, k)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
            benchmark::RegisterBenchmark((std::string("libpng/") + kinds[k].name).c_str(), BM_Libpng, k)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
        }
    }
    BudgetReporter reporter;
    RunReporting(argc, argv, reporter);
    PrintRatios(reporter);
    for (const std::string &file : files) {
        remove(file.c_str());
    }
    return 0;
}
