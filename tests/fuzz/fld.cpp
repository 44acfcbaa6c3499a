// Fuzz target of the field reader: each input is the field file "FUZZ.FLD"
// of a folder of its own, so "FIL" names resolve inside it (the input may
// name itself). A field that reads is asked the per-frame questions over
// its box, written as one self-contained file and read back.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "geometry/scenery/kwscenery.h"
#include "tests/fuzz/fuzzinput.h"

namespace {

// The folder of this process's inputs, made on first use and removed at
// exit with what the last input left in it.
class InputFolder
{
public:
    InputFolder() : path(aerofuzz::TempPath("fld"))
    {
        made = mkdir(path.c_str(), 0700) == 0 || access(path.c_str(), W_OK) == 0;
    }
    ~InputFolder()
    {
        for (const char *name : {"FUZZ.FLD", "OUT.FLD", "OUT.FLD.tmp"}) {
            remove(File(name).c_str());
        }
        rmdir(path.c_str());
    }
    std::string File(const char *name) const
    {
        return path + "/" + name;
    }
    bool made;

private:
    std::string path;
};

void Ask(const KwScenery &field)
{
    KwVec3 mn, mx;
    field.GetBoundingBox(mn, mx);
    for (int i = -1; i <= 4; ++i) {
        KwVec3 p(mn.x() + (mx.x() - mn.x()) * i / 3.0, 1.0, mn.z() + (mx.z() - mn.z()) * (3 - i) / 3.0);
        double e;
        KwVec3 n;
        field.GetElevationAndNormal(e, p, n);
        field.IsInsideShellBox(p, 1.0);
        KwSceneryRegionList regions;
        field.CollectRegionsAtPoint(regions, p);
        for (int k = 0; k < regions.GetN(); ++k) {
            if (field.IsPointInRegion(p, regions[k]) != 1 && regions[k]->GetOwner() == &field &&
                field.GetOwner() == nullptr && regions[k]->Attitude().GetSquareLength() == 0.0) {
                abort();  // an unturned region of the top holds what the region walk found
            }
        }
    }
    KwSceneryGndObjList objects;
    field.CollectGroundObjects(objects);
    KwSceneryPointSetList sets;
    field.CollectPointSets(sets);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static InputFolder folder;
    aerofuzz::SilenceErrors();
    std::string input = folder.File("FUZZ.FLD");
    std::string output = folder.File("OUT.FLD");
    if (!folder.made || !aerofuzz::WriteFile(input, data, size)) {
        return 0;
    }
    KwScenery *field = new KwScenery;
    if (field->ReadFieldFile(input.c_str()) == 1) {
        Ask(*field);
        if (field->SaveFieldFile(output.c_str()) == 1) {
            KwScenery *back = new KwScenery;
            back->ReadFieldFile(output.c_str());
            delete back;
        }
    }
    delete field;
    remove(input.c_str());
    remove(output.c_str());
    KwSceneryReleaseItemPools();
    return 0;
}
