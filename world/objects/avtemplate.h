#ifndef AVTEMPLATE_H
#define AVTEMPLATE_H

// The templates of a world: what all objects of one airplane type, one
// ground-object type or one field share. A template keeps file names and a
// name from the moment it is registered; its heavy parts (visuals, collision
// shell, airplane property, field scenery) are loaded on first use and given
// back by Unprepare. Objects point at a template's visuals, so a template is
// unprepared only while no simulation uses it.
//
// Collision shells are read without drawing preparation, cleaned of
// degenerate polygon rings, marked two-sided and given fresh normals.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/ground/avgroundproperty.h"

class AvVisual;
class KwScenery;
class KwShell;
class KwShellVisual;

class AvAirplaneTemplate
{
public:
    AvAirplaneTemplate() = default;
    ~AvAirplaneTemplate();
    AvAirplaneTemplate(const AvAirplaneTemplate &) = delete;
    AvAirplaneTemplate &operator=(const AvAirplaneTemplate &) = delete;

    // Each part loaded on first use; null when its file name is empty or the
    // load failed (reported, and tried again at the next request). A data
    // file refused anywhere gives no property at all, and is not read again
    // until the template is unprepared.
    AvVisual *GetVisual();
    AvVisual *GetLodVisual();
    AvVisual *GetCockpitVisual();
    KwShellVisual *GetCollisionShell();
    AvAirplaneProperty *GetProperty();
    void Unprepare();

    KwString name;  // IDENTIFY, upper case, blanks as "_"
    int category = 0;
    KwString dataFile, visualFile, collisionFile, cockpitFile, lodFile;

private:
    AvVisual *visual = nullptr, *cockpitVisual = nullptr, *lodVisual = nullptr;
    KwShellVisual *collisionShell = nullptr;
    // Held in a box of its own: the property is never deleted through a base.
    struct PropertyBox {
        AvAirplaneProperty property;
    } *property = nullptr;
    int propertyRefused = 0;  // the data file was refused
};

class AvGroundTemplate
{
public:
    AvGroundTemplate() = default;
    ~AvGroundTemplate();
    AvGroundTemplate(const AvGroundTemplate &) = delete;
    AvGroundTemplate &operator=(const AvGroundTemplate &) = delete;

    const char *GetName() const
    {
        return property.GetIdentifier();
    }
    // Loads the LOD visual (silently), the collision shell and the main
    // visual; 0 when the main visual fails.
    int Prepare();
    AvVisual *GetVisual() const
    {
        return visual;
    }
    AvVisual *GetLodVisual() const
    {
        return lodVisual;
    }
    KwShellVisual *GetCollisionShell() const
    {
        return collisionShell;
    }
    void Unprepare();  // the property stays

    AvGroundProperty property;  // read whole at registration
    int isCarrier = 0;
    KwString visualFile, lodFile, collisionFile, carrierFile;

private:
    AvVisual *visual = nullptr, *lodVisual = nullptr;
    KwShellVisual *collisionShell = nullptr;
};

class AvFieldTemplate
{
public:
    AvFieldTemplate() = default;
    ~AvFieldTemplate();
    AvFieldTemplate(const AvFieldTemplate &) = delete;
    AvFieldTemplate &operator=(const AvFieldTemplate &) = delete;

    int PrepareScenery();  // 1 when the scenery is loaded
    KwScenery *GetScenery() const
    {
        return scenery;
    }
    void Unprepare();

    KwString name, fieldFile, stpFile, staticObjectFile;
    // The STP file's lines in file order, trailing blanks removed.
    KwArray<KwString> startPositionLines;

private:
    KwScenery *scenery = nullptr;
};

// Removes from every polygon ring a vertex repeated at once (A A) and a
// spike out and back (A B A: A and B go); polygons left with 2 vertices or
// fewer are deleted. Returns the number of polygons deleted or changed.
int AvCleanUpCollisionShell(KwShell &shell);

#endif
