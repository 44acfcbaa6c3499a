// The DNM reader: the file read, the line reader with its keyword table,
// and the end of a read. The format is described in kwdnm.h.

#include "geometry/models/kwdnm.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include "core/kwassert.h"
#include "core/kwfilename.h"
#include "core/kwkeyword.h"
#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "core/kwtext.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwreadgeometry.h"
#include "geometry/models/kwdnmlocal.h"

namespace {

// Values of the model's readerState, which carries the reader from one line to the next. PCK and
// NVT lines enter the package and polygon states, and a counter in the model brings each back to
// keywords. STATE_ENDED ignores further lines, while STATE_ERROR refuses any that still hold
// words.
enum {
    STATE_KEYWORDS = 0,
    STATE_POLYGON = 1,
    STATE_PACKAGE = 99,
    STATE_ENDED = 999,
    STATE_ERROR = -1
};

// Results of a handler. REFUSED makes KeywordLine print the general message with the line;
// REPORTED suppresses it, so one failure is not reported twice.
enum {
    MAX_WORDS = 256,
    REFUSED = 0,
    ACCEPTED = 1,
    REPORTED = -1  // refused, and the handler has said why
};

// Each id is an index into both dnmKeywords and KwDnmReader::rules, so a new keyword must take the
// same position in all three.
enum {
    DNM_DYNAMODEL, DNM_DNMVER, DNM_PCK, DNM_SRF, DNM_PLG, DNM_LIN, DNM_CLA, DNM_NST, DNM_STA, DNM_NCH,
    DNM_REL, DNM_CLD, DNM_FIL, DNM_VTX, DNM_NVT, DNM_COL, DNM_POS, DNM_CNT, DNM_END
};

const char *const dnmKeywords[] = {"DYNAMODEL", "DNMVER", "PCK", "SRF", "PLG", "LIN", "CLA",
                                   "NST",       "STA",    "NCH", "REL", "CLD", "FIL", "VTX",
                                   "NVT",       "COL",    "POS", "CNT", "END", nullptr};
// DNM_END is 18, so there are 19 keywords and, with the closing null, 20 entries. This checks the
// number only; a swapped pair would still compile and run the wrong handler.
static_assert(KW_COUNT_OF(dnmKeywords) == DNM_END + 2, "one keyword per DNM_ id, then the null");

// The list is static so that one lookup list serves all calls. KeywordLine treats a negative id as
// an unknown keyword.
int KeywordId(const char *word)
{
    static KwKeyWordList list;
    return KwLookUpKeyword(list, dnmKeywords, word);
}

// Numbers through the reader kit: whole numbers held to the int range,
// reals and angles that are not finite read as 0.
int IntegerWord(const char *w)
{
    return KwReadInteger(w);
}

// Reads exactly three words starting at w. Callers pass w + 1 to step over the keyword, and must
// have made sure that enough words are there.
KwVec3 VectorWords(char *w[])
{
    return KwReadVec3(w[0], w[1], w[2]);
}

KwAttitude AttitudeWords(char *w[])
{
    return KwAttitude(KwReadFileAngle(w[0]), KwReadFileAngle(w[1]), KwReadFileAngle(w[2]));
}

void ReportLine(const char *what, const char *line)
{
    KwReadError("%s\n  >> %s", what, line);
}

}  // namespace

// Turns DNM text into parts of a KwDynamicModel, one line at a time. It has only static members:
// everything that must survive between lines (state, current part, current package, remaining
// counts) lives in the model, which is why ReadDnmLine can be fed single lines. Line picks the
// route by state, KeywordLine checks a rule and calls its handler, and ReadFile wraps this for
// whole files. A file read runs BeginRead first and EndRead last.
class KwDnmReader
{
public:
    typedef int (*Handler)(KwDynamicModel &m, int id, int n, char *w[]);
    struct Rule {
        // Counts the keyword itself: 8 for STA means the keyword and seven values. Handlers index
        // w up to this limit without checking again.
        int minWords;
        // When 1, the line is refused while no part is open, so the handler may dereference
        // currentNode.
        int needsPart;
        Handler handler;
    };

    static int Line(KwDynamicModel &m, const char *line);
    static KWRESULT ReadFile(KwDynamicModel &m, FILE *fp, const char *fn);

private:
    static const Rule rules[];

    static int KeywordLine(KwDynamicModel &m, int n, char *w[], const char *line);
    static int PolygonVertex(KwDynamicModel &m, int n, char *w[], const char *line);
    static int MakePolygon(KwDynamicModel &m);
    static int StorePackageLine(KwDynamicModel &m, const char *line);
    static int CannotRead(KwDynamicModel &m, const char *folder, const char *name, const char *reason);
    static KWRESULT ReadModelLines(KwDynamicModel &m, FILE *fp, KwReadPlace &place);
    static KWRESULT ReadMeshLines(KwDynamicModel &m, FILE *fp, KwReadPlace &place);
    static KWRESULT CheckEnd(const KwDynamicModel &m);

    // For DYNAMODEL, NST, NCH and REL: the lines are valid, but nothing is taken from them.
    static int Nothing(KwDynamicModel &, int, int, char *[])
    {
        return ACCEPTED;
    }
    static int Version(KwDynamicModel &m, int, int, char *w[]);
    static int Package(KwDynamicModel &m, int, int, char *w[]);
    static int Part(KwDynamicModel &m, int id, int, char *w[]);
    static int Class(KwDynamicModel &m, int, int, char *w[]);
    static int State(KwDynamicModel &m, int, int, char *w[]);
    static int Child(KwDynamicModel &m, int, int, char *w[]);
    static int File(KwDynamicModel &m, int, int, char *w[]);
    static int Prism(KwDynamicModel &m, int, int n, char *w[]);
    static int Polygon(KwDynamicModel &m, int, int, char *w[]);
    static int Color(KwDynamicModel &m, int, int n, char *w[]);
    static int Placement(KwDynamicModel &m, int, int, char *w[]);
    static int Center(KwDynamicModel &m, int, int, char *w[]);
    static int End(KwDynamicModel &m, int, int, char *w[]);
    static KWRESULT ReadPackageMesh(KwDnmNode &node, const KwDnmPackage &package);
};

// By keyword id: the fewest words, whether a current part is needed, the
// handler.
const KwDnmReader::Rule KwDnmReader::rules[] = {
    {1, 0, Nothing},  {2, 0, Version},   {3, 0, Package}, {2, 0, Part},    {2, 0, Part},
    {2, 0, Part},     {2, 1, Class},     {1, 0, Nothing}, {8, 1, State},   {1, 0, Nothing},
    {1, 0, Nothing},  {2, 1, Child},     {2, 1, File},    {1, 1, Prism},   {2, 1, Polygon},
    {2, 1, Color},    {7, 1, Placement}, {4, 1, Center},  {1, 0, End},
};

// ---- keywords ---------------------------------------------------------------------

int KwDnmReader::Version(KwDynamicModel &m, int, int, char *w[])
{
    // A version of 0, also the value when the line is absent, makes BuildTree gather the extra
    // roots under the first one.
    m.version = IntegerWord(w[1]);
    return ACCEPTED;
}

int KwDnmReader::Package(KwDynamicModel &m, int, int, char *w[])
{
    m.currentPackage = m.NewPackage(w[1]);
    if (m.currentPackage == nullptr) {
        return REFUSED;
    }
    m.packageLinesLeft = IntegerWord(w[2]);
    // With a count of 0 or less the package stays empty and the next line is read as a keyword
    // again.
    if (m.packageLinesLeft > 0) {
        m.readerState = STATE_PACKAGE;
    }
    return ACCEPTED;
}

int KwDnmReader::Part(KwDynamicModel &m, int id, int, char *w[])
{
    // A new part replaces the current one even if no END came between them. The name is in upper
    // case, as Line converts the whole line before splitting it.
    KwDnmNode *node = m.NewNode(w[1]);
    if (node == nullptr) {
        return REFUSED;
    }
    m.currentNode = node;
    // The kind decides which geometry lines take effect: File loads only into mesh parts and Prism
    // builds only in line parts.
    m.currentKind = id == DNM_SRF ? KWDNM_MESH : (id == DNM_PLG ? KWDNM_POLYGON : KWDNM_LINE);
    return ACCEPTED;
}

int KwDnmReader::Class(KwDynamicModel &m, int, int, char *w[])
{
    m.currentNode->classId = IntegerWord(w[1]);
    return ACCEPTED;
}

// Words 1 to 3 are the position, 4 to 6 the attitude and 7 the visibility. Any nonzero visibility
// is stored as 1, because InterpolateState compares with 1.
int KwDnmReader::State(KwDynamicModel &m, int, int, char *w[])
{
    KwDnmState s;
    s.pos = VectorWords(w + 1);
    s.att = AttitudeWords(w + 4);
    s.visible = IntegerWord(w[7]) != 0 ? 1 : 0;
    return m.currentNode->states.Append(s) == KWOK ? ACCEPTED : REFUSED;
}

// Only the name is kept here. BuildTree links the parts after the last line, so a child may be
// named before its own part appears. The array is created with the first name, belongs to the part
// and is deleted by EndRead.
int KwDnmReader::Child(KwDynamicModel &m, int, int, char *w[])
{
    KwDnmNode &node = *m.currentNode;
    if (node.childNames == nullptr) {
        node.childNames = new (std::nothrow) KwArray<KwString>;
    }
    if (node.childNames == nullptr || node.childNames->Append(KwString(w[1])) != KWOK) {
        return REFUSED;
    }
    return ACCEPTED;
}

int KwDnmReader::Placement(KwDynamicModel &m, int, int, char *w[])
{
    m.currentNode->placementPos = VectorWords(w + 1);
    m.currentNode->placementAtt = AttitudeWords(w + 4);
    return ACCEPTED;
}

int KwDnmReader::Center(KwDynamicModel &m, int, int, char *w[])
{
    m.currentNode->rotationCenter = VectorWords(w + 1);
    return ACCEPTED;
}

int KwDnmReader::Color(KwDynamicModel &m, int, int n, char *w[])
{
    KwRgbColor c;
    // Three components need four words with the keyword; with fewer, the first value alone is
    // taken as a packed 15-bit colour.
    if (n >= 4) {
        c = KwReadColor(w[1], w[2], w[3]);
    } else {
        c.SetFrom15Bit((unsigned)IntegerWord(w[1]));
    }
    KwDnmNode &node = *m.currentNode;
    // Colours the polygons the part has at this moment. Those added by later lines are not
    // affected, so the position of COL among the geometry lines matters.
    for (KwShellPlgHandle p = node.GetNextPolygon(nullptr); p != nullptr; p = node.GetNextPolygon(p)) {
        node.SetPolygonColor(p, c);
    }
    return ACCEPTED;
}

int KwDnmReader::End(KwDynamicModel &m, int, int, char *[])
{
    // The first END after a part closes that part; an END with no part open ends the model. "SRF
    // A", "END", "END" therefore closes A and then finishes.
    if (m.currentNode != nullptr) {
        m.currentNode = nullptr;
    } else {
        m.readerState = STATE_ENDED;
    }
    return ACCEPTED;
}

// ---- part meshes --------------------------------------------------------------------

int KwDnmReader::CannotRead(KwDynamicModel &m, const char *folder, const char *name, const char *reason)
{
    if (reason != nullptr) {
        KwReadError("Cannot read %s%s\n  %s", folder, name, reason);
    } else {
        KwReadError("Cannot read %s%s", folder, name);
    }
    // From here on further lines with words are refused, also when the caller feeds lines itself
    // and goes on after the failure.
    m.readerState = STATE_ERROR;
    return REPORTED;
}

KWRESULT KwDnmReader::ReadPackageMesh(KwDnmNode &node, const KwDnmPackage &package)
{
    if (node.BeginReadSrf() != KWOK) {
        return KWERR;
    }
    package.ForEachLine([&node](const char *line) {
        node.ReadSrfLine(line);
        return true;
    });
    return node.EndReadSrf();
}

// Mesh parts only; an embedded file of the name first, then the disk.
int KwDnmReader::File(KwDynamicModel &m, int, int, char *w[])
{
    // Other kinds accept the line and load nothing.
    if (m.currentKind != KWDNM_MESH) {
        return ACCEPTED;
    }
    KwDnmNode &node = *m.currentNode;
    // The search runs at once, so only packages that came earlier in the text are found; of equal
    // names the first in the list wins. Both names were converted to upper case by Line, so the
    // exact comparison does not depend on the case in the file.
    for (KwListItem<KwDnmPackage> *p = m.packages.FindNext(nullptr); p != nullptr; p = m.packages.FindNext(p)) {
        if (strcmp(p->element.GetName(), w[1]) == 0) {
            if (ReadPackageMesh(node, p->element) != KWOK) {
                return CannotRead(m, "", w[1], nullptr);
            }
            return ACCEPTED;
        }
    }
    // Checked on the two lengths before the path is put together. The folder is that of the model
    // file, as BeginRead stored it.
    if (m.folder.Strlen() + (int)strlen(w[1]) > KWDNM_MAX_PATH) {
        return CannotRead(m, m.folder.GetArray(), w[1], "The path is too long.");
    }
    KwString path(m.folder.GetArray());
    if (path.Append(w[1]) != KWOK || node.ReadSrfFile(path.GetArray()) != KWOK) {
        return CannotRead(m, m.folder.GetArray(), w[1], nullptr);
    }
    return ACCEPTED;
}

// A closed square prism 0.03 wide around the segment, in white.
int KwDnmReader::Prism(KwDynamicModel &m, int, int n, char *w[])
{
    // The rule asks for one word only, so the exact count of keyword plus two points is tested
    // here. It comes before the test of the kind: a line with another count is refused in every
    // kind of part.
    if (n != 7) {
        return REFUSED;
    }
    if (m.currentKind != KWDNM_LINE) {
        return ACCEPTED;
    }
    KwVec3 p1 = VectorWords(w + 1);
    KwVec3 p2 = VectorWords(w + 4);
    KwVec3 d = p2 - p1;
    d.Normalize();
    KwVec3 s, t;
    d.GetOrthogonal(s);
    s.Normalize();
    // d, s and t are perpendicular to each other: d runs along the segment, s and t span the
    // cross-section.
    KwCrossProduct(t, d, s);
    // Half the width to each side of the segment: 0.015 + 0.015 gives 0.03.
    KwVec3 a = s * 0.015;
    KwVec3 b = t * 0.015;
    // Corners 0 to 3 surround p1 and 4 to 7 surround p2 in the same order, so corners i and i + 4
    // share a long edge.
    KwVec3 q[8] = {p1 + a + b, p1 + a - b, p1 - a - b, p1 - a + b, p2 + a + b, p2 + a - b, p2 - a - b, p2 - a + b};
    static const int faces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {1, 0, 4, 5}, {2, 1, 5, 6}, {3, 2, 6, 7}, {0, 3, 7, 4}};
    // In the order of faces. Face 2, for example, uses corners 1, 0, 4 and 5, which all lie on the
    // +a side, so its normal is s.
    const KwVec3 normals[6] = {-d, d, s, -t, -s, t};
    KwDnmNode &node = *m.currentNode;
    KwShellVtxHandle v[8];
    for (int i = 0; i < 8; ++i) {
        if ((v[i] = node.AddVertex(q[i])) == nullptr) {
            return REFUSED;
        }
    }
    for (int f = 0; f < 6; ++f) {
        KwShellVtxHandle loop[4] = {v[faces[f][0]], v[faces[f][1]], v[faces[f][2]], v[faces[f][3]]};
        KwShellPlgHandle p = node.AddPolygon(4, loop);
        if (p == nullptr) {
            return REFUSED;
        }
        node.SetPolygonNormal(p, normals[f]);
        node.SetPolygonColor(p, KwColorWhite());
    }
    // Tells EndRead to call PrepareForDrawing for this part; without it the new polygons would
    // miss that step.
    node.polygonsAdded = 1;
    return ACCEPTED;
}

int KwDnmReader::Polygon(KwDynamicModel &m, int, int, char *w[])
{
    int n = IntegerWord(w[1]);
    // Opens a block: the next n lines with words are read as vertices by PolygonVertex. A count of
    // 0 or less opens none and makes no polygon.
    if (n > 0) {
        m.readerState = STATE_POLYGON;
        m.verticesLeft = n;
        // Drops the handles of the block before, which would otherwise become corners of this
        // polygon too.
        m.polygonVertices.Set(0, nullptr);
    }
    return ACCEPTED;
}

// One two-sided polygon of the vertices of its "NVT" block, with the normal
// of their largest triangle.
int KwDnmReader::MakePolygon(KwDynamicModel &m)
{
    KwDnmNode &node = *m.currentNode;
    KwShellPlgHandle p = node.AddPolygon(m.polygonVertices.GetN(), m.polygonVertices.GetArray());
    if (p == nullptr) {
        return REFUSED;
    }
    KwShellPolygon *plg = node.GetPolygon(p);
    // Assigned, not or-ed, so it must come before the test below adds the not-convex flag.
    plg->freeAttribute[0] = KWSHELLVISUAL_TWO_SIDED;
    KwArray<KwVec3, 16> pos;
    node.PolygonVertexPositions(pos, p);
    // Stays zero when the vertices give no triangle normal, for instance when they lie on one
    // line; the polygon is kept all the same.
    KwVec3 nom = KwVecZero();
    if (KwGetLargestTriangleNormal(nom, pos.GetN(), pos.GetArray()) == KWOK) {
        nom.Normalize();
    }
    node.SetPolygonNormal(p, nom);
    // Anything but a definite yes counts as not convex, including a result that could not be
    // decided.
    if (KwCheckConvexByTurn3(pos.GetN(), pos.GetArray()) != KWTRUE) {
        plg->freeAttribute[0] |= KWSHELLVISUAL_NOT_CONVEX;
    }
    node.polygonsAdded = 1;
    return ACCEPTED;
}

int KwDnmReader::PolygonVertex(KwDynamicModel &m, int n, char *w[], const char *line)
{
    // The first word is not examined: inside a block the position of the line makes it a vertex,
    // and words 1 to 3 are the coordinates.
    KwShellVtxHandle v = n >= 4 ? m.currentNode->AddVertex(VectorWords(w + 1)) : nullptr;
    if (v == nullptr || m.polygonVertices.Append(v) != KWOK) {
        ReportLine("Error during reading polygon node.", line);
        m.readerState = STATE_ERROR;
        return REPORTED;
    }
    // After "NVT 3" the count goes 2, 1, 0, and the third vertex line closes the block and builds
    // the polygon.
    if (--m.verticesLeft > 0) {
        return ACCEPTED;
    }
    // Set before MakePolygon, so that a failure there can still replace it with the error state.
    m.readerState = STATE_KEYWORDS;
    if (MakePolygon(m) != ACCEPTED) {
        ReportLine("Error during reading polygon node.", line);
        m.readerState = STATE_ERROR;
        return REPORTED;
    }
    return ACCEPTED;
}

// ---- lines --------------------------------------------------------------------------

int KwDnmReader::StorePackageLine(KwDynamicModel &m, const char *line)
{
    // Takes the line as it was read, not the upper-case copy, so embedded text keeps its case.
    // Blank lines are stored and counted as well.
    KwString text(line);
    KwStripTrailingBlanks(text.GetArray());
    int result = m.currentPackage->AppendLine(text.GetArray()) == KWOK ? ACCEPTED : REFUSED;
    // Counts the line even if it could not be stored, so the package still ends at its announced
    // length.
    if (--m.packageLinesLeft <= 0) {
        m.readerState = STATE_KEYWORDS;
    }
    return result;
}

int KwDnmReader::KeywordLine(KwDynamicModel &m, int n, char *w[], const char *line)
{
    // Comment lines are recognised only here, between keywords; in a package they are ordinary
    // text.
    if (w[0][0] == '#') {
        return ACCEPTED;
    }
    static_assert(KW_COUNT_OF(rules) == DNM_END + 1, "one rule per keyword id");
    int id = KeywordId(w[0]);
    int result = REFUSED;
    if (id >= 0) {
        const Rule &rule = rules[id];
        // This test is what lets handlers read their words and the current part unchecked; lower a
        // minWords value only together with its handler.
        if (n >= rule.minWords && (rule.needsPart == 0 || m.currentNode != nullptr)) {
            result = rule.handler(m, id, n, w);
        }
    }
    if (result == REFUSED) {
        ReportLine("Error during reading DNM", line);
    }
    return result;
}

int KwDnmReader::Line(KwDynamicModel &m, const char *line)
{
    // Must come before the conversion and the splitting, which would change the embedded text and
    // skip its blank lines.
    if (m.readerState == STATE_PACKAGE) {
        return StorePackageLine(m, line);
    }
    // The words in w point into this copy and end with the call, so a handler must copy what it
    // keeps.
    KwString upper(line);
    upper.ToUpperCase();
    char *w[MAX_WORDS + 1];
    int n = 0;
    KwTokenizeLine(n, w, MAX_WORDS, upper.GetArray());
    // Blank lines are skipped in a polygon block too, without using up a vertex. After the final
    // END any text is accepted and ignored.
    if (n == 0 || m.readerState == STATE_ENDED) {
        return ACCEPTED;
    }
    if (m.readerState == STATE_ERROR) {
        ReportLine("Error during reading DNM", line);
        return REFUSED;
    }
    int result = m.readerState == STATE_POLYGON ? PolygonVertex(m, n, w, line) : KeywordLine(m, n, w, line);
    // Callers see only 1 or 0: REFUSED and REPORTED both become 0.
    return result == ACCEPTED ? 1 : 0;
}

int KwDynamicModel::ReadDnmLine(const char *line)
{
    return KwDnmReader::Line(*this, line);
}

// ---- files ----------------------------------------------------------------------------

KWRESULT KwDnmReader::CheckEnd(const KwDynamicModel &m)
{
    // Only the final END is a proper end. The default covers a file that stops between keywords,
    // also with a part still open.
    switch (m.readerState) {
    case STATE_ENDED:
        return KWOK;
    case STATE_POLYGON:
        KwReadError("DNM file ends inside a polygon.");
        return KWERR;
    case STATE_PACKAGE:
        KwReadError("DNM file ends inside an embedded file.");
        return KWERR;
    default:
        KwReadError("DNM file ends without END.");
        return KWERR;
    }
}

// Every line goes to the line reader, from the first on; the first refused
// line ends the read, its message naming the file and the line, and its
// number is printed after it.
KWRESULT KwDnmReader::ReadModelLines(KwDynamicModel &m, FILE *fp, KwReadPlace &place)
{
    KwString line;
    KWRESULT whole = KWOK;
    while (line.Fgets(fp, &whole) != nullptr) {
        // Advanced before the line is read, so that messages raised while reading it carry its
        // number.
        place.NextLine();
        if (whole != KWOK) {
            KwReadError("The line cannot be held in memory.");
        }
        if (whole != KWOK || m.ReadDnmLine(line.GetArray()) != 1) {
            KwLog(KWLOG_INFO, "Line %d\n", place.Line());
            // A failed read is finished as well: the parts read so far are linked, and the child
            // names and packages are released.
            m.EndRead();
            return KWERR;
        }
    }
    KWRESULT ended = CheckEnd(m);
    // Runs whatever CheckEnd found, and either failure fails the read.
    KWRESULT built = m.EndRead();
    return (ended == KWOK && built == KWOK) ? KWOK : KWERR;
}

// A plain mesh file: one part named "SHELL".
KWRESULT KwDnmReader::ReadMeshLines(KwDynamicModel &m, FILE *fp, KwReadPlace &place)
{
    KwDnmNode *node = m.NewNode("SHELL");
    KWRESULT result = (node != nullptr) ? node->BeginReadSrf() : KWERR;
    if (result == KWOK) {
        KwString line;
        KWRESULT whole = KWOK;
        // A line that could not be held whole ends the loop before it reaches the mesh reader.
        while (line.Fgets(fp, &whole) != nullptr && whole == KWOK) {
            place.NextLine();
            node->ReadSrfLine(line.GetArray());
        }
        // Closes the mesh begun above even after a broken line; only then is that failure put into
        // the result.
        result = node->EndReadSrf();
        result = (whole == KWOK) ? result : KWERR;
    }
    KWRESULT built = m.EndRead();
    return (result == KWOK && built == KWOK) ? KWOK : KWERR;
}

KWRESULT KwDnmReader::ReadFile(KwDynamicModel &m, FILE *fp, const char *fn)
{
    KwReadPlace place(fn);
    KwString first;
    // This line only tells the format. The model is not touched until a header is recognised, so
    // an empty or foreign file leaves it as it was.
    if (first.Fgets(fp) == nullptr) {
        KwReadError("The file is empty.");
        return KWERR;
    }
    first.ToUpperCase();
    // The header is read again by the chosen reader, which keeps the line count starting at the
    // first line.
    rewind(fp);
    // Only the first nine characters are compared, so more text may follow the word; the
    // upper-case copy makes the case irrelevant.
    if (strncmp(first.GetArray(), "DYNAMODEL", 9) == 0) {
        m.BeginRead(fn);
        return ReadModelLines(m, fp, place);
    }
    if (strncmp(first.GetArray(), "SURF", 4) == 0) {
        m.BeginRead(fn);
        return ReadMeshLines(m, fp, place);
    }
    place.SetLine(1);
    KwReadError("The file begins with neither DYNAMODEL nor SURF.");
    return KWERR;
}

KWRESULT KwDynamicModel::ReadDnmFile(const char *fn)
{
    FILE *fp = KwOpenForReading(fn, "r");
    if (fp == nullptr) {
        return KWERR;
    }
    KWRESULT result = KwDnmReader::ReadFile(*this, fp, fn);
    fclose(fp);
    return result;
}

// ---- begin and end ---------------------------------------------------------------------

KWRESULT KwDynamicModel::BeginRead(const char *fn)
{
    // Resets the reading state only; parts already in the model stay in its list.
    readerState = STATE_KEYWORDS;
    currentNode = nullptr;
    currentPackage = nullptr;
    version = 0;
    packageLinesLeft = 0;
    verticesLeft = 0;
    folder.Set("");
    // Room for the whole path and its null, enough for either half. If the split fails, the folder
    // stays empty and mesh names are used without one.
    int size = (int)strlen(fn) + 1;
    KwArray<char, 256> dir, file;
    if (dir.Set(size, nullptr) == KWOK && file.Set(size, nullptr) == KWOK &&
        KwSeparatePathFile(dir.GetArray(), size, file.GetArray(), size, fn) == KWOK) {
        folder.Set(dir.GetArray());
    }
    return KWOK;
}

KwDnmNode *KwDynamicModel::NewNode(const char *name)
{
    KwListItem<KwDnmNode> *item = nodes.Create();
    if (item == nullptr) {
        return nullptr;
    }
    // List items may be reused from a pool, so the part is cleared before it gets its name. The
    // list owns it; callers only borrow the pointer.
    item->element.Initialize();
    item->element.name.Set(name);
    return &item->element;
}

KwDnmPackage *KwDynamicModel::NewPackage(const char *name)
{
    KwListItem<KwDnmPackage> *item = packages.Create();
    if (item == nullptr) {
        return nullptr;
    }
    KwTextPackage &package = item->element;
    package.CleanUp();
    if (package.SetName(name) != KWOK || package.SetOriginAfterCurrentLine() != KWOK) {
        // A package that could not be set up is taken out again, so File never finds a half-made
        // one.
        packages.Delete(item);
        return nullptr;
    }
    return &package;
}

void KwDynamicModel::DeletePackages()
{
    for (KwListItem<KwDnmPackage> *p = packages.FindNext(nullptr); p != nullptr; p = packages.FindNext(p)) {
        p->element.CleanUp();
    }
    packages.CleanUp();
    // Its package has just gone with the list.
    currentPackage = nullptr;
    KwDnmPackagePool().CollectGarbage();
}

// The order matters: BuildTree needs the child names, so they are deleted only after it, and the
// box is computed last because it walks the finished tree from the roots.
KWRESULT KwDynamicModel::EndRead()
{
    for (KwListItem<KwDnmNode> *p = nodes.FindNext(nullptr); p != nullptr; p = nodes.FindNext(p)) {
        if (p->element.polygonsAdded == 1) {
            p->element.PrepareForDrawing();
            p->element.polygonsAdded = 0;
        }
    }
    BuildTree();
    for (KwListItem<KwDnmNode> *p = nodes.FindNext(nullptr); p != nullptr; p = nodes.FindNext(p)) {
        delete p->element.childNames;
        p->element.childNames = nullptr;
        // An index outside the states selects the default state, so no part keeps one from an
        // earlier use.
        p->element.SetState(-1);
        p->element.CacheItemIds();
    }
    DeletePackages();
    nodes.Encache();
    ComputeBoundingBox();
    // BuildTree clears both marks and sets them again. An error here means that links were left
    // out; the parts themselves are still in the model.
    return (nestedTooDeep == 1 || tooManyLinks == 1) ? KWERR : KWOK;
}
