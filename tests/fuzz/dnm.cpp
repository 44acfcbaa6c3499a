// Fuzz target of the DNM reader: each input is read as a model file, with
// tessellation on, from a folder of its own, so that "FIL" names find
// nothing but the input itself. The model's tree and box are then walked.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "geometry/models/kwdnm.h"
#include "geometry/models/kwshellvisualdraw.h"
#include "tests/fuzz/fuzzlog.h"

namespace {

class ModelFolder
{
public:
    ModelFolder()
    {
        char pattern[] = "/tmp/aerodrift-fuzz-dnm-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            folder = pattern;
            file = folder + "/MODEL.DNM";
        }
        aerofuzz::SilenceLog();
    }
    ~ModelFolder()
    {
        remove(file.c_str());
        rmdir(folder.c_str());
    }
    const char *Write(const uint8_t *data, size_t size)
    {
        FILE *fp = file.empty() ? nullptr : fopen(file.c_str(), "wb");
        if (fp == nullptr) {
            return nullptr;
        }
        bool ok = fwrite(data, 1, size, fp) == size;
        ok = fclose(fp) == 0 && ok;
        return ok ? file.c_str() : nullptr;
    }

private:
    std::string folder;
    std::string file;
};

int CountTree(const KwDnmNode &node)
{
    int n = 1;
    for (int i = 0; i < node.CountChildren(); ++i) {
        n += CountTree(*node.GetChild(i));
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ModelFolder folder;
    kwShellVisualTessellate = 1;
    const char *path = folder.Write(data, size);
    if (path == nullptr) {
        return 0;
    }
    KwDynamicModel model;
    model.ReadDnmFile(path);
    int reached = 0;
    for (int i = 0; i < model.CountRoots(); ++i) {
        reached += CountTree(*model.GetRoot(i));
    }
    if (reached > model.CountParts()) {
        abort();  // a part reached twice: the tree is no tree
    }
    model.InterpolateClassState(0, 0, 1, 0.5);
    model.SetApproachLights4(0.05);
    KwMatrix4x4 view;
    model.Draw(view, KwVec3(0, 0, 50), KwAttitude(0, 0, 0), 1.0, 1000.0, 1.0, 3);
    return 0;
}
