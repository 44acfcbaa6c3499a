/*
 * Declares the owner of the airplane, ground and field templates. Templates enter through the list
 * readers or directly through the Add methods, and leave only when the shelf is destroyed. The
 * getters hand out pointers into that storage, so callers must not delete them or use them after
 * the shelf is gone. Indexes follow the order of registration and start at 0.
 */
#ifndef AVTEMPLATESHELF_H
#define AVTEMPLATESHELF_H

// The world's three template databases (airplanes, ground objects, fields):
// filled from the list files of a data folder, looked up by name or list
// index, and prepared on demand. AvWorld (simulation/world/avworld.h) owns
// one and forwards its template operations to it; the list-file columns and
// the name rules are described there.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "world/objects/avtemplate.h"

class KwScenery;
class KwShellVisual;
class AvVisual;

class AvTemplateShelf
{
public:
    AvTemplateShelf() = default;
    ~AvTemplateShelf();
    // A copied shelf would hold the same raw pointers, and both destructors would delete them.
    AvTemplateShelf(const AvTemplateShelf &) = delete;
    AvTemplateShelf &operator=(const AvTemplateShelf &) = delete;

    // Each returns the number of templates registered by the call.
    int ReadAirplaneTemplateList(const char *folder, const char *prefix, const char *extension);
    int ReadGroundTemplateList(const char *folder, const char *prefix, const char *extension);
    int ReadFieldTemplateList(const char *folder, const char *prefix, const char *extension);
    // 1 registered, 0 refused (nothing stays registered).
    int AddAirplaneTemplate(const char *dataFile, const char *visualFile, const char *collisionFile,
                            const char *cockpitFile, const char *lodFile);
    // The fourth argument is ignored; it keeps the columns in the same places as in an airplane
    // line.
    int AddGroundTemplate(const char *dataFile, const char *visualFile, const char *collisionFile,
                          const char *unused, const char *lodFile);
    int AddFieldTemplate(const char *name, const char *fieldFile, const char *stpFile,
                         const char *staticObjectFile);

    // Null when no template has the name; airplane and ground names are compared without regard to
    // the case of the asked name, field names with regard to it.
    AvAirplaneTemplate *GetAirplaneTemplate(const char *name) const;
    AvGroundTemplate *GetGroundTemplate(const char *name) const;
    AvFieldTemplate *GetFieldTemplate(const char *name) const;
    int CountAirplaneTemplates() const
    {
        return airplanes.GetN();
    }
    int CountGroundTemplates() const
    {
        return grounds.GetN();
    }
    int CountFieldTemplates() const
    {
        return fields.GetN();
    }
    const char *GetAirplaneTemplateName(int index) const;
    int GetAirplaneTemplateCategory(int index) const;
    const char *GetGroundTemplateName(int index) const;
    const char *GetFieldTemplateName(int index) const;
    AvGroundTemplate *GetGroundTemplate(int index) const;
    AvFieldTemplate *GetFieldTemplate(int index) const;
    int GetStartPositionName(KwString &name, const char *fieldName, int n) const;

    // The category lists end with a null that counts towards max, so pass one more than the number
    // of names wanted.
    int GetAirplaneListByCategory(int &count, const char *names[], int max, int category) const;
    int GetAirplaneListByCategories(int &count, const char *names[], int max, int n, const int codes[]) const;
    int GetFighterList(int &count, const char *names[], int max) const;
    int GetAttackerList(int &count, const char *names[], int max) const;
    int GetHeavyBomberList(int &count, const char *names[], int max) const;
    int GetLandingDemoAirplaneList(int &count, const char *names[], int max);
    // Ends by count alone, with no null after the last name.
    int GetGroundListByType(int &count, const char *names[], int max, int groundType) const;

    AvVisual *LoadAirplaneVisual(const char *name) const;
    KwShellVisual *GetAirplaneCollisionShell(const char *name) const;
    const char *GetAirplaneDataFileName(const char *name) const;
    int LoadFieldScenery(KwScenery &scenery, const char *name) const;
    void UnprepareTemplates();
    void UnprepareAirplaneTemplates();

private:
    // These arrays own what they point to; the destructor deletes every entry.
    KwArray<AvAirplaneTemplate *> airplanes;
    KwArray<AvGroundTemplate *> grounds;
    KwArray<AvFieldTemplate *> fields;

    // Handles one split list line; returns 1 when a template was registered, and any other value
    // makes the line be logged as an error.
    typedef int (AvTemplateShelf::*LineReader)(int n, char *words[]);
    int ReadTemplateList(const char *folder, const char *prefix, const char *extension, LineReader reader,
                         const char *cannotOpen);
    int AddAirplaneLine(int n, char *words[]);
    int AddGroundLine(int n, char *words[]);
    int AddFieldLine(int n, char *words[]);
};

#endif
