// makeicon: draws the programs' icon and writes it as a Windows icon file.
//
//   makeicon FILE
//
// The picture: a jet descending towards a runway that runs into the
// distance, under a sky that brightens towards the horizon, on a square
// with rounded corners. It is drawn from shapes in a unit square, sampled
// 4 x 4 times a pixel, at 16, 32 and 48 pixels, each image 32-bit with its
// transparency and a mask for systems that ignore it. The same bytes on
// every run. Exit code 0, 1 when the file cannot be written, 2 for a wrong
// command line.

#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <vector>

namespace {

struct Rgba
{
    double r, g, b, a;
};

struct Point
{
    double x, y;
};

// Inside a polygon (even-odd rule).
bool Inside(const std::vector<Point> &poly, double x, double y)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point &a = poly[i], &b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

// The jet in its own axes (nose at +x), turned and placed on the picture.
std::vector<Point> Placed(const std::vector<Point> &shape)
{
    const double angle = -0.38;  // nose down towards the runway
    const double c = cos(angle), s = sin(angle), size = 0.34, cx = 0.5, cy = 0.34;
    std::vector<Point> out;
    for (const Point &p : shape) {
        out.push_back(Point{cx + size * (p.x * c - p.y * s), cy - size * (p.x * s + p.y * c)});
    }
    return out;
}

const std::vector<Point> &Fuselage()
{
    static const std::vector<Point> p = Placed({{1.0, 0.0},
                                                {0.75, 0.07},
                                                {0.3, 0.09},
                                                {-0.8, 0.07},
                                                {-0.95, 0.0},
                                                {-0.8, -0.07},
                                                {0.3, -0.09},
                                                {0.75, -0.07}});
    return p;
}

const std::vector<Point> &Wings()
{
    // Seen from above and a little behind: the wings swept back, the far
    // one shorter.
    static const std::vector<Point> p =
        Placed({{0.35, 0.05}, {-0.25, 0.62}, {-0.42, 0.62}, {-0.2, 0.05}, {-0.2, -0.05}, {-0.35, -0.42},
                {-0.5, -0.42}, {0.25, -0.05}});
    return p;
}

const std::vector<Point> &Fin()
{
    static const std::vector<Point> p = Placed({{-0.55, 0.05}, {-0.9, 0.38}, {-1.0, 0.38}, {-0.92, 0.05}});
    return p;
}

const std::vector<Point> &Runway()
{
    static const std::vector<Point> p = {{0.30, 1.0}, {0.70, 1.0}, {0.53, 0.68}, {0.47, 0.68}};
    return p;
}

const double kHorizon = 0.68;

// Inside the square with rounded corners.
bool InTile(double x, double y)
{
    const double r = 0.18, lo = r, hi = 1.0 - r;
    const double dx = x < lo ? lo - x : (x > hi ? x - hi : 0.0);
    const double dy = y < lo ? lo - y : (y > hi ? y - hi : 0.0);
    return dx * dx + dy * dy <= r * r;
}

Rgba Colour(double x, double y)
{
    if (!InTile(x, y)) {
        return Rgba{0, 0, 0, 0};
    }
    if (Inside(Fin(), x, y)) {
        return Rgba{0.82, 0.12, 0.10, 1};
    }
    if (Inside(Fuselage(), x, y) || Inside(Wings(), x, y)) {
        return Rgba{0.97, 0.97, 0.98, 1};
    }
    if (y < kHorizon) {
        const double t = y / kHorizon;  // deep blue above, pale at the horizon
        return Rgba{0.10 + 0.55 * t, 0.30 + 0.50 * t, 0.70 + 0.25 * t, 1};
    }
    if (Inside(Runway(), x, y)) {
        // Centre-line dashes that shorten into the distance.
        const double along = (1.0 - y) / (1.0 - kHorizon);
        const bool dash = fabs(x - 0.5) < 0.012 + 0.01 * (1.0 - along) && fmod(along * 6.0, 1.0) < 0.5;
        return dash ? Rgba{1, 1, 1, 1} : Rgba{0.24, 0.24, 0.27, 1};
    }
    return Rgba{0.22, 0.50, 0.22, 1};
}

struct Image
{
    int size;
    std::vector<uint8_t> bgra;  // bottom row first, as the icon stores it
};

Image Draw(int size)
{
    Image im{size, std::vector<uint8_t>((size_t)size * size * 4)};
    const int n = 4;
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            Rgba sum{0, 0, 0, 0};
            for (int i = 0; i < n * n; ++i) {
                const double x = (col + (i % n + 0.5) / n) / size, y = (row + (i / n + 0.5) / n) / size;
                const Rgba c = Colour(x, y);
                sum.r += c.r * c.a;
                sum.g += c.g * c.a;
                sum.b += c.b * c.a;
                sum.a += c.a;
            }
            uint8_t *p = &im.bgra[((size_t)(size - 1 - row) * size + col) * 4];
            const double a = sum.a / (n * n);
            const auto channel = [&](double v) { return (uint8_t)lround(sum.a > 0 ? 255.0 * v / sum.a : 0.0); };
            p[0] = channel(sum.b);
            p[1] = channel(sum.g);
            p[2] = channel(sum.r);
            p[3] = (uint8_t)lround(255.0 * a);
        }
    }
    return im;
}

void Put16(std::vector<uint8_t> &out, unsigned v)
{
    out.push_back((uint8_t)(v & 255));
    out.push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t> &out, uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// One image of the icon file: its header, colours and mask.
std::vector<uint8_t> Entry(const Image &im)
{
    std::vector<uint8_t> out;
    Put32(out, 40);
    Put32(out, (uint32_t)im.size);
    Put32(out, (uint32_t)(2 * im.size));  // colours and mask
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i) {
        Put32(out, 0);
    }
    out.insert(out.end(), im.bgra.begin(), im.bgra.end());
    const int rowBytes = (im.size + 31) / 32 * 4;
    for (int row = 0; row < im.size; ++row) {
        std::vector<uint8_t> mask((size_t)rowBytes, 0);
        for (int col = 0; col < im.size; ++col) {
            if (im.bgra[((size_t)row * im.size + col) * 4 + 3] == 0) {
                mask[(size_t)col / 8] |= (uint8_t)(0x80 >> (col % 8));
            }
        }
        out.insert(out.end(), mask.begin(), mask.end());
    }
    return out;
}

std::vector<uint8_t> IconFile()
{
    std::vector<std::vector<uint8_t>> entries;
    std::vector<int> sizes = {16, 32, 48};
    for (int size : sizes) {
        entries.push_back(Entry(Draw(size)));
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, (unsigned)entries.size());
    uint32_t offset = 6 + 16 * (uint32_t)entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        out.push_back((uint8_t)sizes[i]);
        out.push_back((uint8_t)sizes[i]);
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, (uint32_t)entries[i].size());
        Put32(out, offset);
        offset += (uint32_t)entries[i].size();
    }
    for (const std::vector<uint8_t> &e : entries) {
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: makeicon FILE\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = IconFile();
    FILE *fp = fopen(argv[1], "wb");
    if (fp == nullptr || fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size() || fclose(fp) != 0) {
        fprintf(stderr, "makeicon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
