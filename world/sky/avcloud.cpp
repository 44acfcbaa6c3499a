/*
 * Makes clouds as random closed outlines at one height, and writes them to and reads them from a
 * section of a text file. AvClouds owns the array and sends both Make and LoadSection through
 * Allocate, which drops the old set first. Each AvCloud then fills its own outline, either from
 * AvCloudWalk or from the lines that Save wrote.
 */
#include "world/sky/avcloud.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwreadtext.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "world/records/avrecordsection.h"
#include "world/seams/avsceneeffects.h"

AvCloud::AvCloud() : centre(0.0, 0.0, 0.0), color(0.78125, 0.78125, 0.78125)
{
}

// Fills w with a random walk bent so that its end meets its start. Needs n of at least 1, since
// w[n - 1] is read.
void AvCloudWalk(int n, int w[])
{
    int s = 0;
    for (int j = 0; j < n; ++j) {
        s += AvRand() % 20 - 10;
        w[j] = s;
    }
    int e = w[n - 1];
    for (int j = 0; j < n; ++j) {
        // Takes off a growing share of the final drift: with n = 16 and e = 32 the first point
        // loses nothing and the last loses 30, leaving 2, so the outline closes without a jump.
        w[j] -= (e * j) / n;
    }
}

int AvCloud::MakeOutline(int n, double rx, double rz, const KwVec3 &c)
{
    // The upper bound also protects the fixed array w below.
    if (n <= 0 || n > AVCLOUD_MAX_POINTS || outline.Resize(n) != KWOK) {
        return 0;
    }
    int w[AVCLOUD_MAX_POINTS];
    AvCloudWalk(n, w);
    for (int j = 0; j < n; ++j) {
        double t = 2.0 * KW_PI * j / n;
        // The walk is a percentage added to the radius: 20 gives 1.2 times the ellipse, -15 gives
        // 0.85.
        double scale = (w[j] + 100) / 100.0;
        outline[j].Set(scale * rx * cos(t) + c.x(), c.y(), scale * rz * sin(t) + c.z());
    }
    centre = c;
    return 1;
}

int AvCloud::Save(FILE *fp) const
{
    int r, g, b;
    color.GetBytes(r, g, b);
    fprintf(fp, "%d\n", outline.GetN());
    fprintf(fp, "%d %d %d\n", r, g, b);
    for (int i = 0; i < outline.GetN(); ++i) {
        fprintf(fp, "%10.6lf %10.6lf %10.6lf\n", outline[i].x(), outline[i].y(), outline[i].z());
    }
    return 1;
}

// Every number is checked before it is kept: a count within its bound and
// coordinates that the writer's fixed form prints back on a line.
int AvCloud::Load(AvRecordSection &in)
{
    outline.Resize(0);
    int words, n = 0;
    if (in.Next(words) == nullptr) {
        return in.Refuse("The file ends inside a cloud");
    }
    if (in.Int(n, 0) != 1 || n > AVCLOUD_MAX_POINTS) {
        return in.Refuse("Bad number of cloud points");
    }
    if (in.Next(words) == nullptr || words < 3) {
        return in.Refuse("Bad cloud colour");
    }
    color.SetClampedBytes(KwReadInteger(in.Word(0)), KwReadInteger(in.Word(1)), KwReadInteger(in.Word(2)));
    // Checked only after the colour line is read, so that the next cloud starts on its own line.
    if (n <= 0) {
        return 1;
    }
    if (outline.Resize(n) != KWOK) {
        return 0;
    }
    KwVec3 sum(0.0, 0.0, 0.0);
    for (int i = 0; i < n; ++i) {
        double x, y, z;
        if (in.Next(words) == nullptr) {
            return in.Refuse("The file ends inside a cloud");
        }
        if (in.Double(x, 0) != 1 || in.Double(y, 1) != 1 || in.Double(z, 2) != 1) {
            return in.Refuse("Bad cloud point");
        }
        outline[i].Set(x, y, z);
        sum += outline[i];
    }
    // Save writes no centre, so the mean of the points takes its place; it can differ from the one
    // MakeOutline was given.
    centre = sum / (double)n;
    return 1;
}

AvClouds::AvClouds() : ready(0), count(0), clouds(nullptr)
{
}

AvClouds::~AvClouds()
{
    avSceneEffects.Get().ReleaseCloudBuffer(buffer);
    delete[] clouds;
}

int AvClouds::Allocate(int n)
{
    avSceneEffects.Get().ReleaseCloudBuffer(buffer);
    delete[] clouds;
    // Emptied before the new allocation, so a failure leaves no clouds and nothing to delete
    // twice.
    clouds = nullptr;
    count = 0;
    if (n <= 0) {
        return 1;
    }
    clouds = new (std::nothrow) AvCloud[n];
    if (clouds == nullptr) {
        return 0;
    }
    count = n;
    return 1;
}

int AvClouds::Make(int n, const KwVec3 &c, double range, double size, double height)
{
    // A count above the limit is refused before Allocate runs, so the present clouds survive it.
    if (n > AVCLOUD_MAX_COUNT || Allocate(n) != 1) {
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        // Separate initialisers fix the order of the draws, which function arguments would leave
        // open.
        int d = AvRand(), e = AvRand(), g = AvRand(), m = AvRand();
        KwVec3 at(c.x() + range * (g % 100 - 50) / 50.0, height, c.z() + range * (m % 100 - 50) / 50.0);
        clouds[i].MakeOutline(16, size * (d % 120 + 40) / 100.0, size * (e % 120 + 40) / 100.0, at);
    }
    ready = 1;
    return 1;
}

int AvClouds::SaveSection(FILE *fp) const
{
    fprintf(fp, "%s\n", KwFlightFileKeywordText(KWFLIGHTKEY_CLOUDCFG));
    fprintf(fp, "%d\n", count);
    for (int i = 0; i < count; ++i) {
        clouds[i].Save(fp);
    }
    return 1;
}

int AvClouds::LoadSection(FILE *fp, const char *path, int &lineNo)
{
    // The old clouds go even when the section then proves unreadable.
    Allocate(0);
    AvRecordSection in(fp, path, lineNo);
    int words, wanted = 0;
    if (in.Next(words) == nullptr || in.Int(wanted, 0) != 1 || wanted > AVCLOUD_MAX_COUNT) {
        return in.Refuse("Bad number of clouds");
    }
    if (wanted > 0) {
        if (Allocate(wanted) != 1) {
            return 0;
        }
        // A cloud of fewer than three points has no area to draw: it is read
        // and dropped.
        int kept = 0;
        for (int i = 0; i < wanted; ++i) {
            if (clouds[kept].Load(in) != 1) {
                return 0;
            }
            // The slot advances only for a kept cloud, so the next one overwrites a dropped one:
            // outlines of 5, 2 and 4 points end in slots 0 and 1, with kept at 2.
            kept += clouds[kept].outline.GetN() >= 3;
        }
        count = kept;
    }
    ready = 1;
    return 1;
}
