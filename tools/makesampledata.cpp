// makesampledata: writes the sample data folder of the screen saver.
//
//   makesampledata FOLDER [--stage runway|formation|carrier|night]
//
// FOLDER becomes the data folder (normally "aerodriftscsv" beside the saver)
// and holds exactly the generated files afterwards. The output is the same,
// byte for byte, on every run. With problems found by the structural checks
// nothing is written, the problems are listed and the exit code is 1; a
// wrong command line gives 2.

#include <stdio.h>
#include <string.h>

#include "tools/sampledata/sampledata.h"

static int Usage()
{
    fprintf(stderr, "usage: makesampledata FOLDER [--stage runway|formation|carrier|night]\n");
    return 2;
}

int main(int argc, char **argv)
{
    if (argc != 2 && !(argc == 4 && strcmp(argv[2], "--stage") == 0)) {
        return Usage();
    }
    std::string stage = argc == 4 ? argv[3] : "";
    SdFolder folder = SdBuildFolder(stage);
    if (!folder.problems.empty()) {
        for (const std::string &p : folder.problems) {
            fprintf(stderr, "makesampledata: %s\n", p.c_str());
        }
        return 1;
    }
    if (!SdWriteFolder(argv[1], folder.files)) {
        fprintf(stderr, "makesampledata: cannot write %s\n", argv[1]);
        return 1;
    }
    printf("makesampledata: %d files in %s\n", (int)folder.files.size(), argv[1]);
    return 0;
}
