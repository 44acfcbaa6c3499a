#ifndef AVTEMPLATECATALOG_H
#define AVTEMPLATECATALOG_H

// The names a world's template databases give, as the engine's dialogs list
// them: airplanes and fields in template order, a field's start positions in
// file order, and a field's scenery for a preview. The world implements it
// (simulation/world/avworld.h); tests give small tables.

class KwScenery;
class KwString;

class AvTemplateCatalog
{
public:
    virtual int CountAirplaneTemplates() const = 0;
    virtual const char *GetAirplaneTemplateName(int index) const = 0;  // null outside the list
    virtual int CountFieldTemplates() const = 0;
    virtual const char *GetFieldTemplateName(int index) const = 0;  // null outside the list
    // The n-th (from 0) start position of the named field: 1, or 0 for an
    // unknown field or when it has n or fewer.
    virtual int GetStartPositionName(KwString &name, const char *fieldName, int n) const = 0;
    // The named field's scenery read into the scenery given: 1, or 0.
    virtual int LoadFieldScenery(KwScenery &scenery, const char *name) const = 0;

protected:
    ~AvTemplateCatalog() = default;
};

#endif
