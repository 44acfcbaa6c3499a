/*
 * Turns a recorded flight into smoke and vapour trail geometry. AvTrailSamplesOf copies the needed
 * stretch of the record, oldest first; the trail builders then choose sample indices from the
 * newest backwards, thinning them with age. Ends places the chosen samples at the emitter, puts
 * the live sample in front and cuts the trail at the current time. The resulting ends become
 * points, lines, a towel or a tube, and a segment is drawn when at least one of its two ends is
 * on.
 */
#include "world/sky/avsmoketrail.h"

#include <math.h>

#include "core/kwconstants.h"

namespace {

// The index of the newest sample at or after now (the last one when all are
// older); -1 for no samples.
int StartIndex(const AvTrailSample *s, int n, double now)
{
    int i = 0;
    while (i < n && s[i].time < now) {
        i++;
    }
    return i < n ? i : n - 1;
}

// One end of a segment: its time, placed point, attitude and flag.
struct End
{
    double time;
    KwVec3 point;
    KwAttitude attitude;
    int on;
};

End EndOf(const AvTrailSample &s, const KwVec3 &local)
{
    KwVec3 w;
    s.attitude.LocalToWorld(w, local);
    return End{s.time, s.position + w, s.attitude, s.on};
}

// The newer end pulled back to now when it lies beyond it.
End PulledBack(const End &newer, const End &older, double now)
{
    // Ends closer together than the tolerance are left alone, which also avoids dividing by zero.
    if (newer.time <= now || newer.time - older.time <= KwTolerance) {
        return newer;
    }
    // Only time and point are changed; attitude and flag stay those of the newer end. With ends at
    // t = 12, x = 120 and t = 10, x = 100, now = 11 gives f = 0.5 and x = 110.
    double f = (now - older.time) / (newer.time - older.time);
    End e = newer;
    e.time = now;
    e.point = older.point + (newer.point - older.point) * f;
    return e;
}

// The list of ends a trail walks, newest first.
std::vector<End> Ends(const AvTrailSample *s, int n, const AvTrailSample *live, const std::vector<int> &idx,
                      const KwVec3 &local, double now)
{
    std::vector<End> ends;
    if (live) {
        ends.push_back(EndOf(*live, local));
    }
    for (int i : idx) {
        ends.push_back(EndOf(s[i], local));
    }
    // Going from newest to oldest means ends[k] still holds its recorded place when ends[k - 1] is
    // interpolated against it.
    for (size_t k = 1; k < ends.size(); k++) {
        ends[k - 1] = PulledBack(ends[k - 1], ends[k], now);
    }
    return ends;
}

// Builds the towel or tube piece by piece. A piece starts at the first Add after construction or
// Break and owns a run of strips, two per face, found by index from first. Break must also follow
// the last Add, since it puts the closing cap on a tube.
class Ribbon
{
public:
    Ribbon(AvDrawList &out, const AvSmokeOptions &o) : out(out), o(o)
    {
    }
    // Appends the cross-section of an end to the open strips, each end of
    // a piece once; opens them (and caps a tube) at the start of a piece.
    void Add(const End &e)
    {
        double size = AvSmokePuffSize(o.now - e.time);
        int a = Alpha(e.time);
        KwVec3 c[4];
        const KwVec3 local[4] = {KwVec3(size, 0, 0), KwVec3(0, size, 0), KwVec3(-size, 0, 0), KwVec3(0, -size, 0)};
        for (int k = 0; k < 4; k++) {
            e.attitude.LocalToWorld(c[k], local[k]);
            c[k] += e.point;
        }
        if (!open) {
            Open(c, e.attitude, a);
        }
        Append(c, e.attitude, a);
        // Kept because Close needs the final cross-section, and Break is told nothing about it.
        last = e;
    }
    int IsOpen() const
    {
        return open;
    }
    void Break()
    {
        if (open && o.type == AVSMOKE_SOLID) {
            Close();
        }
        open = 0;
    }

private:
    int Alpha(double t) const
    {
        // Opacity falls from 0.8 to 0 over the trail's length: at age 2 of length 10 it is 0.64,
        // stored as 163. The division needs a positive length, which AvBuildSmokeTrail ensures.
        double f = o.transparent == 1 ? 0.8 - (o.now - t) * 0.8 / o.length : 1.0;
        return f <= 0.0 ? 0 : (f >= 1.0 ? 255 : (int)(f * 255.0));
    }
    int Faces() const
    {
        return o.type == AVSMOKE_SOLID ? 4 : 1;
    }
    void Open(const KwVec3 c[4], const KwAttitude &att, int a)
    {
        // Taken before the strips are begun, so that first is the index of the first of them. The
        // cap's batch comes after the run and does not disturb the indices.
        first = out.BatchCount();
        for (int f = 0; f < 2 * Faces(); f++) {
            out.Begin(AVDRAW_TRIANGLESTRIP, 1);
        }
        open = 1;
        if (o.type == AVSMOKE_SOLID) {
            Cap(c, att, a);
        }
    }
    // Face f runs between corners f and f + 1; the towel is the band
    // between corners 0 and 2 with the up axis as its normal.
    void Append(const KwVec3 c[4], const KwAttitude &att, int a)
    {
        for (int f = 0; f < Faces(); f++) {
            int i = o.type == AVSMOKE_SOLID ? f : 0, j = o.type == AVSMOKE_SOLID ? (f + 1) % 4 : 2;
            KwVec3 n, local = o.type == AVSMOKE_SOLID ? Outward(f) : KwVec3(0, 1, 0);
            att.LocalToWorld(n, local);
            AvDrawBatch &front = out.batches[first + 2 * f], &back = out.batches[first + 2 * f + 1];
            Push(front, c[i], n, a);
            Push(front, c[j], n, a);
            // The back strip takes the corners in swapped order with the normal negated, so the
            // same face is wound and lit for the other side.
            Push(back, c[j], -n, a);
            Push(back, c[i], -n, a);
        }
    }
    static KwVec3 Outward(int f)
    {
        // Corner f lies at f * 90 degrees, so the middle of face f is 45 degrees further on; face
        // 0 points to (0.71, 0.71).
        const double t = (f + 0.5) * KW_PI / 2;
        return KwVec3(cos(t), sin(t), 0.0);
    }
    static void Push(AvDrawBatch &b, const KwVec3 &p, const KwVec3 &n, int a)
    {
        b.vertices.push_back(AvDrawVertex{p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), AvRgba(255, 255, 255, a)});
    }
    void Cap(const KwVec3 c[4], const KwAttitude &att, int a)
    {
        KwVec3 n;
        att.LocalToWorld(n, KwVec3(0, 0, 1));
        out.Begin(AVDRAW_TRIANGLELIST, 1);
        // The first six entries split the square into two triangles; the last six are the same two
        // wound the other way, with the opposite normal.
        const int order[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        for (int k = 0; k < 12; k++) {
            out.AddLit(c[order[k]], k < 6 ? n : -n, AvRgba(255, 255, 255, a));
        }
    }
    void Close()
    {
        double size = AvSmokePuffSize(o.now - last.time);
        const KwVec3 local[4] = {KwVec3(size, 0, 0), KwVec3(0, size, 0), KwVec3(-size, 0, 0), KwVec3(0, -size, 0)};
        KwVec3 c[4];
        for (int k = 0; k < 4; k++) {
            last.attitude.LocalToWorld(c[k], local[k]);
            c[k] += last.point;
        }
        Cap(c, last.attitude, Alpha(last.time));
    }

    AvDrawList &out;
    const AvSmokeOptions &o;
    int open = 0, first = 0;
    End last{};
};

void PointsAndLines(AvDrawList &out, const std::vector<End> &ends, const AvSmokeOptions &o)
{
    int type = o.type == AVSMOKE_CIRCLE ? AVDRAW_POINTLIST : AVDRAW_LINESTRIP;
    // 204 is 0.8 * 255, the opacity at which a transparent ribbon starts; here it does not fade
    // with age.
    AvRgba c(255, 255, 255, o.transparent == 1 ? 204 : 255);
    int open = 0;
    for (size_t k = 1; k < ends.size(); k++) {
        if (!ends[k - 1].on && !ends[k].on) {
            open = 0;
            continue;
        }
        if (!open) {
            out.Begin(type);
            open = 1;
        }
        out.Add(ends[k - 1].point, c);
    }
}

}  // namespace

// Fills out with samples in rising time, from just before the window's start to the first one at
// or after now. Both outer samples are needed: the trail must reach its full length, and its front
// is interpolated back to now. An empty record leaves out empty.
void AvTrailSamplesOf(AvRecord<AvFlightRecord> &record, double now, double length, int vapour,
                      std::vector<AvTrailSample> &out)
{
    out.clear();
    int n = record.GetNumElement(), first = 0;
    if (n < 1) {
        return;
    }
    double from = now - (length > 0.0 ? length : 0.05);
    // If no index is found for the start time, copying begins with the first record.
    if (!record.GetIndexFromTime(first, from)) {
        first = 0;
    }
    first = first > 0 ? first - 1 : 0;
    for (int i = first; i < n; i++) {
        double t;
        const AvFlightRecord *r = record.GetElement(t, i);
        if (r == nullptr) {
            break;
        }
        AvTrailSample s;
        s.time = t;
        s.position.Set(r->x, r->y, r->z);
        s.attitude = KwAttitude(r->heading, r->pitch, r->bank);
        s.on = vapour ? r->highG : r->smoke;
        out.push_back(s);
        if (t >= now) {
            break;
        }
    }
}

// The size grows with the square root of age and is held within 0.01 and 5: age 0.25 gives 2.5,
// and from age 1 it stays 5. The negated test also catches an age that is not a number.
double AvSmokePuffSize(double age)
{
    if (!(age > 0.0)) {
        return 0.01;
    }
    double s = 5.0 * sqrt(age);
    return s < 0.01 ? 0.01 : (s > 5.0 ? 5.0 : s);
}

// Lists indices from newest to oldest, first one by one, then in jumps of step once 2 * step
// multiples of step have been passed. With step 4 and a start at 100, single steps run down to 68,
// then come 64, 60 and so on. The last index may lie at or before t0, so the trail covers its
// whole length.
void AvSmokeTrailIndices(const AvTrailSample *s, int n, const AvSmokeOptions &o, std::vector<int> &idx)
{
    idx.clear();
    int i = StartIndex(s, n, o.now);
    double length = o.length > 0.0 ? o.length : 0.05;
    double t0 = o.now - length > 0.0 ? o.now - length : 0.0;
    int step = o.step >= 1 ? o.step : 1, counter = 2 * step, big = 0;
    // Without samples, or with the newest not after t0, idx stays empty and there is no trail.
    if (i < 0 || !(s[i].time > t0)) {
        return;
    }
    idx.push_back(i);
    while (i > 0 && s[i].time > t0) {
        if (big) {
            i = i - step > 0 ? i - step : 0;
        } else {
            i--;
            if (i % step == 0 && --counter == 0) {
                big = 1;
            }
        }
        idx.push_back(i);
    }
}

void AvBuildSmokeTrail(AvDrawList &out, const AvTrailSample *s, int n, const AvTrailSample *live,
                       const AvSmokeOptions &given)
{
    if (given.type == AVSMOKE_NULL || given.type < 0 || given.type > AVSMOKE_NULL || n < 1) {
        return;
    }
    // A copy, so that the length can be raised to its minimum before Ribbon divides by it.
    AvSmokeOptions o = given;
    o.length = o.length > 0.0 ? o.length : 0.05;
    std::vector<int> idx;
    AvSmokeTrailIndices(s, n, o, idx);
    std::vector<End> ends = Ends(s, n, live, idx, o.emitter, o.now);
    if (o.type == AVSMOKE_CIRCLE || o.type == AVSMOKE_NOODLE) {
        PointsAndLines(out, ends, o);
        return;
    }
    Ribbon ribbon(out, o);
    for (size_t k = 1; k < ends.size(); k++) {
        if (!ends[k - 1].on && !ends[k].on) {
            ribbon.Break();
            continue;
        }
        // A new piece needs its newer end first; later segments add only their older end, as the
        // newer one is already in the strips.
        if (!ribbon.IsOpen()) {
            ribbon.Add(ends[k - 1]);
        }
        ribbon.Add(ends[k]);
    }
    ribbon.Break();
}

void AvBuildVaporTrail(AvDrawList &out, const AvTrailSample *s, int n, const AvTrailSample *live, double now,
                       double length, int step, const KwVec3 &point, int transparent)
{
    int i = StartIndex(s, n, now);
    double t0 = now - length > 0.0 ? now - length : 0.0;
    if (i < 0 || !(s[i].time > t0)) {
        return;
    }
    int by = step >= 1 ? step : 1;
    std::vector<int> idx{i};
    while (i > 0 && s[i].time > t0) {
        // Samples up to half a second old are taken singly. Older ones go to the next lower
        // multiple of by: with by = 5, 37 leads to 35 and 35 to 30.
        i = now - s[i].time <= 0.5 ? i - 1 : (i / by) * by - (i % by == 0 ? by : 0);
        i = i > 0 ? i : 0;
        idx.push_back(i);
    }
    // Negating x in the aircraft's own frame gives the matching point on the other side. Both
    // lists use the same indices, so one k and one set of flags serve both.
    KwVec3 mirror(-point.x(), point.y(), point.z());
    std::vector<End> right = Ends(s, n, live, idx, point, now), left = Ends(s, n, live, idx, mirror, now);
    double newer = 1.0, span = now - t0;
    out.Begin(AVDRAW_LINELIST);
    for (size_t k = 1; k < right.size(); k++) {
        double older = 1.0;
        if (transparent == 1 && span > KwTolerance) {
            double f = (right[k - 1].time - t0) / span;
            // The square makes the fade steep at first: halfway through the span f is 0.5 and the
            // opacity 0.25.
            older = f * f;
        }
        if (right[k - 1].on || right[k].on) {
            AvRgba a(255, 255, 255, (int)(newer * 255.0)), b(255, 255, 255, (int)(older * 255.0));
            out.Add(right[k - 1].point, a);
            out.Add(right[k].point, b);
            out.Add(left[k - 1].point, a);
            out.Add(left[k].point, b);
        }
        // Carried over even past segments that are off, so the fade does not start again after a
        // gap.
        newer = older;
    }
    if (out.batches.back().vertices.empty()) {
        out.batches.pop_back();
    }
}
