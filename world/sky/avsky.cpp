/*
 * Computes the vertices of the sky backgrounds and of the ground tile pattern, and forwards draw
 * requests to the frame drawing. The Build functions only append batches to the list they are
 * given, while the Draw functions pass on a variant, the eye and the colours without building any
 * vertices. Strips are made of left and right pairs from Pair, so the order of the calls is the
 * shape of the surface.
 */
#include "world/sky/avsky.h"

#include <math.h>

#include "core/kwconstants.h"
#include "world/seams/avdrawframe.h"

namespace {

const double kSkyRadius = 5000.0, kWide = 15000.0;

void Pair(AvDrawList &out, double halfWidth, double y, double z, const AvRgba &c)
{
    out.Add(-halfWidth, y, z, c);
    out.Add(halfWidth, y, z, c);
}

// Weighted mean running from the horizon colour at i = 0 to the sky colour at i = n. With n = 8, i
// = 2, sky 80 and horizon 200 it gives (160 + 1200) / 8 = 170.
AvRgba Blend(const KwRgbColor &sky, const KwRgbColor &horizon, int i, int n)
{
    return AvRgba((i * sky.Red() + (n - i) * horizon.Red()) / n, (i * sky.Green() + (n - i) * horizon.Green()) / n,
                  (i * sky.Blue() + (n - i) * horizon.Blue()) / n);
}

int Channel(int base, int offset)
{
    int v = base + offset;
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

AvRgba TileColor(const KwRgbColor &g, int t, double x, double z, int border)
{
    if (border) {
        return AvRgba(g);
    }
    // The mask yields 0..31 for negative coordinates too (-1 gives 31), so the pattern continues
    // unbroken across the world axes.
    int u = (int)x & 31, v = (int)z & 31;
    // The offsets stay within -t and t: with t = 20, u = 0 shifts red by -20 and u = 31 by 15 * 20
    // / 16 = 18.
    return AvRgba(Channel(g.Red(), (u - 16) * t / 16), Channel(g.Green(), (v - 16) * t / 16),
                  Channel(g.Blue(), (u + v - 32) * t / 32));
}

}  // namespace

void AvSky::BuildGradation(AvDrawList &out, const KwRgbColor &ground, const KwRgbColor &sky,
                           const KwRgbColor &horizon) const
{
    // At least one step, because n is a divisor below.
    int n = steps > 0 ? steps : 1;
    out.Begin(AVDRAW_TRIANGLESTRIP);
    Pair(out, kWide, 0.0, -kSkyRadius, AvRgba(ground));
    Pair(out, kWide, -kSkyRadius, 0.0, AvRgba(ground));
    Pair(out, kWide, 0.0, kSkyRadius, AvRgba(ground));
    // The pair for i = 0 falls on the last ground pair but has the horizon colour. The triangles
    // between them have no area, so the colour changes sharply at the horizon.
    for (int i = 0; i <= n; i++) {
        double e = i * angleDeg / n * KW_PI / 180.0;
        Pair(out, kWide, kSkyRadius * sin(e), kSkyRadius * cos(e), Blend(sky, horizon, i, n));
    }
    // Starting again at i = n joins the two slopes by a flat piece overhead in the sky colour, at
    // 5000 * sin 30 = 2500 m with the default angle.
    for (int i = n; i >= 0; i--) {
        double e = i * angleDeg / n * KW_PI / 180.0;
        Pair(out, kWide, kSkyRadius * sin(e), -kSkyRadius * cos(e), Blend(sky, horizon, i, n));
    }
}

void AvSky::BuildFogArch(AvDrawList &out, const KwRgbColor &sky, double farDistance) const
{
    int n = steps > 0 ? steps : 1;
    double c = farDistance / 10.0;
    out.Begin(AVDRAW_TRIANGLESTRIP);
    for (int a = 0; a <= 2 * n; a++) {
        // m runs from 0 to pi, so the arch goes from ahead to behind; its height is a tenth of its
        // reach. A far distance of 20000 gives a reach of 2000 and a crest of 200.
        double m = a * (KW_PI / 2.0) / n;
        Pair(out, 3.0 * c, c * sin(m) / 10.0, c * cos(m), AvRgba(sky));
    }
}

void AvSky::BuildFogBand(AvDrawList &out, const KwRgbColor &ground, double pitch, double height,
                         double farDistance) const
{
    const double kSteps[13] = {1, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0, -0.03125, -0.0625, -0.125, -0.25, -0.5, -1};
    double c = farDistance / 10.0, lambda = 0.0;
    // Looking straight up or down the cosine is zero and the tangent has no finite value, so
    // lambda stays 0 and the band is not lowered.
    if (fabs(fabs(pitch) - KW_PI / 2.0) > KwTolerance) {
        // The second argument equals farDistance / cos(pitch) + height * tan(pitch). In level
        // flight at 1000 m with a far distance of 20000, lambda is atan(0.05) and m about -100.
        lambda = atan2(height, cos(pitch) * farDistance + tan(pitch) * (sin(pitch) * farDistance + height));
    }
    double m = -c * sin(lambda);
    out.Begin(AVDRAW_TRIANGLESTRIP);
    Pair(out, 3.0 * c, 0.0, c, AvRgba(ground));
    for (double s : kSteps) {
        Pair(out, 3.0 * c, m, c * s, AvRgba(ground));
    }
    Pair(out, 3.0 * c, 0.0, -c, AvRgba(ground));
}

void AvBuildPlainBackground(AvDrawList &out, const KwRgbColor &ground, const KwRgbColor &sky)
{
    const double r = kSkyRadius;
    const KwVec3 east(r, 0, 0), north(0, 0, r), west(-r, 0, 0), south(0, 0, -r);
    const KwVec3 down(0, -r, 0), up(0, r, 0);
    const KwVec3 lower[4][2] = {{east, north}, {north, west}, {west, south}, {south, east}};
    // The pairs run the opposite way to those in lower because the apex is on the other side; this
    // gives all eight faces the same winding as seen from the eye.
    const KwVec3 upper[4][2] = {{north, east}, {west, north}, {south, west}, {east, south}};
    out.Begin(AVDRAW_TRIANGLELIST);
    for (const KwVec3 *f : lower) {
        out.Add(f[0], AvRgba(ground));
        out.Add(f[1], AvRgba(ground));
        out.Add(down, AvRgba(ground));
    }
    for (const KwVec3 *f : upper) {
        out.Add(f[0], AvRgba(sky));
        out.Add(f[1], AvRgba(sky));
        out.Add(up, AvRgba(sky));
    }
}

double AvGroundTileSize(double h)
{
    return h > 2700.0 ? 4050.0 : (h > 900.0 ? 1350.0 : (h > 300.0 ? 450.0 : (h > 100.0 ? 150.0 : 50.0)));
}

void AvBuildGroundTiles(AvDrawList &out, const KwVec3 &eye, const KwRgbColor &g, double a)
{
    // Written as a negation so that a size that is not a number is refused too.
    if (!(a > 0.0)) {
        return;
    }
    int top = g.Red() > g.Green() ? g.Red() : g.Green();
    int t = (top > g.Blue() ? top : g.Blue()) / 8;
    // Snapping to whole tiles keeps the vertices fixed in the world while the eye moves within a
    // tile. For eye x = 730 and a = 150 the grid starts at 600 - 900 = -300 and ends at 1500.
    double x0 = a * trunc(trunc(eye.x()) / a) - 6.0 * a, z0 = a * trunc(trunc(eye.z()) / a) - 6.0 * a;
    for (int j = 0; j < 12; j++) {
        out.Begin(AVDRAW_TRIANGLESTRIP);
        for (int i = 0; i <= 12; i++) {
            for (int row = j; row <= j + 1; row++) {
                double x = x0 + i * a, z = z0 + row * a;
                int border = i == 0 || i == 12 || row == 0 || row == 12;
                out.Add(x, 0.0, z, TileColor(g, t, x, z, border));
            }
        }
    }
}

void AvSky::DrawGradation(const KwVec3 &eye, double heading, const KwRgbColor &ground, const KwRgbColor &sky,
                          const KwRgbColor &horizon) const
{
    // Only the heading is passed on; pitch and bank are zero, so the sky stays level.
    avFrameDrawing.Get().DrawGroundSky(AVGROUNDSKY_GRADED, eye, KwAttitude(heading, 0.0, 0.0), ground, sky, horizon,
                                       0.0);
}

// The fog variant has no horizon colour: the fog is its horizon.
void AvSky::DrawWithFog(const KwVec3 &eye, const KwAttitude &eyeAttitude, const KwRgbColor &ground,
                        const KwRgbColor &sky, double farDistance) const
{
    avFrameDrawing.Get().DrawGroundSky(AVGROUNDSKY_FOGGED, eye, eyeAttitude, ground, sky, sky, farDistance);
}

void AvDrawPlainBackground(const KwVec3 &eye, const KwRgbColor &ground, const KwRgbColor &sky)
{
    avFrameDrawing.Get().DrawGroundSky(AVGROUNDSKY_PLAIN, eye, KwAttitude(0.0, 0.0, 0.0), ground, sky, sky, 0.0);
}
