// The node-and-element mesh texts (MSH, TRI) and the plain vertex-and-face
// texts (V/D/Q, V/F).
//
// MSH: words separated by blanks or tabs, known by the first word exactly
// (lower case); "#" starts a comment to the end of the line:
//
//     nofnod 3               node count N; nodes are numbered 0..N
//     nod 1 0.0 0.0 0.0      node number and position
//     nofel2 1               element count (read and ignored)
//     el2 1 3 1 2 3          element number, vertex count (3 or 4), nodes
//
// TRI: the same node lines, "noftri" (ignored) and "tri t a b c". No comments.
//
// V/D/Q: "V x y z" (vertices numbered from 0 in file order), "D a b c" and
// "Q a b c d"; V/F: "V x y z" and "F a b c ...". A record is known by the
// first character of its first word, in either case; other lines are
// ignored. New faces are blue.
//
// Lines are read into a fixed buffer (MSH and TRI 255 characters, V/D/Q 254,
// V/F 4094); a longer line is taken in pieces, each read as a line. Every
// node or vertex number must lie in the file's range and every record must
// have its words: a line that breaks this is reported with "Load Error",
// naming the file and line, and the read fails, keeping what it added
// before. Coordinates that are not finite read as 0.

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "core/kwhash.h"
#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellfilelocal.h"

namespace {

// One text file read line by line into a fixed buffer and cut into words;
// the file is the read place of the messages while it is read.
template <int LINE, int WORDS>
class WordLines
{
public:
    WordLines(FILE *fp, const char *fn, const char *function) : fp(fp), place(fn), function(function), count(0)
    {
    }
    // The next line's words; false at the end of the file. With comments,
    // everything from the first '#' is cut first.
    bool Next(bool comments)
    {
        if (fgets(line, LINE, fp) == nullptr) {
            return false;
        }
        place.NextLine();
        if (comments) {
            char *hash = strchr(line, '#');
            if (hash != nullptr) {
                *hash = 0;
            }
        }
        KwTokenizeLine(count, words, WORDS, line);
        return true;
    }
    int Count() const
    {
        return count;
    }
    const char *Word(int i) const
    {
        return words[i];
    }
    // One data error about the current line, under the reader's name.
    void Refuse(const char *reason) const
    {
        KwReadError("%s  Load Error\n  %s (line %d)", function, reason, place.Line());
    }
    void Report(const char *text) const  // the same without the "Load Error" head
    {
        KwReadError("%s  %s", function, text);
    }
    bool Is(const char *keyword) const
    {
        return count > 0 && strcmp(words[0], keyword) == 0;
    }
    // KWERR (reported) when the file could not be read to its end.
    KWRESULT End() const
    {
        if (ferror(fp) != 0) {
            KwReadError("The file cannot be read to its end.");
            return KWERR;
        }
        return KWOK;
    }

private:
    FILE *fp;
    KwReadPlace place;
    const char *function;
    int count;
    char line[LINE];
    char *words[WORDS + 1];
};

// The node table of MSH and TRI: node numbers 0..N to vertices. Kept in a
// hash table, so a node count from the file costs nothing until nodes come.
class NodeTable
{
public:
    NodeTable() : table(256), maxNode(-1)
    {
        table.EnableAutoResizing(256, 1 << 20);
    }
    bool Exists() const
    {
        return maxNode >= 0;
    }
    void Reset(long n)  // nodes 0..n, all undefined
    {
        table.PrepareTable(256);
        maxNode = n;
    }
    bool InRange(long k) const
    {
        return 0 <= k && k <= maxNode;
    }
    void Define(long k, KwShellVtxHandle vtHd)
    {
        KwShellVtxHandle old = table.FindEntry((unsigned)k);
        if (old != nullptr) {
            table.DeleteElement((unsigned)k, old);
        }
        table.AddElement((unsigned)k, vtHd);
    }
    KwShellVtxHandle Find(long k) const  // null while undefined
    {
        return InRange(k) ? table.FindEntry((unsigned)k) : nullptr;
    }

private:
    KwHashTable<KwShellVtxHandle> table;
    long maxNode;  // -1 until a node count is read
};

// "nofnod N" and "nod k x y z", shared by MSH and TRI.
template <class Lines>
KWRESULT ReadNodeCount(NodeTable &nodes, const Lines &in)
{
    long n = in.Count() >= 2 ? KwShellReadInteger(in.Word(1)) : -1;
    if (n < 0) {
        in.Refuse("A node count must be a number of 0 or more.");
        return KWERR;
    }
    nodes.Reset(n);
    return KWOK;
}

template <class Lines>
KWRESULT ReadNode(KwShell &shell, NodeTable &nodes, const Lines &in)
{
    if (!nodes.Exists()) {
        in.Report("nofnod didn't come before nod");
        return KWERR;
    }
    long k = in.Count() >= 5 ? KwShellReadInteger(in.Word(1)) : -1;
    if (in.Count() < 5 || !nodes.InRange(k)) {
        in.Refuse("A node line needs a node number in range and three coordinates.");
        return KWERR;
    }
    KwVec3 pos;
    pos = KwShellReadVec3(in.Word(2), in.Word(3), in.Word(4));
    KwShellVtxHandle vtHd = shell.AddVertex(pos);
    if (vtHd == nullptr) {
        return KWERR;
    }
    nodes.Define(k, vtHd);
    return KWOK;
}

// Resolves n node numbers from word first on. KWERR with a number out of
// range; else KWOK, allDefined 1 with every node defined and 0 with some
// undefined (or no node table).
template <class Lines>
KWRESULT ResolveNodes(KwShellVtxHandle out[], int &allDefined, const NodeTable &nodes, const Lines &in, int first,
                      int n)
{
    allDefined = nodes.Exists() ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        long k = KwShellReadInteger(in.Word(first + i));
        if (nodes.Exists() && !nodes.InRange(k)) {
            return KWERR;
        }
        out[i] = nodes.Find(k);
        if (out[i] == nullptr) {
            allDefined = 0;
        }
    }
    return KWOK;
}

// "el2 e n a b c [d]": n 3 or 4; an element with an undefined node is
// passed over.
template <class Lines>
KWRESULT ReadMshElement(KwShell &shell, const NodeTable &nodes, const Lines &in)
{
    long n = in.Count() >= 3 ? KwShellReadInteger(in.Word(2)) : 0;
    if (n != 3 && n != 4) {
        in.Report("Load Error\n  Refered to undefined node or non-tri&non-quad element");
        return KWERR;
    }
    KwShellVtxHandle loop[4];
    int allDefined = 0;
    if (in.Count() < 3 + n || ResolveNodes(loop, allDefined, nodes, in, 3, (int)n) != KWOK) {
        in.Refuse("An element names a node out of range or too few nodes.");
        return KWERR;
    }
    if (allDefined == 1) {
        shell.AddPolygon((int)n, loop);
    }
    return KWOK;
}

template <class Lines>
KWRESULT ReadTriangle(KwShell &shell, const NodeTable &nodes, const Lines &in)
{
    KwShellVtxHandle loop[3];
    int allDefined = 0;
    if (in.Count() < 5 || ResolveNodes(loop, allDefined, nodes, in, 2, 3) != KWOK) {
        in.Refuse("A triangle names a node out of range or too few nodes.");
        return KWERR;
    }
    if (allDefined == 0) {
        in.Report("Nodes must be defined before triangles.");
        return KWERR;
    }
    shell.AddPolygon(3, loop);
    return KWOK;
}

// The vertices of a V/D/Q or V/F file, by their 0-based numbers.
class VertexNumbers
{
public:
    KWRESULT Add(KwShellVtxHandle vtHd)
    {
        return vtHd != nullptr ? handles.Append(vtHd) : KWERR;
    }
    // n numbers from word first on into out; 0 when one is out of range.
    template <class Lines>
    KWRESULT Resolve(KwArray<KwShellVtxHandle, 16> &out, const Lines &in, int first, int n) const
    {
        if (out.Set(n, nullptr) != KWOK) {
            return KWERR;
        }
        for (int i = 0; i < n; ++i) {
            long k = KwShellReadInteger(in.Word(first + i));
            if (k < 0 || k >= handles.GetN()) {
                return KWERR;
            }
            out[i] = handles[(int)k];
        }
        return KWOK;
    }

private:
    KwArray<KwShellVtxHandle, 16> handles;
};

// The records of the plain texts, known by the first letter of their first
// word in either case, read and written alike.
enum PlainRecord : char { PLAIN_VERTEX = 'V', PLAIN_FACE = 'F', PLAIN_TRIANGLE = 'D', PLAIN_QUAD = 'Q' };

// The keywords of the node-and-element texts, matched exactly.
enum NodeKeyword { NODE_COUNT, NODE, MSH_ELEMENT_COUNT, MSH_ELEMENT, TRI_ELEMENT };
const char *const kNodeKeywords[] = {"nofnod", "nod", "nofel2", "el2", "tri"};

// The words a record needs (keyword included); 0 for no record of the format.
int WordsNeeded(int record, bool faces)
{
    switch (record) {
    case PLAIN_VERTEX:
        return 4;
    case PLAIN_FACE:
        return faces ? 4 : 0;
    case PLAIN_TRIANGLE:
        return faces ? 0 : 4;
    case PLAIN_QUAD:
        return faces ? 0 : 5;
    default:
        return 0;
    }
}

// One V, D, Q or F line of the plain texts; 0 stops the read.
template <class Lines>
KWRESULT ReadPlainLine(KwShell &shell, VertexNumbers &vertices, const Lines &in, bool faces)
{
    if (in.Count() == 0) {
        return KWOK;
    }
    int record = toupper((unsigned char)in.Word(0)[0]);
    int need = WordsNeeded(record, faces);
    if (need == 0) {
        return KWOK;  // no record of this format
    }
    if (in.Count() < need) {
        in.Refuse("A record has too few words.");
        return KWERR;
    }
    if (record == PLAIN_VERTEX) {
        KwVec3 pos;
        pos = KwShellReadVec3(in.Word(1), in.Word(2), in.Word(3));
        return vertices.Add(shell.AddVertex(pos));
    }
    int n = record == PLAIN_FACE ? in.Count() - 1 : need - 1;
    KwArray<KwShellVtxHandle, 16> loop;
    if (vertices.Resolve(loop, in, 1, n) != KWOK) {
        in.Refuse("A vertex number names no vertex.");
        return KWERR;
    }
    KwShellPlgHandle plHd = shell.AddPolygon(n, loop.GetArray());
    return shell.SetPolygonColor(plHd, KwColorBlue());
}

}  // namespace

// ---- MSH and TRI ------------------------------------------------------------------------

// The node-file loop of MSH and TRI: "nofnod" and "nod" lines, and the
// element lines that readElement takes.
template <class ReadElement>
static KWRESULT ReadNodeFile(const char *fn, bool comments, const char *function, const char *elementKeyword,
                             ReadElement readElement, KwShell &shell)
{
    FILE *fp = KwOpenForReading(fn, "r");
    if (fp == nullptr) {
        return KWERR;
    }
    WordLines<256, 32> in(fp, fn, function);
    NodeTable nodes;
    KWRESULT ok = KWOK;
    while (ok == KWOK && in.Next(comments)) {
        if (in.Is(kNodeKeywords[NODE_COUNT])) {
            ok = ReadNodeCount(nodes, in);
        } else if (in.Is(kNodeKeywords[NODE])) {
            ok = ReadNode(shell, nodes, in);
        } else if (in.Is(elementKeyword)) {
            ok = readElement(nodes, in);
        }
    }
    ok = ok == KWOK ? in.End() : ok;
    fclose(fp);
    return ok;
}

KWRESULT KwShell::MergeMsh(const char *fn)
{
    auto element = [this](const NodeTable &nodes, const WordLines<256, 32> &in) {
        return ReadMshElement(*this, nodes, in);
    };
    return ReadNodeFile(fn, true, "KwShell::LoadMsh()\n", kNodeKeywords[MSH_ELEMENT], element, *this);
}

KWRESULT KwShell::LoadMsh(const char *fn)
{
    RemoveAll();
    return MergeMsh(fn);
}

KWRESULT KwShell::LoadTri(const char *fn)
{
    auto element = [this](const NodeTable &nodes, const WordLines<256, 32> &in) {
        return ReadTriangle(*this, nodes, in);
    };
    return ReadNodeFile(fn, false, "KwShell::LoadTri()\n", kNodeKeywords[TRI_ELEMENT], element, *this);
}

KWRESULT KwShell::SaveMsh(int &nLeftOut, const char *fn)
{
    nLeftOut = 0;
    FILE *fp = fopen(fn, "w");
    if (fp == nullptr) {
        return KWERR;
    }
    CacheItemIds();
    fprintf(fp, "%s %d\n", kNodeKeywords[NODE_COUNT], CountVertices());
    int k = 1;
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v), ++k) {
        KwVec3 p;
        VertexPosition(p, v);
        fprintf(fp, "%s %d %lf %lf %lf\n", kNodeKeywords[NODE], k, p.x(), p.y(), p.z());
    }
    int elements = 0;
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        int n = PolygonVertexCount(p);
        elements += (n == 3 || n == 4) ? 1 : 0;
        nLeftOut += (n == 3 || n == 4) ? 0 : 1;
    }
    fprintf(fp, "%s %d\n", kNodeKeywords[MSH_ELEMENT_COUNT], elements);
    k = 1;
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        int n = PolygonVertexCount(p);
        if (n != 3 && n != 4) {
            continue;
        }
        fprintf(fp, "%s %d %d", kNodeKeywords[MSH_ELEMENT], k++, n);
        for (int i = 0; i < n; ++i) {
            fprintf(fp, " %d", GetVertexId(PolygonVertices(p)[i]) + 1);
        }
        fprintf(fp, "\n");
    }
    int failed = ferror(fp);
    return (fclose(fp) == 0 && failed == 0) ? KWOK : KWERR;
}

// ---- V/D/Q and V/F -----------------------------------------------------------------------

template <int LINE, int WORDS>
static KWRESULT ReadPlainFile(KwShell &shell, const char *fn, bool faces, const char *function)
{
    FILE *fp = KwOpenForReading(fn, "r");
    if (fp == nullptr) {
        return KWERR;
    }
    WordLines<LINE, WORDS> in(fp, fn, function);
    VertexNumbers vertices;
    KWRESULT ok = KWOK;
    while (ok == KWOK && in.Next(false)) {
        ok = ReadPlainLine(shell, vertices, in, faces);
    }
    ok = ok == KWOK ? in.End() : ok;
    fclose(fp);
    return ok;
}

KWRESULT KwShell::MergeVdq(const char *fn)
{
    return ReadPlainFile<255, 16>(*this, fn, false, "KwShell::MergeVdq()\n");
}

KWRESULT KwShell::LoadVdq(const char *fn)
{
    RemoveAll();
    return MergeVdq(fn);
}

KWRESULT KwShell::MergeVf(const char *fn)
{
    return ReadPlainFile<4095, 1024>(*this, fn, true, "KwShell::MergeVf()\n");
}

KWRESULT KwShell::LoadVf(const char *fn)
{
    RemoveAll();
    return MergeVf(fn);
}

KWRESULT KwShell::SaveVdq(int &nLeftOut, const char *fn)
{
    nLeftOut = 0;
    FILE *fp = fopen(fn, "w");
    if (fp == nullptr) {
        return KWERR;
    }
    CacheItemIds();
    for (KwShellVtxHandle v = GetNextVertex(nullptr); v != nullptr; v = GetNextVertex(v)) {
        KwVec3 p;
        VertexPosition(p, v);
        fprintf(fp, "%c %lf %lf %lf\n", PLAIN_VERTEX, p.x(), p.y(), p.z());
    }
    for (KwShellPlgHandle p = GetNextPolygon(nullptr); p != nullptr; p = GetNextPolygon(p)) {
        int n = PolygonVertexCount(p);
        if (n != 3 && n != 4) {
            ++nLeftOut;
            continue;
        }
        fputc(n == 3 ? PLAIN_TRIANGLE : PLAIN_QUAD, fp);
        for (int i = 0; i < n; ++i) {
            fprintf(fp, " %d", GetVertexId(PolygonVertices(p)[i]));
        }
        fprintf(fp, "\n");
    }
    int failed = ferror(fp);
    return (fclose(fp) == 0 && failed == 0) ? KWOK : KWERR;
}
