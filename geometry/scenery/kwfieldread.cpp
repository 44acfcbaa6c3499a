// Reading field files: the line reader with its block states, the loading of
// the files and packages that "FIL" lines name, and the guards that keep
// sub-fields from nesting without end and one read from working without end.

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "core/kwassert.h"
#include "core/kwfilename.h"
#include "core/kwkeyword.h"
#include "core/kwlog.h"
#include "core/kwprintf.h"
#include "core/kwreadtext.h"
#include "geometry/kwreadgeometry.h"
#include "geometry/scenery/kwfieldkeys.h"
#include "geometry/scenery/kwscenery.h"
#include "geometry/scenery/kwscenerytext.h"

// What one whole read has used so far, shared by every read nested in it.
struct KwSceneryReadBudget
{
    long long used[4];  // by ReadCost
    bool reported;      // the refusal has been reported
};

// One field read among those it is nested in: the path of a field file (null
// for a package), the name messages give, the line being read (from 1), the
// depth below the outermost read and the budget of the outermost read.
struct KwSceneryReadChain
{
    const char *path;
    const char *source;
    int line;
    int depth;
    const KwSceneryReadChain *up;
    KwSceneryReadBudget *budget;
};

const char *const kwFieldTopKeywords[KWFIELDTOP_COUNT + 1] = {
    "FIELD", "GND", "SKY", "PCK", "PC2", "PLT", "SRF", "TER", "RGN", "FLD", "ENDF", "GOB", "PST", "AOB", "EXTRA",
    nullptr};
const char *const kwFieldItemKeywords[KWFIELDITEM_COUNT + 1] = {
    "FIL", "POS", "ID", "TAG", "LOD", "ARE", "NAM", "IFF", "PMT", "FLG", "MPN", "MPS", "ISLOOP", "PNT", "END", "EXTRA",
    nullptr};

namespace {

enum ReaderState {
    STATE_TOP = 0,
    STATE_PACKAGE = 1,
    STATE_MAP = 2,
    STATE_SIGNBOARD = 3,
    STATE_SHELL = 4,
    STATE_TERRAIN = 5,
    STATE_REGION = 6,
    STATE_SUBFIELD = 7,
    STATE_ENDED = 8,
    STATE_GNDOBJ = 9,
    STATE_POINTSET = 10,
    STATE_SKIPPED = 11
};

KWRESULT RefuseUnrecognized(const char *line)
{
    KwReadError("Unrecognized line\n%s", line);
    return KWERR;
}

// Paths compared as Windows compares them: case and the two separators
// do not matter.
bool SamePath(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        char x = (*a == '\\') ? '/' : (char)toupper((unsigned char)*a);
        char y = (*b == '\\') ? '/' : (char)toupper((unsigned char)*b);
        if (x != y) {
            return false;
        }
        if (x == 0) {
            return true;
        }
    }
}

// May a field read at depth one below the chain (of the given path, or a
// package) begin? Reports why not.
bool MayNest(const KwSceneryReadChain *chain, const char *path)
{
    if (chain != nullptr && chain->depth + 1 > KWSCENERY_MAX_DEPTH) {
        KwReadError("Field files nest deeper than %d levels.", KWSCENERY_MAX_DEPTH);
        return false;
    }
    for (const KwSceneryReadChain *c = chain; c != nullptr && path != nullptr; c = c->up) {
        if (c->path != nullptr && SamePath(c->path, path)) {
            KwReadError("Field file %s is already being read.", path);
            return false;
        }
    }
    return true;
}

enum ReadCost { COST_LINES, COST_ITEMS, COST_SUBFIELDS, COST_LOADED, COST_KINDS };

// A missing limit would read as 0 and refuse every read: each kind has one.
const long long costLimit[] = {KWSCENERY_MAX_READ_LINES, KWSCENERY_MAX_READ_ITEMS, KWSCENERY_MAX_READ_SUBFIELDS,
                               KWSCENERY_MAX_READ_LOADED};
const char *const costName[] = {"line units", "items", "sub-field blocks and loads",
                                "lines of meshes, terrains and drawings"};
static_assert(KW_COUNT_OF(costLimit) == COST_KINDS, "one limit per ReadCost");
static_assert(KW_COUNT_OF(costName) == COST_KINDS, "one name per ReadCost");
static_assert(KW_COUNT_OF(KwSceneryReadBudget::used) == COST_KINDS, "one count per ReadCost");

// A line of up to 256 characters is one unit, as is each further 256.
long long TextCost(size_t length)
{
    return 1 + (long long)(length / 256);
}

// A file loaded by name costs its opening, as much as some lines, whatever
// it holds.
const long long fileOpenCost = 16;

// The lines of a file that a mesh, terrain or drawing reader would take, in
// the units of TextCost (a line, and one more for every 256 characters),
// counted before the file is loaded; 0 for a name that is no regular file,
// which its reader refuses.
long long FileContentCost(const char *path)
{
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
        return 0;
    }
    FILE *fp = fopen(path, "rb");
    if (fp == nullptr) {
        return 0;
    }
    char block[65536];
    long long lines = 0, bytes = 0;
    size_t got;
    char last = '\n';
    while ((got = fread(block, 1, sizeof(block), fp)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            lines += block[i] == '\n' ? 1 : 0;
        }
        bytes += (long long)got;
        last = block[got - 1];
    }
    fclose(fp);
    return lines + (last != '\n' ? 1 : 0) + bytes / 256;
}

long long PackageCost(const KwSceneryPackage &package)
{
    long long cost = 0;
    package.ForEachLine([&cost](const char *line) {
        cost += TextCost(strlen(line));
        return true;
    });
    return cost;
}

// The place a refusal names: the innermost field file on the chain and the
// line being read there; a read of packages alone names its package.
const KwSceneryReadChain *Place(const KwSceneryReadChain *chain)
{
    for (const KwSceneryReadChain *c = chain; c != nullptr; c = c->up) {
        if (c->path != nullptr) {
            return c;
        }
    }
    return chain;
}

// Takes the amount from the budget of the read; false, reported once, when
// the read goes past its bound. Reads fed line by line carry no budget.
bool Spend(const KwSceneryReadChain *chain, int kind, long long amount)
{
    if (chain == nullptr || chain->budget == nullptr) {
        return true;
    }
    KwSceneryReadBudget &budget = *chain->budget;
    budget.used[kind] += amount;
    if (budget.used[kind] <= costLimit[kind]) {
        return true;
    }
    if (!budget.reported) {
        budget.reported = true;
        const KwSceneryReadChain *place = Place(chain);
        KwLogAt(KWLOG_ERROR, place->source, place->line, "The field reads more than %lld %s; refused.\n",
                costLimit[kind], costName[kind]);
    }
    return false;
}

// True once the read went past a bound: that one message refuses the whole
// read, so the levels that fail with it say nothing more.
bool BudgetRefused(const KwSceneryReadChain *chain)
{
    return chain != nullptr && chain->budget != nullptr && chain->budget->reported;
}

}  // namespace

// ---- whole reads -------------------------------------------------------------

KWRESULT KwScenery::BeginReadField(const char *fieldFolder)
{
    ResetReader();
    EmptyPackages();
    const char *text = fieldFolder != nullptr ? fieldFolder : "";
    folder.Set(text);
    // A folder gets its separator; an empty folder stays empty, so that
    // names resolve where a bare file name would.
    char last = folder.LastChar();
    if (last != 0 && last != '/' && last != '\\') {
        folder.Append("/");
    }
    return KWOK;
}

void KwScenery::ResetReader()
{
    readerState = STATE_TOP;
    packageLinesLeft = 0;
    currentPackage = nullptr;
    currentItem = nullptr;
}

KWRESULT KwScenery::EndReadField()
{
    FinishRead(true);
    return KWOK;
}

// A read nested in another leaves the package blocks to the outermost one,
// so that a sub-field does not walk the pool.
void KwScenery::FinishRead(bool outermost)
{
    ComputeBoundingBox();
    EmptyPackages();
    if (outermost) {
        KwSceneryPackagePool().CollectGarbage();
    }
    ResetReader();
}

KWRESULT KwScenery::ReadFieldFile(const char *fn)
{
    return ReadFieldFileWithin(fn, nullptr);
}

KWRESULT KwScenery::ReadFieldFileWithin(const char *fn, const KwSceneryReadChain *chain)
{
    if (fn == nullptr || !MayNest(chain, fn)) {
        return KWERR;
    }
    KwTextFile file(fn);
    if (!file.IsOpen()) {
        return KWERR;
    }
    size_t size = strlen(fn) + 1;
    KwArray<char, 256> fieldFolder, fieldName;
    if (fieldFolder.Alloc((int)size, 0) != KWOK || fieldName.Alloc((int)size, 0) != KWOK ||
        KwSeparatePathFile(fieldFolder.GetArray(), size, fieldName.GetArray(), size, fn) != KWOK) {
        return KWERR;
    }
    BeginReadField(fieldFolder.GetArray());
    KwSceneryReadBudget own = {{0, 0, 0, 0}, false};
    KwSceneryReadChain link = {fn, fn, 0, chain != nullptr ? chain->depth + 1 : 0, chain,
                               chain != nullptr ? chain->budget : &own};
    readChain = &link;
    KWRESULT result = KWOK;
    KWRESULT whole = file.ReadLines([this, &result, &link](const char *line) {
        ++link.line;
        result = ReadFieldLine(line);
        return result == KWOK && readerState != STATE_ENDED;
    });
    readChain = nullptr;
    result = result == KWOK ? CheckFieldEnd() : result;
    FinishRead(chain == nullptr);
    return (result == KWOK && whole == KWOK) ? KWOK : KWERR;
}

KWRESULT KwScenery::ReadFieldPackage(const KwSceneryPackage &package)
{
    KwString own(folder);
    return ReadFieldPackageWithin(package, own.GetArray(), nullptr);
}

// A sub-field from a package resolves its names in its parent's folder.
KWRESULT KwScenery::ReadFieldPackageWithin(const KwSceneryPackage &package, const char *parentFolder,
                                           const KwSceneryReadChain *chain)
{
    if (!MayNest(chain, nullptr)) {
        return KWERR;
    }
    BeginReadField(parentFolder);
    KwSceneryReadBudget own = {{0, 0, 0, 0}, false};
    KwSceneryReadChain link = {nullptr, package.GetName(), 0, chain != nullptr ? chain->depth + 1 : 0, chain,
                               chain != nullptr ? chain->budget : &own};
    readChain = &link;
    KWRESULT result = KWOK;
    package.ForEachLine([this, &result, &link](const char *line) {
        ++link.line;
        result = ReadFieldLine(line);
        return result == KWOK && readerState != STATE_ENDED;
    });
    readChain = nullptr;
    result = result == KWOK ? CheckFieldEnd() : result;
    FinishRead(chain == nullptr);
    return result;
}

// A field that ends inside a package has lost the package's tail (and what
// followed it): the read fails as a cut model file does.
KWRESULT KwScenery::CheckFieldEnd() const
{
    if (readerState == STATE_PACKAGE) {
        KwReadError("The field ends inside package %s: %d lines missing.",
                    currentPackage != nullptr ? currentPackage->GetName() : "", packageLinesLeft);
        return KWERR;
    }
    return KWOK;
}

// ---- one line ----------------------------------------------------------------

KWRESULT KwScenery::ReadFieldLine(const char *line)
{
    if (!Spend(readChain, COST_LINES, TextCost(strlen(line)))) {
        return KWERR;
    }
    if (readerState == STATE_PACKAGE) {
        if (currentPackage == nullptr || currentPackage->AppendLine(line) != KWOK) {
            return KWERR;
        }
        if (--packageLinesLeft <= 0) {
            readerState = STATE_TOP;
        }
        return KWOK;
    }
    KwSceneryWords words(line);
    if (words.Failed()) {
        return KWERR;
    }
    if (words.Count() == 0 || readerState == STATE_ENDED) {
        return KWOK;
    }
    if (readerState == STATE_SKIPPED) {
        readerState = words.Is(0, "END") ? STATE_TOP : STATE_SKIPPED;
        return KWOK;
    }
    return (readerState == STATE_TOP) ? ReadTopLine(words, line) : ReadItemLine(words, line);
}

KWRESULT KwScenery::ReadTopLine(const KwSceneryWords &words, const char *line)
{
    static KwKeyWordList list;
    int keyword = KwLookUpKeyword(list, kwFieldTopKeywords, words.Word(0));
    switch (keyword) {
    case KWFIELDTOP_FIELD:
    case KWFIELDTOP_EXTRA:
        return KWOK;
    case KWFIELDTOP_GND:
        groundColor = KwColorFromWords(words, 1);
        return KWOK;
    case KWFIELDTOP_SKY:
        skyColor = KwColorFromWords(words, 1);
        return KWOK;
    case KWFIELDTOP_PCK:
        return StartPackage(words);
    case KWFIELDTOP_ENDF:
        readerState = STATE_ENDED;
        return KWOK;
    case KWFIELDTOP_AOB:
        readerState = STATE_SKIPPED;
        return KWOK;
    case -1:
        return RefuseUnrecognized(line);
    default:
        return StartBlock(keyword);
    }
}

// "PCK" name n: a new package; the next n lines are its own.
KWRESULT KwScenery::StartPackage(const KwSceneryWords &words)
{
    KwListItem<KwSceneryPackage> *entry = packages.Create();
    currentPackage = entry != nullptr ? &entry->element : nullptr;
    if (currentPackage != nullptr) {
        currentPackage->CleanUp();
        if (currentPackage->SetName(words.Word(1)) != KWOK || currentPackage->SetOriginAfterCurrentLine() != KWOK) {
            return KWERR;
        }
    }
    packageLinesLeft = words.Integer(2);
    if (packageLinesLeft > 0) {
        readerState = STATE_PACKAGE;  // a package that could not be had refuses its first line
    }
    return KWOK;
}

// A block keyword: a new item of its kind. An item the pool cannot give
// refuses the line.
KWRESULT KwScenery::StartBlock(int keyword)
{
    struct Block {
        int keyword;
        int state;
        KwSceneryItem *(*create)(KwScenery &);
    };
    static const Block blocks[] = {
        {KWFIELDTOP_PC2, STATE_MAP, [](KwScenery &s) -> KwSceneryItem * { return s.CreateMap(); }},
        {KWFIELDTOP_PLT, STATE_SIGNBOARD, [](KwScenery &s) -> KwSceneryItem * { return s.CreateSignBoard(); }},
        {KWFIELDTOP_SRF, STATE_SHELL, [](KwScenery &s) -> KwSceneryItem * { return s.CreateShell(); }},
        {KWFIELDTOP_TER, STATE_TERRAIN, [](KwScenery &s) -> KwSceneryItem * { return s.CreateElevationGrid(); }},
        {KWFIELDTOP_RGN, STATE_REGION, [](KwScenery &s) -> KwSceneryItem * { return s.CreateRectRegion(); }},
        {KWFIELDTOP_FLD, STATE_SUBFIELD, [](KwScenery &s) -> KwSceneryItem * { return s.CreateChildScenery(); }},
        {KWFIELDTOP_GOB, STATE_GNDOBJ, [](KwScenery &s) -> KwSceneryItem * { return s.CreateGndObj(); }},
        {KWFIELDTOP_PST, STATE_POINTSET, [](KwScenery &s) -> KwSceneryItem * { return s.CreatePointSet(); }},
    };
    if (!Spend(readChain, COST_ITEMS, 1) || (keyword == KWFIELDTOP_FLD && !Spend(readChain, COST_SUBFIELDS, 1))) {
        return KWERR;
    }
    for (const Block &b : blocks) {
        if (b.keyword == keyword) {
            currentItem = b.create(*this);
            readerState = b.state;
            return currentItem != nullptr ? KWOK : KWERR;
        }
    }
    return KWERR;
}

KWRESULT KwScenery::ReadItemLine(const KwSceneryWords &words, const char *line)
{
    static KwKeyWordList list;
    int keyword = KwLookUpKeyword(list, kwFieldItemKeywords, words.Word(0));
    KwSceneryItem *item = currentItem;
    if (item == nullptr) {  // a block whose item could not be made
        return KWERR;
    }
    switch (keyword) {
    case KWFIELDITEM_FIL:
        return ReadFileLine(words.Word(1));
    case KWFIELDITEM_POS:
        item->Position().Set(words.Real(1), words.Real(2), words.Real(3));
        item->Attitude().Set(words.Angle(4), words.Angle(5), words.Angle(6));
        return KWOK;
    case KWFIELDITEM_ID:
        item->SetId(words.Integer(1));
        return KWOK;
    case KWFIELDITEM_TAG:
        return item->SetTag(words.Word(1));
    case KWFIELDITEM_LOD:
        item->SetLodDistance(words.Real(1));
        return KWOK;
    case KWFIELDITEM_END:
        readerState = STATE_TOP;
        currentItem = nullptr;
        return KWOK;
    case KWFIELDITEM_EXTRA:
        return KWOK;
    case -1:
        return RefuseUnrecognized(line);
    default:
        return ReadKindLine(keyword, words);
    }
}

// The keywords of one kind of block; in any other block they are accepted
// and ignored.
KWRESULT KwScenery::ReadKindLine(int keyword, const KwSceneryWords &words)
{
    if (readerState == STATE_REGION && keyword == KWFIELDITEM_ARE) {
        static_cast<KwSceneryRectRegion *>(currentItem)
            ->SetRectangle(words.Real(1), words.Real(2), words.Real(3), words.Real(4));
    } else if (readerState == STATE_POINTSET) {
        KwSceneryPointSet *set = static_cast<KwSceneryPointSet *>(currentItem);
        if (keyword == KWFIELDITEM_ISLOOP) {
            set->SetLoop(words.Is(1, "TRUE") ? 1 : 0);
        } else if (keyword == KWFIELDITEM_PNT) {
            return set->AddPoint(KwVec3(words.Real(1), words.Real(2), words.Real(3)));
        }
    } else if (readerState == STATE_GNDOBJ) {
        return ReadGndObjLine(keyword, words);
    }
    return KWOK;
}

KWRESULT KwScenery::ReadGndObjLine(int keyword, const KwSceneryWords &words)
{
    KwSceneryGndObj *obj = static_cast<KwSceneryGndObj *>(currentItem);
    switch (keyword) {
    case KWFIELDITEM_NAM:
        return obj->SetObjectName(words.Word(1));
    case KWFIELDITEM_IFF:
        obj->SetIff(words.Integer(1));
        return KWOK;
    case KWFIELDITEM_PMT:
        obj->SetPmtFlag(1);
        return KWOK;
    case KWFIELDITEM_FLG:
        obj->SetFlags(words.Unsigned(1));
        return KWOK;
    case KWFIELDITEM_MPN:
        return obj->SetMotionPathName(words.Word(1));
    case KWFIELDITEM_MPS:
        obj->SetMpsFlag(1);
        return KWOK;
    default:
        return KWOK;
    }
}

// ---- "FIL" ---------------------------------------------------------------------

// Meshes, terrains, drawings and sub-fields load what the name finds: the
// package of that name, else the file in the field's folder. Other items
// keep the name only. A failed load refuses the line; the item readers
// report why.
KWRESULT KwScenery::ReadFileLine(const char *name)
{
    bool loads = readerState == STATE_MAP || readerState == STATE_SIGNBOARD || readerState == STATE_SHELL ||
                 readerState == STATE_TERRAIN || readerState == STATE_SUBFIELD;
    if (loads) {
        int searched = 0;
        const KwSceneryPackage *package = FindPackage(name, searched);
        if (!Spend(readChain, COST_LINES, searched / 256)) {
            return KWERR;
        }
        KWRESULT loaded = package != nullptr ? LoadFromPackage(*package) : LoadFromFile(name);
        if (loaded != KWOK) {
            if (!BudgetRefused(readChain)) {
                KwReadError("Cannot load %s.", name);
            }
            return KWERR;
        }
    }
    return currentItem->SetFileName(name);
}

const KwSceneryPackage *KwScenery::FindPackage(const char *name, int &searched) const
{
    for (const KwListItem<KwSceneryPackage> *p = packages.FindNext(nullptr); p != nullptr; p = packages.FindNext(p)) {
        ++searched;
        if (strcmp(p->element.GetName(), name) == 0) {
            return &p->element;
        }
    }
    return nullptr;
}

// A sub-field load counts as a sub-field (its lines count as it reads
// them); any other item costs the lines of its content, all of them before
// any is read.
KWRESULT KwScenery::LoadFromPackage(const KwSceneryPackage &package)
{
    bool spent = readerState == STATE_SUBFIELD ? Spend(readChain, COST_SUBFIELDS, 1)
                                               : Spend(readChain, COST_LOADED, PackageCost(package));
    if (!spent) {
        return KWERR;
    }
    switch (readerState) {
    case STATE_SHELL: {
        KwShellVisual &shell = static_cast<KwSceneryShell *>(currentItem)->GetShell();
        if (shell.BeginReadSrf() != KWOK) {
            return KWERR;
        }
        package.ForEachLine([&shell](const char *line) {
            shell.ReadSrfLine(line);
            return true;
        });
        return shell.EndReadSrf();
    }
    case STATE_MAP:
    case STATE_SIGNBOARD:
        return static_cast<KwScenery2DDrawing *>(currentItem)->GetDrawing().ReadPict2Package(package);
    case STATE_TERRAIN:
        return static_cast<KwSceneryElevationGrid *>(currentItem)->GetMesh().ReadTerrMeshPackage(package);
    default:
        return static_cast<KwScenery *>(currentItem)
            ->ReadFieldPackageWithin(package, folder.GetArray(), readChain);
    }
}

KWRESULT KwScenery::LoadFromFile(const char *name)
{
    // Folder and name must fit a path the file system takes.
    KwString path(folder);
    if (path.Strlen() + strlen(name) > KWSCENERY_MAX_PATH) {
        KwReadError("File name too long: %s%s", folder.GetArray(), name);
        return KWERR;
    }
    if (path.Append(name) != KWOK) {
        return KWERR;
    }
    bool spent = readerState == STATE_SUBFIELD
                     ? Spend(readChain, COST_SUBFIELDS, 1)
                     : Spend(readChain, COST_LINES, fileOpenCost) &&
                           Spend(readChain, COST_LOADED, FileContentCost(path.GetArray()));
    if (!spent) {
        return KWERR;
    }
    switch (readerState) {
    case STATE_SHELL:
        return static_cast<KwSceneryShell *>(currentItem)->GetShell().ReadSrfFile(path.GetArray());
    case STATE_MAP:
    case STATE_SIGNBOARD:
        return static_cast<KwScenery2DDrawing *>(currentItem)->GetDrawing().ReadPict2File(path.GetArray());
    case STATE_TERRAIN:
        return static_cast<KwSceneryElevationGrid *>(currentItem)->GetMesh().ReadTerrMeshFile(path.GetArray());
    default:
        return static_cast<KwScenery *>(currentItem)->ReadFieldFileWithin(path.GetArray(), readChain);
    }
}
