// Fuzz target of the template-list readers: each input is read as an
// airplane, a ground and a field list; every template it registers is
// prepared and its start positions are walked.

#include <stdint.h>

#include <string>

#include "tests/fuzz/worldfolder.h"
#include "world/objects/avstartposition.h"
#include "simulation/world/avworld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string folder = aerofuzz::MakeWorldFolder("templatelist");
    if (folder.empty()) {
        return 0;
    }
    for (const char *name : {"air0.lst", "gro0.lst", "sce0.lst"}) {
        if (!aerofuzz::WriteFile(name, data, size)) {
            return 0;
        }
    }
    AvWorld world;
    world.ReadAirplaneTemplateList(".", "air", "lst");
    world.ReadGroundTemplateList(".", "gro", "lst");
    world.ReadFieldTemplateList(".", "sce", "lst");
    for (int i = 0; i < world.CountAirplaneTemplates(); ++i) {
        AvAirplaneTemplate *t = world.GetAirplaneTemplate(world.GetAirplaneTemplateName(i));
        t->GetVisual();
        t->GetCollisionShell();
        t->GetProperty();
    }
    for (int i = 0; i < world.CountGroundTemplates(); ++i) {
        world.PrepareGroundTemplate(*world.GetGroundTemplate(i));
    }
    for (int i = 0; i < world.CountFieldTemplates(); ++i) {
        AvFieldTemplate *f = world.GetFieldTemplate(i);
        world.PrepareFieldScenery(*f);
        KwString name;
        for (int n = 0; AvGetStartPositionName(name, *f, n) == 1; ++n) {
            AvStartPositionInfo info;
            info.Find(*f, name.GetArray());
        }
    }
    return 0;
}
