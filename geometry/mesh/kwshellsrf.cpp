// The SRF mesh text: the line reader, the file readers and the writer.
//
// One record a line, words separated by blanks or tabs; the record is known
// by the first character of the line (either case), not of its first word:
//
//     SURF                  header (optional; any S line outside a polygon)
//     V 0.0 1.0 2.0 R       a vertex; a fifth word starting with R marks it
//     F                     a polygon block starts
//     B                     boundary polygon (optional)
//     V 0 1 2 3 4 5 6 7     vertex numbers (0-based, at most 8 a line)
//     V 8
//     C 16912               colour, 15-bit (or C r g b as bytes, clamped)
//     N cx cy cz nx ny nz   centre and normal (or N nx ny nz)
//     E                     the block ends
//     E                     end of file (optional; read past)
//     # comment
//
// A vertex number must name a vertex read so far in the same read; a vertex
// line needs three numbers and a C line one or three. A line that breaks
// these rules is malformed: it is reported with "Load Error" and refused,
// and the read fails at its end even when the caller skips the line. A read
// that ends inside a polygon block (an "F" without its "E") fails too: the
// text was cut. Numbers that are not finite read as 0.

#include <ctype.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwprefetch.h"
#include "core/kwsplit.h"
#include "core/kwhash.h"
#include "core/kwreadtext.h"
#include "core/kwstring.h"
#include "core/kwtext.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellfilelocal.h"
#include "geometry/mesh/kwsrfrecords.h"

// The vertices of one read by number, in chunks that never move: growing
// copies nothing and touches only new memory, and each chunk is small enough
// to come from the heap that the previous read gave back.
class KwShellSrfVertexTable
{
public:
    enum { CHUNK = 4096 };
    KwShellSrfVertexTable() : count(0)
    {
    }
    ~KwShellSrfVertexTable()
    {
        for (int i = 0; i < chunks.GetN(); ++i) {
            delete[] chunks[i];
        }
    }
    KwShellSrfVertexTable(const KwShellSrfVertexTable &) = delete;
    KwShellSrfVertexTable &operator=(const KwShellSrfVertexTable &) = delete;

    int GetN() const
    {
        return count;
    }
    KwShellVtxHandle operator[](int i) const
    {
        return chunks[i / CHUNK][i % CHUNK];
    }
    void Prefetch(int i) const  // of the entry i, which must be there
    {
        KwPrefetch(&chunks[i / CHUNK][i % CHUNK]);
    }
    KWRESULT Append(KwShellVtxHandle vtHd)
    {
        if (count == chunks.GetN() * CHUNK) {
            KwShellVtxHandle *chunk = new (std::nothrow) KwShellVtxHandle[CHUNK];
            if (chunk == nullptr || chunks.Append(chunk) != KWOK) {
                delete[] chunk;
                return KWERR;
            }
        }
        chunks[count / CHUNK][count % CHUNK] = vtHd;
        ++count;
        return KWOK;
    }

private:
    KwArray<KwShellVtxHandle *, 16> chunks;
    int count;
};

namespace {

// A vertex number kept in a loop slot until the loop is resolved; never
// followed as a pointer.
KwShellVtxHandle NumberAsHandle(int n)
{
    return reinterpret_cast<KwShellVtxHandle>((uintptr_t)n);
}

int HandleAsNumber(KwShellVtxHandle slot)
{
    return (int)reinterpret_cast<uintptr_t>(slot);
}

}  // namespace

class KwShellSrfReadState
{
public:
    KwShellSrfReadState()
        : inPolygon(0), lastPolygon(nullptr), boundary(0), failed(0), deferLoops(0), deferred(), nDeferred(0)
    {
        color.SetClampedBytes(128, 128, 128);
        normal = KwVecZero();
    }

    KwShellSrfWords words;
    int inPolygon;
    KwShellPlgHandle lastPolygon;
    int boundary;
    KwArray<KwShellVtxHandle, 16> plVtHd;   // the current polygon's loop
    KwShellSrfVertexTable allVtHd;          // every vertex of this read, by number
    KwRgbColor color;
    KwVec3 normal;
    int failed;  // a malformed line was met
    // While the file reader has the read to itself and no search table is
    // attached: the loops of the polygons it adds hold vertex numbers in
    // place of handles for a while (see ResolveLoop); ResolveLoops makes the
    // last of them before the reader lets the read go.
    int deferLoops;
    enum { LAG = 16 };
    KwShellPlgHandle deferred[LAG];  // the last polygons added, by number modulo LAG
    long nDeferred;                  // polygons added with deferred loops

    int Count() const
    {
        return words.Count();
    }
    KwShellVtxHandle LoopEntry(int n) const
    {
        return deferLoops == 1 ? NumberAsHandle(n) : allVtHd[n];
    }
    void Malformed(const char *reason)
    {
        KwReadError("KwShell::ReadSrfLine()\n  Load Error\n  %s", reason);
        failed = 1;
    }
    KwShellPlgHandle AddDeferredPolygon(KwShell &shell);
    void ResolveLoops();

private:
    void PassDeferred(KwShellPlgHandle plHd);
    void ResolveLoop(KwShellPlgHandle plHd);
};

namespace {

const char *const srfBlank = " \t";

}  // namespace

// The polygon of the current loop, whose slots hold vertex numbers: a new
// item with the loop as it stands, as KwShell::AddPolygon makes it but for
// the loop's check and reference counts, which ResolveLoop gives it.
KwShellPlgHandle KwShellSrfReadState::AddDeferredPolygon(KwShell &shell)
{
    KwShellPlgHandle plHd = shell.CreatePolygon();
    if (plHd == nullptr) {
        return nullptr;
    }
    if (KwShell::LoopOf(plHd).Set(plVtHd.GetN(), plVtHd.GetArray()) != KWOK) {
        shell.OnRemovePolygon(&KwShell::Writable(plHd)->element);
        shell.ReleasePolygonItem(plHd);
        return nullptr;
    }
    PassDeferred(plHd);
    return plHd;
}

// A deferred loop gets its vertices: each number becomes the handle of that
// vertex, whose reference count goes up by one a slot. The result is the
// shell that adding each polygon at once would have made: only this read's
// vertices are named, and nothing can have removed one meanwhile, so the
// check of the loop passes and the counts end the same.
//
// Why: making the loop at its polygon's end looks up a vertex anywhere in
// the vertex table and raises a count anywhere among the vertices; in a
// large mesh whose faces name their vertices in no order, both wait for
// memory at every slot. Deferred, a polygon's table entries are prefetched
// when it is added, its vertices LAG / 2 polygons later and its loop made
// LAG polygons later, while the reader goes on with the text: the waits
// overlap the reading instead of adding to it.
void KwShellSrfReadState::ResolveLoop(KwShellPlgHandle plHd)
{
    KwArray<KwShellVtxHandle, 4> &loop = KwShell::LoopOf(plHd);
    for (int i = 0; i < loop.GetN(); ++i) {
        loop[i] = allVtHd[HandleAsNumber(loop[i])];
        KwShell::Writable(loop[i])->element.IncrementReferenceCount();
    }
}

void KwShellSrfReadState::PassDeferred(KwShellPlgHandle plHd)
{
    const KwArray<KwShellVtxHandle, 4> &added = KwShell::LoopOf(plHd);
    for (int i = 0; i < added.GetN(); ++i) {
        allVtHd.Prefetch(HandleAsNumber(added[i]));
    }
    KwShellPlgHandle &slot = deferred[nDeferred % LAG];
    if (nDeferred >= LAG) {
        ResolveLoop(slot);
    }
    slot = plHd;
    ++nDeferred;
    if (nDeferred > LAG / 2) {
        const KwArray<KwShellVtxHandle, 4> &half = KwShell::LoopOf(deferred[(nDeferred - 1 - LAG / 2) % LAG]);
        for (int i = 0; i < half.GetN(); ++i) {
            KwPrefetch(allVtHd[HandleAsNumber(half[i])]);
        }
    }
}

// The loops still waiting, oldest first.
void KwShellSrfReadState::ResolveLoops()
{
    for (long k = nDeferred > LAG ? nDeferred - LAG : 0; k < nDeferred; ++k) {
        ResolveLoop(deferred[k % LAG]);
    }
    nDeferred = 0;
}

void KwShell::DropSrfReadState()
{
    delete srfState;
    srfState = nullptr;
}

KWRESULT KwShell::BegimMergeSrf()
{
    DropSrfReadState();
    srfState = new (std::nothrow) KwShellSrfReadState;
    if (srfState == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwShell::BegimMergeSrf()");
        return KWERR;
    }
    return KWOK;
}

KWRESULT KwShell::BeginLoadSrf()
{
    if (BegimMergeSrf() != KWOK) {
        return KWERR;
    }
    RemoveAll();
    return KWOK;
}

KWRESULT KwShell::EndMergeSrf()
{
    if (srfState == nullptr) {
        return KWERR;
    }
    if (srfState->inPolygon == 1 && srfState->failed != 1) {
        srfState->Malformed("The text ends inside a polygon block.");
    }
    int failed = srfState->failed;
    DropSrfReadState();
    return failed ? KWERR : KWOK;
}

// A letter in upper case; the records are ASCII letters in either case, in
// any locale.
static int SrfUpper(char c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : (unsigned char)c;
}

static int AddSrfVertex(KwShell &shell, KwShellSrfReadState &st, const KwVec3 &position, bool marked,
                        KwArray<KwShellVtxHandle> *rMarked)
{
    KwShellVtxHandle vtHd = shell.AddVertex(position);
    if (vtHd == nullptr || st.allVtHd.Append(vtHd) != KWOK) {
        st.Malformed("Out of memory.");
        return 0;
    }
    if (marked && rMarked != nullptr) {
        rMarked->Append(vtHd);
    }
    return 1;
}

// Outside a polygon: V x y z [R].
static int ReadSrfVertex(KwShell &shell, KwShellSrfReadState &st, KwArray<KwShellVtxHandle> *rMarked)
{
    if (st.Count() < 4) {
        st.Malformed("A vertex line needs three coordinates.");
        return 0;
    }
    const bool marked = st.Count() >= 5 && SrfUpper(st.words.First(4)) == KWSRF_MARK;
    return AddSrfVertex(shell, st, st.words.Vec3(1), marked, rMarked);
}

// Inside a polygon: V n1 n2 ...; every number must name a vertex already
// read. The count numbers come from number(0) on.
template <class Number>
static int AppendSrfLoop(KwShellSrfReadState &st, int count, Number number)
{
    int vertices = st.allVtHd.GetN();
    int first = st.plVtHd.GetN();
    for (int i = 0; i < count; ++i) {
        long n = number(i);
        if (n < 0 || n >= vertices) {
            st.plVtHd.Resize(first);  // the line adds nothing
            st.Malformed("A vertex number names no vertex.");
            return 0;
        }
        KwShellVtxHandle vtHd = st.LoopEntry((int)n);
        if (st.deferLoops != 1) {
            KwPrefetch(vtHd);  // for the loop's check at the polygon's end
        }
        st.plVtHd.Append(vtHd);
    }
    return 1;
}

static int ReadSrfLoopLine(KwShellSrfReadState &st)
{
    return AppendSrfLoop(st, st.Count() - 1, [&st](int i) { return st.words.Integer(i + 1); });
}

static int ReadSrfColor(KwShellSrfReadState &st)
{
    int n = st.Count();
    if (n == 2) {
        st.color.SetFrom15Bit((unsigned)st.words.Integer(1));
    } else if (n >= 4) {
        st.color.SetClampedBytes((int)st.words.Integer(1), (int)st.words.Integer(2), (int)st.words.Integer(3));
    } else {
        st.Malformed("A colour line needs one or three numbers.");
        return 0;
    }
    return 1;
}

static int ReadSrfNormal(KwShellSrfReadState &st)
{
    int n = st.Count();
    if (n == 7) {
        st.normal = st.words.Vec3(4);
    } else if (n == 4) {
        st.normal = st.words.Vec3(1);
    }
    return 1;
}

static int EndSrfPolygon(KwShell &shell, KwShellSrfReadState &st, KwArray<KwShellPlgHandle> *boundary)
{
    KwShellPlgHandle plHd = st.deferLoops == 1 ? st.AddDeferredPolygon(shell)
                                               : shell.AddPolygon(st.plVtHd.GetN(), st.plVtHd.GetArray());
    st.inPolygon = 0;
    if (plHd == nullptr) {
        st.Malformed("The polygon cannot be added.");
        return 0;
    }
    shell.SetPolygonNormal(plHd, st.normal);
    shell.SetPolygonColor(plHd, st.color);
    st.lastPolygon = plHd;
    if (st.boundary == 1 && boundary != nullptr) {
        boundary->Append(plHd);
    }
    return 1;
}

// A line whose first byte starts a word in either splitter has words; when
// its record reads none of them, it needs no splitting.
static bool StartsPlainWord(char c)
{
    return c > 0x20 && c < 0x7F && c != '"';
}

static bool ReadsWords(int record, int inPolygon)
{
    return record == 'V' || (inPolygon == 1 && (record == 'C' || record == 'N'));
}

// The lines of numbers as the files hold them, read straight from the line
// with the same results as word by word; -1 for any other line, which the
// caller then splits.
static int ReadSrfPlainNumbers(KwShell &shell, KwShellSrfReadState &st, int record, const char *line)
{
    enum { MOST_LOOP = 16 };
    long whole[MOST_LOOP];
    double real[6];
    if (st.inPolygon != 1) {
        if (record != KWSRF_VERTEX || KwShellScanReals(line, real, 3) != 3) {
            return -1;
        }
        return AddSrfVertex(shell, st, KwVec3(real[0], real[1], real[2]), false, nullptr);
    }
    int n = -1;
    switch (record) {
    case KWSRF_VERTEX:
        n = KwShellScanIntegers(line, whole, MOST_LOOP);
        return n < 0 ? -1 : AppendSrfLoop(st, n, [&whole](int i) { return whole[i]; });
    case KWSRF_NORMAL:
        n = KwShellScanReals(line, real, 6);
        if (n == 6 || n == 3) {
            st.normal = KwVec3(real[n - 3], real[n - 2], real[n - 1]);
        }
        return n < 0 ? -1 : 1;
    case KWSRF_COLOR:
        n = KwShellScanIntegers(line, whole, 3);
        if (n == 1) {
            st.color.SetFrom15Bit((unsigned)whole[0]);
        } else if (n == 3) {
            st.color.SetClampedBytes((int)whole[0], (int)whole[1], (int)whole[2]);
        }
        return n == 1 || n == 3 ? 1 : -1;
    default:
        return -1;
    }
}

int KwShell::ReadSrfLine(const char *line, KwArray<KwShellPlgHandle> *boundary,
                         KwArray<KwShellVtxHandle> *rMarked)
{
    if (srfState == nullptr) {
        KwVerbosePrintf("KwShell::ReadSrfLine()\n");
        KwVerbosePrintf("  No SRF read is under way.\n");
        return 0;
    }
    KwShellSrfReadState &st = *srfState;
    if (line[0] == '#') {
        return 1;
    }
    int record = SrfUpper(line[0]);
    if (StartsPlainWord(line[0])) {
        int plain = ReadSrfPlainNumbers(*this, st, record, line);
        if (plain >= 0) {
            return plain;
        }
    }
    if (!StartsPlainWord(line[0]) || ReadsWords(record, st.inPolygon)) {
        st.words.Split(line);
        if (st.Count() == 0) {
            return 1;
        }
    }
    if (st.inPolygon != 1) {
        switch (record) {
        case KWSRF_END:
        case KWSRF_HEAD:
            return 1;
        case KWSRF_FACE:
            st.inPolygon = 1;
            st.plVtHd.Set(0, nullptr);
            st.normal = KwVecZero();
            st.boundary = 0;
            st.color.SetClampedBytes(128, 128, 128);
            return 1;
        case KWSRF_VERTEX:
            return ReadSrfVertex(*this, st, rMarked);
        default:
            return 0;
        }
    }
    switch (record) {
    case KWSRF_BOUNDARY:
        st.boundary = 1;
        return 1;
    case KWSRF_COLOR:
        return ReadSrfColor(st);
    case KWSRF_NORMAL:
        return ReadSrfNormal(st);
    case KWSRF_VERTEX:
        return ReadSrfLoopLine(st);
    case KWSRF_END:
        return EndSrfPolygon(*this, st, boundary);
    default:
        return 0;
    }
}

// Whether a line the line reader did not understand is empty or one of the
// extension lines that the plain file read passes over.
static bool IsSkippedExtensionLine(const char *line)
{
    KwArray<KwString, 16> words;
    KwSplitWords(words, line, srfBlank, ",");
    if (words.GetN() == 0) {
        return true;
    }
    words[0].ToUpperCase();
    char c = words[0].GetArray()[0];
    return c != 0 && KwContainsCharacter("CGLMXYZ", c) == KWTRUE;
}

KWRESULT KwShell::ReadSrfStream(void *stream, const char *fn, int skipExtensionLines,
                                KwArray<KwShellPlgHandle> *boundary, KwArray<KwShellVtxHandle> *rMarked)
{
    KwShellTextLines lines((FILE *)stream);
    KwReadPlace place(fn);
    srfState->deferLoops = searchTable == nullptr ? 1 : 0;
    for (const char *line = lines.Next(); line != nullptr; line = lines.Next()) {
        place.NextLine();
        if (ReadSrfLine(line, boundary, rMarked) == 1) {
            continue;
        }
        if (srfState->failed != 1 && skipExtensionLines == 1 && IsSkippedExtensionLine(line)) {
            continue;
        }
        if (srfState->failed != 1) {
            KwReadError("KwShell::ReadSrfFile()\n  Load Error :%s (line %d)", fn, place.Line());
        }
        srfState->ResolveLoops();  // what was added so far stays whole
        DropSrfReadState();
        return KWERR;
    }
    srfState->ResolveLoops();
    if (ferror((FILE *)stream) != 0) {
        KwReadError("The file cannot be read to its end.");
        DropSrfReadState();
        return KWERR;
    }
    return EndMergeSrf();
}

// The plain read empties the shell and passes over extension lines; the
// merge keeps the shell and stops at any line it does not understand.
KWRESULT KwShell::ReadSrfFileWith(const char *fn, KwArray<KwShellPlgHandle> *boundary,
                                  KwArray<KwShellVtxHandle> *rMarked, int load)
{
    FILE *fp = KwOpenForReading(fn, "r");
    if (fp == nullptr) {
        return KWERR;
    }
    if (boundary != nullptr) {
        boundary->Set(0, nullptr);
    }
    if (rMarked != nullptr) {
        rMarked->Set(0, nullptr);
    }
    KWRESULT result = (load == 1 ? BeginLoadSrf() : BegimMergeSrf());
    if (result == KWOK) {
        result = ReadSrfStream(fp, fn, load, boundary, rMarked);
    }
    fclose(fp);
    return result;
}

KWRESULT KwShell::ReadSrfFile(const char *fn, KwArray<KwShellPlgHandle> *boundary,
                              KwArray<KwShellVtxHandle> *rMarked)
{
    return ReadSrfFileWith(fn, boundary, rMarked, 1);
}

KWRESULT KwShell::MergeSrfFile(const char *fn, KwArray<KwShellPlgHandle> *boundary,
                               KwArray<KwShellVtxHandle> *rMarked)
{
    return ReadSrfFileWith(fn, boundary, rMarked, 0);
}

// ---- writer ---------------------------------------------------------------------------

namespace {

// The search keys of the given items, for the B and R marks.
template <class H>
class KeySet
{
public:
    KeySet(const KwShell &shell, int n, const H hd[], unsigned (KwShell::*keyOf)(H) const)
        : table(n + 1)
    {
        for (int i = 0; i < n; ++i) {
            table.AddElement((shell.*keyOf)(hd[i]), 1);
        }
    }
    bool Has(unsigned key) const
    {
        return table.IsIncluded(key) == KWTRUE;
    }

private:
    KwHashTable<int> table;
};

void WritePolygonLoop(FILE *fp, const KwShell &shell, int n, const KwShellVtxHandle loop[])
{
    for (int i = 0; i < n; ++i) {
        if (i % 8 == 0) {
            fprintf(fp, "%c", KWSRF_VERTEX);
        }
        fprintf(fp, " %d", shell.GetVertexId(loop[i]));
        if (i % 8 == 7 || i == n - 1) {
            fprintf(fp, "\n");
        }
    }
}

// The average of the loop's positions; the origin for an empty loop.
KwVec3 LoopCenter(const KwShell &shell, int n, const KwShellVtxHandle loop[])
{
    KwVec3 sum = KwVecZero();
    for (int i = 0; i < n; ++i) {
        KwVec3 pos;
        shell.VertexPosition(pos, loop[i]);
        sum += pos;
    }
    return n > 0 ? sum / (double)n : sum;
}

}  // namespace

KWRESULT KwShell::SaveSrf(const char *fn, int nBoundary, const KwShellPlgHandle boundary[], int nRMarked,
                          const KwShellVtxHandle rMarked[])
{
    FILE *fp = fopen(fn, "w");
    if (fp == nullptr) {
        return KWERR;
    }
    CacheItemIds();
    KeySet<KwShellPlgHandle> bSet(*this, nBoundary, boundary, &KwShell::GetPolygonSearchKey);
    KeySet<KwShellVtxHandle> rSet(*this, nRMarked, rMarked, &KwShell::GetVertexSearchKey);
    fprintf(fp, "SURF\n");  // the head: its first letter is KWSRF_HEAD
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v)) {
        KwVec3 p;
        VertexPosition(p, v);
        fprintf(fp, "%c %lf %lf %lf", KWSRF_VERTEX, p.x(), p.y(), p.z());
        fprintf(fp, rSet.Has(GetVertexSearchKey(v)) ? " %c\n" : "\n", KWSRF_MARK);
    }
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        int n = PolygonVertexCount(p);
        const KwShellVtxHandle *loop = PolygonVertices(p);
        fprintf(fp, "%c\n", KWSRF_FACE);
        if (bSet.Has(GetPolygonSearchKey(p))) {
            fprintf(fp, "%c\n", KWSRF_BOUNDARY);
        }
        WritePolygonLoop(fp, *this, n, loop);
        KwRgbColor col;
        PolygonColor(col, p);
        fprintf(fp, "%c %d\n", KWSRF_COLOR, (int)col.To15Bit());
        KwVec3 c = LoopCenter(*this, n, loop);
        KwVec3 nom;
        PolygonNormal(nom, p);
        fprintf(fp, "%c %lf %lf %lf %lf %lf %lf\n", KWSRF_NORMAL, c.x(), c.y(), c.z(), nom.x(), nom.y(), nom.z());
        fprintf(fp, "%c\n", KWSRF_END);
    }
    fprintf(fp, "%c\n", KWSRF_END);
    int failed = ferror(fp);
    return (fclose(fp) == 0 && failed == 0) ? KWOK : KWERR;
}
