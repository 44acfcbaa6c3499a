// The shell visual's life and its SRF read: construction, the three read
// steps, the file read, emptying and copying.

#include "geometry/models/kwshellvisual.h"

#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "core/kwstring.h"
#include "geometry/models/kwshellvisuallocal.h"

// Runs the SRF read of a shell visual and keeps its centres and device buffers in step with its
// mesh. BeginReadSrf opens a merge and allocates the read lists, ReadSrfLine fills them line by
// line, and EndReadSrf turns them into attribute bits, prepares the mesh and frees them;
// ReadSrfFile drives all three from a file. A non-null readLists is the sign that a read is open.
// Starting a read, emptying and copying each end the use of the old buffers through
// VerifyBufferRelease.
KwShellVisual::KwShellVisual()
    : d3dSolidLit(nullptr), d3dSolidUnlit(nullptr), d3dTrspLit(nullptr), d3dTrspUnlit(nullptr),
      d3dShadow(nullptr), drawingFlags(0), readLists(nullptr)
{
    CreateBufferHandles();
}

KwShellVisual::~KwShellVisual()
{
    // A visual destroyed between BeginReadSrf and EndReadSrf still owns its lists.
    DropReadLists();
    DeleteBufferHandles();
}

void KwShellVisual::DropReadLists()
{
    delete readLists;
    readLists = nullptr;
}

KWRESULT KwShellVisual::BeginReadSrf()
{
    // A second begin without an end discards the markings of the unfinished read.
    DropReadLists();
    if (BeginLoadSrf() != KWOK) {
        return KWERR;
    }
    VerifyBufferRelease();
    centers.Set(0, nullptr);
    readLists = new (std::nothrow) ReadLists;
    if (readLists == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwShellVisual::BeginReadSrf()");
        // Closes the merge that BeginLoadSrf opened, as no EndReadSrf is expected after a failed
        // begin.
        EndMergeSrf();
        return KWERR;
    }
    return KWOK;
}

// The numbers after the first word of a "ZA" (pairs 1) or "ZZ" (pairs 0)
// line; an odd last number of a "ZA" line has no partner and is dropped.
void KwShellVisual::ReadNumberLine(const char *line, int pairs)
{
    KwArray<KwString, 16> words;
    KwSplitWords(words, line, " \t", nullptr);
    KwArray<int> &list = pairs ? readLists->transparency : readLists->transparentOnly;
    int step = pairs ? 2 : 1;
    // Both words of a pair must exist: "ZA 0 128 3" has 4 words, so i = 1 takes 0 and 128, and i =
    // 3 stops because 3 + 1 is not below 4. Dropping the 3 here keeps the pairs of later lines
    // aligned in the shared list.
    for (int i = 1; i + step - 1 < words.GetN(); i += step) {
        for (int k = 0; k < step; ++k) {
            list.Append(KwReadInteger(words[i + k].GetArray()));
        }
    }
}

int KwShellVisual::ReadSrfLine(const char *line)
{
    if (readLists == nullptr) {
        return 1;
    }
    // The mesh reader sees the line first and collects bright polygons and smooth vertices in the
    // lists; only a line it does not claim is tested for the two extra kinds.
    if (KwShell::ReadSrfLine(line, &readLists->bright, &readLists->smooth) == 1) {
        return 1;
    }
    // The second character is read only after the first has matched, so an empty line is not read
    // past its terminator. Mixed case such as "Za" does not match.
    bool za = (line[0] == 'Z' && line[1] == 'A') || (line[0] == 'z' && line[1] == 'a');
    bool zz = (line[0] == 'Z' && line[1] == 'Z') || (line[0] == 'z' && line[1] == 'z');
    if (za || zz) {
        ReadNumberLine(line, za ? 1 : 0);
    }
    return 1;
}

KWRESULT KwShellVisual::EndReadSrf()
{
    if (readLists == nullptr) {
        EndMergeSrf();
        return KWERR;
    }
    KWRESULT meshRead = EndMergeSrf();
    // Must run before PrepareForDrawing: the "ZA" and "ZZ" numbers are positions in the polygon
    // list, which tessellation and the drawing sort change.
    SetAttributes();
    KWRESULT prepared = PrepareForDrawing();
    DropReadLists();
    CacheItemIds();
    // A mesh error does not stop the preparation above; it only shows in the result.
    return (meshRead == KWOK && prepared == KWOK) ? KWOK : KWERR;
}

KWRESULT KwShellVisual::ReadSrfFile(const char *fn)
{
    FILE *fp = KwOpenForReading(fn, "r");
    if (fp == nullptr) {
        return KWERR;
    }
    KwReadPlace place(fn);
    KWRESULT result = BeginReadSrf();
    if (result == KWOK) {
        KwString line;
        KWRESULT whole = KWOK;
        while (line.Fgets(fp, &whole) != nullptr && whole == KWOK) {
            place.NextLine();
            ReadSrfLine(line.GetArray());
        }
        if (whole != KWOK) {
            KwReadError("The line cannot be held in memory.");
        }
        // Runs even after a line that could not be held, so that the merge is closed and the lists
        // are freed; the next step then turns the result into a failure.
        result = EndReadSrf();
        result = (whole == KWOK) ? result : KWERR;
    }
    fclose(fp);
    return result;
}

KWRESULT KwShellVisual::RemoveAll()
{
    KWRESULT result = KwShell::RemoveAll();
    VerifyBufferRelease();
    centers.Set(0, nullptr);
    return result;
}

// KwShell::CopyFrom leaves the vertex normals out; the smooth vertices need
// theirs, or they would be drawn with a zero normal. The copy has the
// source's vertices in the source's order.
KWRESULT KwShellVisual::CopyFrom(const KwShellVisual &from)
{
    if (&from == this) {
        VerifyBufferRelease();
        return KWOK;
    }
    KWRESULT result = KwShell::CopyFrom(from);
    KwShellVtxHandle src = from.GetNextVertex(nullptr);
    KwShellVtxHandle dst = GetNextVertex(nullptr);
    // Both lists are walked in step and the shorter one ends the walk, so a copy cut short by a
    // failure is handled too.
    for (; src != nullptr && dst != nullptr; src = from.GetNextVertex(src), dst = GetNextVertex(dst)) {
        GetVertex(dst)->SetNormal(from.GetVertex(src)->Normal());
    }
    if (centers.Set(from.centers.GetN(), from.centers.GetArray()) != KWOK) {
        result = KWERR;
    }
    VerifyBufferRelease();
    return result;
}

void KwShellVisual::PrintBufferLists() const
{
    uintptr_t p[4] = {0, 0, 0, 0};
    if (readLists != nullptr) {
        p[0] = (uintptr_t)&readLists->bright;
        p[1] = (uintptr_t)&readLists->smooth;
        p[2] = (uintptr_t)&readLists->transparency;
        p[3] = (uintptr_t)&readLists->transparentOnly;
    }
    KwLog(KWLOG_INFO, "%08" PRIxPTR " %08" PRIxPTR " %08" PRIxPTR " %08" PRIxPTR "\n", p[0], p[1], p[2], p[3]);
}
