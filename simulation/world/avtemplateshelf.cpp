/*
 * Registers airplane, ground and field templates from list files and finds them again by name,
 * index, category or type. A list reader splits each data line into words and hands them to an Add
 * method through a member pointer; the Add method checks the data file and appends a
 * heap-allocated template to one of three arrays. Lookups normalise the asked name and walk the
 * array from the front, so the earliest registration wins when names agree. The arrays own their
 * templates until the shelf is destroyed, while unpreparing leaves the entries registered.
 */
#include "simulation/world/avtemplateshelf.h"

#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "core/kwtext.h"
#include "geometry/mesh/kwshellitem.h"
#include "geometry/scenery/kwscenery.h"
#include "world/data/avlistfiles.h"
#include "world/seams/avmessagepump.h"
#include "world/data/avunits.h"

namespace {

enum {
    LIST_MAX_WORDS = 32,
    NAME_COMPARED_CHARS = 31  // template names agree when their first 31 characters do
};

// The name as templates are looked up: blanks and tabs as "_", upper case
// unless told otherwise.
KwString LookupName(const char *name, int upper)
{
    // Each blank becomes one "_", so the length stays the same and the text can be changed in
    // place: "my plane" gives "MY_PLANE" with upper set and "my_plane" without.
    KwString s(name);
    for (int i = 0; i < s.Strlen(); ++i) {
        if (s[i] == ' ' || s[i] == '\t') {
            s.SetCharacter(i, '_');
        }
    }
    if (upper) {
        KwToUpperCase(s.GetArray());
    }
    return s;
}

// Two names of 40 characters that first differ at the 35th count as the same template; a
// difference within the first 31 keeps them apart. The comparison is case-sensitive, so both sides
// must already be in upper case for a match that ignores case.
int SameTemplateName(const char *asked, const char *registered)
{
    return strncmp(asked, registered, NAME_COMPARED_CHARS) == 0;
}

// Optional columns may be absent or empty; both come out as null, so callers have one case to
// handle.
const char *OrNull(const char *word)
{
    return (word != nullptr && word[0] != 0) ? word : nullptr;
}

// Deletes the pointed-to objects and then empties the list, so no dangling pointer stays in it.
// Use it only on lists that own their entries.
template <class T>
void DeleteEach(KwArray<T *> &list)
{
    for (int i = 0; i < list.GetN(); ++i) {
        delete list[i];
    }
    list.Resize(0);
}

// Gives null for a negative index or one at or past the end, which lets the index getters accept
// any number.
template <class T>
T *EntryAt(const KwArray<T *> &list, int index)
{
    return (0 <= index && index < list.GetN()) ? list[index] : nullptr;
}

// The name and category of an airplane data file, read only as far as both
// are known.
void ReadAirplaneIdentity(FILE *fp, KwString &name, int &category)
{
    KwString line;
    // An empty name and category 0 both mean "not known yet". A category word that parses to 0
    // therefore keeps the search going, and a later CATEGORY line can still supply it.
    while ((name.Strlen() == 0 || category == 0) && KwReadDataLine(line, fp) != nullptr) {
        const char *text = line.GetArray();
        if (strncmp(text, "IDENTIFY", 8) == 0) {
            KwLineWords words(text, KwDataWords(16));
            if (words.Count() >= 2) {
                name = LookupName(words.Word(1), 1);
            }
        } else if (strncmp(text, "CATEGORY", 8) == 0) {
            KwLineWords words(text, KwDataWords(16));
            category = words.Count() >= 2 ? AvParseCategory(words.Word(1)) : 0;
        }
    }
}

}  // namespace

AvTemplateShelf::~AvTemplateShelf()
{
    DeleteEach(airplanes);
    DeleteEach(grounds);
    DeleteEach(fields);
}

int AvTemplateShelf::ReadAirplaneTemplateList(const char *folder, const char *prefix, const char *extension)
{
    return ReadTemplateList(folder, prefix, extension, &AvTemplateShelf::AddAirplaneLine, "Cannot Open %s");
}

int AvTemplateShelf::ReadGroundTemplateList(const char *folder, const char *prefix, const char *extension)
{
    return ReadTemplateList(folder, prefix, extension, &AvTemplateShelf::AddGroundLine, "Cannot load %s");
}

int AvTemplateShelf::ReadFieldTemplateList(const char *folder, const char *prefix, const char *extension)
{
    return ReadTemplateList(folder, prefix, extension, &AvTemplateShelf::AddFieldLine, nullptr);
}

// Shared loop behind the three public list readers. A file that cannot be opened is passed over
// and the rest are still read; cannotOpen must hold one %s for the path, or be null to pass over
// the file without an error message. The returned count covers accepted lines only.
int AvTemplateShelf::ReadTemplateList(const char *folder, const char *prefix, const char *extension, LineReader reader,
                              const char *cannotOpen)
{
    KwArray<KwString> files;
    AvListFiles(files, folder, prefix, extension);
    int added = 0;
    for (int f = 0; f < files.GetN(); ++f) {
        KwString path;
        path.MakeFullPathName(folder, files[f].GetArray());
        KwLog(KWLOG_INFO, "%s\n", path.GetArray());
        FILE *fp = fopen(path.GetArray(), "r");
        if (fp == nullptr) {
            if (cannotOpen != nullptr) {
                KwLog(KWLOG_ERROR, cannotOpen, path.GetArray());
            }
            continue;
        }
        KwString line;
        // The number counts the lines KwReadDataLine hands back, including those skipped below for
        // having too few words.
        for (int lineNo = 1; KwReadDataLine(line, fp) != nullptr; ++lineNo) {
            // Messages are handled once per data line, because a single line can make the reader
            // open and read further files.
            AvProcessMessages();
            // The word pointers come from this object, which lives for one pass of the loop, so a
            // reader must not keep them.
            KwLineWords words(line.GetArray(), KwDataWords(LIST_MAX_WORDS));
            if (words.Count() < 3) {
                continue;
            }
            // Every reader may use words 0 to 2 unchecked, thanks to the test above; anything
            // further must be checked against the count.
            const int result = (this->*reader)(words.Count(), words.Words());
            if (result == 1) {
                ++added;
            } else {
                KwLogAt(KWLOG_ERROR, path.GetArray(), lineNo, "Cannot Load %s\n", words.Word(0));
            }
        }
        fclose(fp);
    }
    return added;
}

// Columns four and five are optional. A line of four words gives a cockpit file and a null detail
// file; a detail file can only be given when the fourth column is filled too.
int AvTemplateShelf::AddAirplaneLine(int n, char *words[])
{
    return AddAirplaneTemplate(words[0], words[1], words[2], n > 3 ? words[3] : nullptr,
                               n > 4 ? words[4] : nullptr);
}

int AvTemplateShelf::AddGroundLine(int n, char *words[])
{
    return AddGroundTemplate(words[0], words[1], words[2], n > 3 ? words[3] : nullptr,
                             n > 4 ? words[4] : nullptr);
}

int AvTemplateShelf::AddFieldLine(int n, char *words[])
{
    return AddFieldTemplate(words[0], words[1], words[2], n > 3 ? words[3] : nullptr);
}

// The data file is read here only for its name and category. Both must be found before anything is
// allocated, so each refusal returns with nothing to undo. The other files are not opened at this
// point, and a missing one does not stop the registration.
int AvTemplateShelf::AddAirplaneTemplate(const char *dataFile, const char *visualFile, const char *collisionFile,
                                 const char *cockpitFile, const char *lodFile)
{
    FILE *fp = fopen(dataFile, "r");
    if (fp == nullptr) {
        return 0;
    }
    KwString name;
    int category = 0;
    ReadAirplaneIdentity(fp, name, category);
    fclose(fp);
    if (name.Strlen() == 0 || category == 0) {
        return 0;
    }
    AvAirplaneTemplate *t = new AvAirplaneTemplate;
    t->name = name;
    t->category = category;
    t->dataFile.Set(dataFile);
    t->visualFile.Set(visualFile);
    t->collisionFile.Set(collisionFile);
    t->cockpitFile.Set(OrNull(cockpitFile));
    t->lodFile.Set(OrNull(lodFile));
    airplanes.Append(t);
    return 1;
}

int AvTemplateShelf::AddGroundTemplate(const char *dataFile, const char *visualFile, const char *collisionFile,
                               const char *, const char *lodFile)
{
    // The property is loaded straight into the template, so the template has to exist before the
    // load can fail; the failure path must delete it.
    AvGroundTemplate *t = new AvGroundTemplate;
    char carrierFile[AVGROUNDPROPERTY_NAME_SIZE] = "";
    if (t->property.LoadDataFile(dataFile, carrierFile) != 1) {
        KwLog(KWLOG_ERROR, "Load Error :%s\n", dataFile);
        delete t;
        return 0;
    }
    // A carrier file name reported by the load is what makes this template a carrier; otherwise
    // both carrier fields keep their initial values.
    if (carrierFile[0] != 0) {
        t->isCarrier = 1;
        t->carrierFile.Set(carrierFile);
    }
    t->visualFile.Set(visualFile);
    t->lodFile.Set(OrNull(lodFile));
    t->collisionFile.Set(collisionFile);
    grounds.Append(t);
    return 1;
}

int AvTemplateShelf::AddFieldTemplate(const char *name, const char *fieldFile, const char *stpFile,
                              const char *staticObjectFile)
{
    // The start position file is opened before the template is allocated, so a failure here has
    // nothing to release.
    FILE *fp = fopen(stpFile, "r");
    if (fp == nullptr) {
        KwLog(KWLOG_ERROR, "Cannot load STP file %s.\n", stpFile);
        return 0;
    }
    AvFieldTemplate *t = new AvFieldTemplate;
    // The name is stored as given. GetFieldTemplate turns blanks in the asked name into "_" and
    // compares exactly, so a stored name needs "_" where a user would type a blank.
    t->name.Set(name);
    t->fieldFile.Set(fieldFile);
    t->stpFile.Set(stpFile);
    t->staticObjectFile.Set(OrNull(staticObjectFile));
    KwString line;
    while (KwReadDataLine(line, fp) != nullptr) {
        KwStripTrailingBlanks(line.GetArray());
        // Stripping works on the character buffer, so a new string is built from the shortened
        // text before it is kept.
        KwString kept(line.GetArray());
        t->startPositionLines.Append(kept);
    }
    fclose(fp);
    fields.Append(t);
    return 1;
}

AvAirplaneTemplate *AvTemplateShelf::GetAirplaneTemplate(const char *name) const
{
    const KwString asked = LookupName(name, 1);
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (SameTemplateName(asked.GetArray(), airplanes[i]->name.GetArray())) {
            return airplanes[i];
        }
    }
    return nullptr;
}

// Only the asked name is raised to upper case here; the registered one is compared as its property
// holds it.
AvGroundTemplate *AvTemplateShelf::GetGroundTemplate(const char *name) const
{
    const KwString asked = LookupName(name, 1);
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (SameTemplateName(asked.GetArray(), grounds[i]->GetName())) {
            return grounds[i];
        }
    }
    return nullptr;
}

AvFieldTemplate *AvTemplateShelf::GetFieldTemplate(const char *name) const
{
    // Field names keep their case and are compared over their full length, unlike airplane and
    // ground names.
    const KwString asked = LookupName(name, 0);
    for (int i = 0; i < fields.GetN(); ++i) {
        if (strcmp(asked.GetArray(), fields[i]->name.GetArray()) == 0) {
            return fields[i];
        }
    }
    return nullptr;
}

const char *AvTemplateShelf::GetAirplaneTemplateName(int index) const
{
    const AvAirplaneTemplate *t = EntryAt(airplanes, index);
    return t != nullptr ? t->name.GetArray() : nullptr;
}

// Registration refuses category 0, which leaves 0 free to mean that the index is out of range.
int AvTemplateShelf::GetAirplaneTemplateCategory(int index) const
{
    const AvAirplaneTemplate *t = EntryAt(airplanes, index);
    return t != nullptr ? t->category : 0;
}

const char *AvTemplateShelf::GetGroundTemplateName(int index) const
{
    const AvGroundTemplate *t = EntryAt(grounds, index);
    return t != nullptr ? t->GetName() : nullptr;
}

const char *AvTemplateShelf::GetFieldTemplateName(int index) const
{
    const AvFieldTemplate *t = EntryAt(fields, index);
    return t != nullptr ? t->name.GetArray() : nullptr;
}

AvGroundTemplate *AvTemplateShelf::GetGroundTemplate(int index) const
{
    return EntryAt(grounds, index);
}

AvFieldTemplate *AvTemplateShelf::GetFieldTemplate(int index) const
{
    return EntryAt(fields, index);
}

// Lists names in registration order and keeps one slot back for the closing null: with max 4, at
// most three names are stored. With max 1 only the null is written, and with max 0 the array is
// not touched. A full array cuts the list short without any sign in the result.
int AvTemplateShelf::GetAirplaneListByCategories(int &count, const char *names[], int max, int n,
                                                 const int codes[]) const
{
    count = 0;
    for (int i = 0; i < airplanes.GetN() && count < max - 1; ++i) {
        for (int k = 0; k < n; ++k) {
            if (airplanes[i]->category == codes[k]) {
                names[count++] = airplanes[i]->name.GetArray();
                // Stopping at the first matching code lists an airplane once, even when codes
                // holds the same category twice.
                break;
            }
        }
    }
    if (max > 0) {
        names[count] = nullptr;
    }
    return 1;
}

int AvTemplateShelf::GetAirplaneListByCategory(int &count, const char *names[], int max, int category) const
{
    return GetAirplaneListByCategories(count, names, max, 1, &category);
}

int AvTemplateShelf::GetFighterList(int &count, const char *names[], int max) const
{
    return GetAirplaneListByCategory(count, names, max, AVCATEGORY_FIGHTER);
}

int AvTemplateShelf::GetAttackerList(int &count, const char *names[], int max) const
{
    return GetAirplaneListByCategory(count, names, max, AVCATEGORY_ATTACKER);
}

int AvTemplateShelf::GetHeavyBomberList(int &count, const char *names[], int max) const
{
    return GetAirplaneListByCategory(count, names, max, AVCATEGORY_HEAVYBOMBER);
}

// A removed entry takes the last one's place, and the terminator moves down
// with the count, so a walk to the null sees each kept name once.
int AvTemplateShelf::GetLandingDemoAirplaneList(int &count, const char *names[], int max)
{
    GetAirplaneListByCategory(count, names, max, AVCATEGORY_NORMAL);
    // Going downwards means the entry moved into a gap has already been checked. With A, B, C and
    // B failing, C moves to slot 1, the count drops to 2 and slot 2 becomes null.
    for (int i = count - 1; i >= 0; --i) {
        AvAirplaneTemplate *t = GetAirplaneTemplate(names[i]);
        const AvAirplaneProperty *p = t != nullptr ? t->GetProperty() : nullptr;
        // An airplane whose property cannot be obtained is dropped just like one that is no jet.
        if (p == nullptr || p->IsJet() != 1) {
            names[i] = names[count - 1];
            --count;
            names[count] = nullptr;
        }
    }
    // Unlike the other lists, an empty result is reported as 0.
    return count > 0 ? 1 : 0;
}

// All max slots may hold names and no closing null is written, so callers must go by count.
int AvTemplateShelf::GetGroundListByType(int &count, const char *names[], int max, int groundType) const
{
    count = 0;
    for (int i = 0; i < grounds.GetN() && count < max; ++i) {
        if (grounds[i]->property.data.groundType == groundType) {
            names[count++] = grounds[i]->GetName();
        }
    }
    return 1;
}

AvVisual *AvTemplateShelf::LoadAirplaneVisual(const char *name) const
{
    AvAirplaneTemplate *t = GetAirplaneTemplate(name);
    return t != nullptr ? t->GetVisual() : nullptr;
}

KwShellVisual *AvTemplateShelf::GetAirplaneCollisionShell(const char *name) const
{
    AvAirplaneTemplate *t = GetAirplaneTemplate(name);
    return t != nullptr ? t->GetCollisionShell() : nullptr;
}

const char *AvTemplateShelf::GetAirplaneDataFileName(const char *name) const
{
    const AvAirplaneTemplate *t = GetAirplaneTemplate(name);
    return t != nullptr ? t->dataFile.GetArray() : nullptr;
}

// The name is checked first, so an unknown field leaves the scenery untouched.
int AvTemplateShelf::LoadFieldScenery(KwScenery &scenery, const char *name) const
{
    const AvFieldTemplate *t = GetFieldTemplate(name);
    return (t != nullptr && scenery.ReadFieldFile(t->fieldFile.GetArray()) == KWOK) ? 1 : 0;
}

void AvTemplateShelf::UnprepareAirplaneTemplates()
{
    for (int i = 0; i < airplanes.GetN(); ++i) {
        airplanes[i]->Unprepare();
    }
}

// The pools are released after the loops, once every template has been unprepared; keep that
// order, since the pools are shared and not tied to one template.
void AvTemplateShelf::UnprepareTemplates()
{
    UnprepareAirplaneTemplates();
    for (int i = 0; i < grounds.GetN(); ++i) {
        grounds[i]->Unprepare();
    }
    for (int i = 0; i < fields.GetN(); ++i) {
        fields[i]->Unprepare();
    }
    KwShellReleaseItemPools();
    KwSceneryReleaseItemPools();
}
