/*
 * Makes closed cloud meshes, from random numbers or from a flight file, and tells whether a point
 * lies in one. MakeBlob and the line reader in LoadSection both end in Finish, which gives back
 * the drawing buffer, measures the box and marks the lattice as wanted. A query on the set asks
 * the clouds in turn until one says yes. The set owns its clouds through raw pointers, which Clear
 * deletes, and SaveSection writes the layout LoadSection reads back.
 */
#include "world/sky/avsolidcloud.h"

#include <ctype.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>
#include <new>

#include "core/avrandom.h"
#include "core/kwprintf.h"
#include "core/kwreadtext.h"
#include "geometry/kwbox.h"
#include "geometry/mesh/kwsrfrecords.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "world/records/avrecordsection.h"
#include "world/seams/avsceneeffects.h"
#include "world/sky/avclouddome.h"

namespace {

const int kCells = 6;

}  // namespace

AvSolidCloud::AvSolidCloud()
    : lattice(16), boxMin(0.0, 0.0, 0.0), boxMax(0.0, 0.0, 0.0), centre(0.0, 0.0, 0.0)
{
    lattice.DisablePolygonToCellTable();
}

AvSolidCloud::~AvSolidCloud()
{
    avSceneEffects.Get().ReleaseCloudBuffer(buffer);
}

void AvSolidCloud::Clear()
{
    avSceneEffects.Get().ReleaseCloudBuffer(buffer);
    RemoveAll();
}

// The lattice waits for the first point inside the box: setting it up is
// most of a cloud's cost, and a section of many clouds would otherwise pay
// for all of them before the first frame, refused sections too.
int AvSolidCloud::Finish()
{
    // The mesh has changed, so a buffer or lattice made from the old one no longer fits. Both are
    // dropped before the checks below, so that a refused shell does not keep them either.
    avSceneEffects.Get().ReleaseCloudBuffer(buffer);
    latticeState = LATTICE_WANTED;
    if (BoundingBox(boxMin, boxMax) != KWOK) {
        return 0;
    }
    for (double v : {boxMin.x(), boxMin.y(), boxMin.z(), boxMax.x(), boxMax.y(), boxMax.z()}) {
        // Written as a negated <= so that a NaN corner, for which every comparison is false, is
        // refused too.
        if (!(fabs(v) <= KWREAD_MAX_FIXED_REAL)) {
            return 0;
        }
    }
    centre = (boxMin + boxMax) / 2.0;
    ComputeVertexNormals(1);
    return 1;
}

int AvSolidCloud::BuildLattice()
{
    // The lattice reports its progress; a dozen clouds at every start of a
    // flight would only fill the console.
    KwPrintf silent;
    silent.outputEnabled = 0;
    KwPrintf *saved = KwPrintf::GetCurrent();
    silent.SetCurrent();
    KWRESULT built = lattice.SetDomain(*this, kCells, kCells, kCells);
    // silent is a local object, so the saved printer has to be current again before this function
    // returns; otherwise the global pointer would outlive what it points to.
    kwCurrentPrintf = saved;
    // A failure is stored as a state of its own, so IsInside does not try the costly setup again
    // for every later point; only Finish sets the state back to wanted.
    latticeState = built == KWOK ? LATTICE_BUILT : LATTICE_FAILED;
    return latticeState == LATTICE_BUILT ? 1 : 0;
}

int AvSolidCloud::MakeBlob(const KwVec3 &c, double sx, double sz, double lower, double upper)
{
    if (AvAddCloudDome(*this) != 1) {
        return 0;
    }
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        // Remainders 50 to 99 leave the triangle alone, 0 to 49 push it.
        if (AvRand() % 100 > 49) {
            continue;
        }
        KwVec3 n;
        PolygonNormal(n, p);
        double k = (AvRand() % 100 - 50) / 50.0;
        int count = PolygonVertexCount(p);
        const KwShellVtxHandle *v = PolygonVertices(p);
        for (int i = 0; i < count; ++i) {
            KwVec3 at;
            VertexPosition(at, v[i]);
            // Neighbouring triangles share vertices, so a vertex can be moved several times, each
            // push starting from where the last one left it. The mesh stays closed because
            // vertices move and no triangle is detached.
            MoveVertex(v[i], at + n * k);
        }
    }
    RecomputeAllPolygonNormals(1, 0);
    KwVec3 lo, hi;
    BoundingBox(lo, hi);
    KwVec3 extent = hi - lo;
    // The extents are taken once, after the pushes and before this loop, so every vertex is scaled
    // by the same factors. Height maps the lowest point to lower and the highest to upper: with
    // lo.y -1, extent 4 and a band of 1000 to 1400, a vertex at y 1 lands at 2 * 400 / 4 + 1000 =
    // 1200. The y of c is not used.
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v)) {
        KwVec3 p;
        VertexPosition(p, v);
        MoveVertex(v, KwVec3(p.x() * sx / extent.x() + c.x(),
                             (p.y() - lo.y()) * (upper - lower) / extent.y() + lower,
                             p.z() * sz / extent.z() + c.z()));
    }
    // The scale differs from axis to axis, which turns the faces, so the normals are computed
    // again before Finish derives the vertex normals from the shell.
    RecomputeAllPolygonNormals(1, 0);
    return Finish();
}

int AvSolidCloud::IsInside(const KwVec3 &p)
{
    if (KwIsInsideBox3(p, boxMin, boxMax) != KWTRUE) {
        return 0;
    }
    if (latticeState == LATTICE_WANTED) {
        BuildLattice();
    }
    return latticeState == LATTICE_BUILT && lattice.CheckInsideSolid(p) == KWSIDE_INSIDE;
}

AvSolidClouds::AvSolidClouds()
{
}

AvSolidClouds::~AvSolidClouds()
{
    Clear();
}

void AvSolidClouds::Clear()
{
    for (int i = 0; i < clouds.GetN(); ++i) {
        delete clouds[i];
    }
    clouds.Resize(0);
}

// Adds an empty cloud and returns it, or null when memory runs out. The array owns the cloud; the
// pointer returned is only for filling it.
AvSolidCloud *AvSolidClouds::Append()
{
    AvSolidCloud *c = new (std::nothrow) AvSolidCloud;
    if (c != nullptr && clouds.Append(c) != KWOK) {
        delete c;
        c = nullptr;
    }
    return c;
}

int AvSolidClouds::Make(int n, const KwVec3 &c, double range, double size, double lower, double upper)
{
    for (int i = 0; i < n; ++i) {
        // Separate declarators run from left to right, which fixes the order of the random calls.
        // Moved into one argument list, their order would be unspecified and the same seed could
        // give other clouds.
        int a = AvRand(), b = AvRand(), cc = AvRand(), d = AvRand();
        // For a remainder of 10 the factor is 1 - 0.40 = 0.60, so a size of 1000 gives 600 across.
        // Below, a remainder of 25 with a range of 2000 shifts the centre by -500.
        double sx = (1.0 + (a % 25 - 50) / 100.0) * size;
        double sz = (1.0 + (b % 25 - 50) / 100.0) * size;
        KwVec3 at(c.x() + (cc % 100 - 50) * range / 100.0, 0.0, c.z() + (d % 100 - 50) * range / 100.0);
        AvSolidCloud *cloud = Append();
        if (cloud == nullptr || cloud->MakeBlob(at, sx, sz, lower, upper) != 1) {
            return 0;
        }
    }
    return 1;
}

int AvSolidClouds::IsInside(const KwVec3 &p)
{
    for (int i = 0; i < clouds.GetN(); ++i) {
        if (clouds[i]->IsInside(p) == 1) {
            return 1;
        }
    }
    return 0;
}

int AvSolidClouds::SaveSection(FILE *fp) const
{
    fprintf(fp, "%s\n", KwFlightFileKeywordText(KWFLIGHTKEY_SLDCLOUD));
    fprintf(fp, "0 %d\n", clouds.GetN());
    for (int i = 0; i < clouds.GetN(); ++i) {
        AvSolidCloud &c = *clouds[i];
        // The face lines name vertices by id, so the ids are prepared before GetVertexId is asked
        // for them.
        c.CacheItemIds();
        fprintf(fp, "Surf\n");  // an SRF head: its first letter is KWSRF_HEAD
        for (KwShellVtxHandle v = c.GetNextVertex(nullptr); v != nullptr; v = c.GetNextVertex(v)) {
            KwVec3 p;
            c.VertexPosition(p, v);
            fprintf(fp, "%c %.2lf %.2lf %.2lf %c\n", KWSRF_VERTEX, p.x(), p.y(), p.z(), KWSRF_MARK);
        }
        for (KwShellPlgHandle p = c.GetNextPolygon(nullptr); p != nullptr; p = c.GetNextPolygon(p)) {
            fprintf(fp, "%c\n", KWSRF_FACE);
            int n = c.PolygonVertexCount(p);
            const KwShellVtxHandle *v = c.PolygonVertices(p);
            for (int k = 0; k < n; ++k) {
                // Ids are wrapped at 16 to a line, each line opening with the vertex letter again:
                // 20 ids give lines of 16 and 4. The first needs no line break, as the face line
                // has just ended.
                if (k % 16 == 0) {
                    fprintf(fp, k == 0 ? "%c" : "\n%c", KWSRF_VERTEX);
                }
                fprintf(fp, " %d", c.GetVertexId(v[k]));
            }
            KwVec3 normal;
            c.PolygonNormal(normal, p);
            fprintf(fp, "\n%c %lf %lf %lf\n%c\n", KWSRF_NORMAL, normal.x(), normal.y(), normal.z(), KWSRF_END);
        }
        fprintf(fp, "%c\n", KWSRF_END);
    }
    return 1;
}

int AvSolidClouds::LoadSection(FILE *fp, const char *path, int &lineNo)
{
    AvRecordSection in(fp, path, lineNo);
    int words, format = 0, n = 0;
    if (in.Next(words) == nullptr || in.Int(format, 0) != 1) {
        return in.Refuse("Bad solid-cloud format line");
    }
    if (format != 0) {
        return 1;  // a later format: its clouds are left out
    }
    if (in.Int(n, 1) != 1 || n < 0 || n > AVSOLIDCLOUD_MAX_COUNT) {
        return in.Refuse("Bad number of solid clouds");
    }
    // The old clouds go only once the count line has been accepted; a refused line or a later
    // format returns before this and leaves the set as it was.
    Clear();
    for (int i = 0; i < n; ++i) {
        AvSolidCloud *c = Append();
        if (c == nullptr || c->BeginLoadSrf() != KWOK) {
            return 0;
        }
        int inPolygon = 0, ended = 0;
        const char *text;
        while (!ended && (text = in.Next(words)) != nullptr) {
            const char first = (char)toupper((unsigned char)text[0]);
            // The end letter closes a face as well as the cloud, so this tests inPolygon before
            // the next line updates it. At a face's end mark inPolygon is still 1 and the line
            // goes on to ReadSrfLine; the next end mark finds 0 and ends the cloud.
            ended = first == KWSRF_END && !inPolygon;
            inPolygon = first == KWSRF_FACE ? 1 : (first == KWSRF_END ? 0 : inPolygon);
            if (!ended) {
                c->ReadSrfLine(text);
            }
        }
        if (!ended) {
            return in.Refuse("The file ends inside a solid cloud");
        }
        // The SRF merge has to be closed before Finish measures the shell.
        if (c->EndMergeSrf() != KWOK || c->Finish() != 1) {
            return in.Refuse("Bad solid cloud");
        }
    }
    return 1;
}
