#ifndef AVSIMTEMPLATES_H
#define AVSIMTEMPLATES_H

// AvSimTemplates: the world's template databases as the flight's parts and
// the airplane chooser ask for them: the names the dialogs list (the
// catalog), an airplane template with its category and visual, the lists
// the mission generators choose from, the objects they make from a
// template, and the placing of what they add at a field's start position
// or on its ground. The world implements it (simulation/world/avworld.h),
// each call its own operation of the same name; the parts hold it instead
// of the world, so nothing below the world includes it. Null where the
// flight has no world.

#include "world/seams/avtemplatecatalog.h"

class AvAirplane;
class AvAirplaneTemplate;
class AvGround;
class AvVisual;
class KwVec3;

class AvSimTemplates : public AvTemplateCatalog
{
public:
    virtual AvAirplaneTemplate *GetAirplaneTemplate(const char *name) const = 0;  // null when unknown
    virtual int GetAirplaneTemplateCategory(int index) const = 0;  // 0 outside the list
    virtual AvVisual *LoadAirplaneVisual(const char *name) const = 0;  // null when unknown
    // Names of one category (or of any of n categories) in list order: at
    // most max - 1 of them, then a null entry; count is set; 1.
    virtual int GetAirplaneListByCategory(int &count, const char *names[], int max, int category) const = 0;
    virtual int GetAirplaneListByCategories(int &count, const char *names[], int max, int n,
                                            const int codes[]) const = 0;
    // Ground templates of one ground type, in list order, at most max, no
    // terminator; 1.
    virtual int GetGroundListByType(int &count, const char *names[], int max, int groundType) const = 0;

    // Each null without a simulation or for an unknown name. A key of 0
    // leaves the object its own fresh search key.
    virtual AvAirplane *AddAirplane(const char *name, int player, unsigned key) = 0;
    virtual AvGround *AddGround(const char *name, unsigned key) = 0;
    // Puts the airplane at the start position: 1, or 0 with nothing changed.
    virtual int SettleAirplane(AvAirplane &airplane, int fieldId, const char *name) const = 0;
    // The runway a start position of the simulation's first field stands
    // on, whatever its name: 1 with the runway's corners and the start's
    // point, 0 for a start in the air, on the apron or on a deck.
    virtual int FindStartRunway(KwVec3 corners[4], KwVec3 &point, const char *name) const = 0;
    virtual int SetGroundPosition(AvGround &ground, const KwVec3 &position) const = 0;
    // A destroyed ground object alive again with its template's state.
    virtual void ReloadGroundProperty(AvGround &ground) = 0;

protected:
    ~AvSimTemplates() = default;
};

#endif
