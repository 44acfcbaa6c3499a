#ifndef TESTS_SUPPORT_SAMPLEJETVARIANT_H
#define TESTS_SUPPORT_SAMPLEJETVARIANT_H

// One more airplane type for a test on the sample folder (the current
// folder): a sample jet's data under another name, with more data lines
// after its own, and the jet's shapes. The data file goes into the scratch
// folder.

#include <string.h>

#include <string>

#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"
#include "tools/sampledata/sdairplane.h"

namespace aerotest {

// withShell false leaves the type without a collision shell (its file
// names one that does not exist). 1 when registered.
inline int AddSampleJetVariant(AvWorld &world, const ScratchFolder &folder, const char *stem, const char *identify,
                               const std::string &moreLines, bool withShell = true)
{
    for (const SdJet &jet : SdJets()) {
        if (strcmp(jet.stem, stem) != 0) {
            continue;
        }
        std::string data = SdJetDataFile(jet);
        const std::string own = std::string("IDENTIFY ") + jet.identify + "\n";
        const size_t at = data.find(own);
        if (at == std::string::npos) {
            return 0;
        }
        data.replace(at, own.size(), std::string("IDENTIFY ") + identify + "\n");
        const std::string file = std::string(identify) + ".dat";
        folder.Write(file.c_str(), data + moreLines);
        const std::string base = std::string("aircraft/") + stem;
        const std::string shell = withShell ? base + "_coll.srf" : folder.File("missing_coll.srf");
        return world.AddAirplaneTemplate(folder.File(file.c_str()).c_str(), (base + ".srf").c_str(), shell.c_str(),
                                         nullptr, nullptr);
    }
    return 0;
}

}  // namespace aerotest

#endif
