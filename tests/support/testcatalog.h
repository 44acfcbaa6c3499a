#ifndef TESTCATALOG_H
#define TESTCATALOG_H

// A catalog of templates for the dialogs' tests, standing in for the
// world: airplane names, fields with their start positions, and the
// scenery loads asked for (a field with a scenery file given is read from
// it; others cannot be loaded).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/kwstring.h"
#include "geometry/scenery/kwscenery.h"
#include "world/seams/avtemplatecatalog.h"

namespace aerotest {

class TestCatalog : public AvTemplateCatalog
{
public:
    struct Field
    {
        std::string name;
        std::vector<std::string> starts;
        std::string sceneryFile;  // "" for none
    };
    std::vector<std::string> airplanes;
    std::vector<Field> fields;
    mutable std::vector<std::string> loads;

    int CountAirplaneTemplates() const override
    {
        return (int)airplanes.size();
    }
    const char *GetAirplaneTemplateName(int index) const override
    {
        return index >= 0 && index < (int)airplanes.size() ? airplanes[(size_t)index].c_str() : nullptr;
    }
    int CountFieldTemplates() const override
    {
        return (int)fields.size();
    }
    const char *GetFieldTemplateName(int index) const override
    {
        return index >= 0 && index < (int)fields.size() ? fields[(size_t)index].name.c_str() : nullptr;
    }
    int GetStartPositionName(KwString &name, const char *field, int n) const override
    {
        const Field *f = Find(field);
        if (f == nullptr || n < 0 || n >= (int)f->starts.size()) {
            return 0;
        }
        name.Set(f->starts[(size_t)n].c_str());
        return 1;
    }
    int LoadFieldScenery(KwScenery &scenery, const char *name) const override
    {
        loads.push_back(name);
        const Field *f = Find(name);
        return f != nullptr && !f->sceneryFile.empty() && scenery.ReadFieldFile(f->sceneryFile.c_str()) == KWOK;
    }

private:
    const Field *Find(const char *name) const
    {
        for (const Field &f : fields) {
            if (name != nullptr && f.name == name) {
                return &f;
            }
        }
        return nullptr;
    }
};

}  // namespace aerotest

#endif
