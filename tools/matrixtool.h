#ifndef MATRIXTOOL_H
#define MATRIXTOOL_H

// What the headless matrix tools share: a log sink that leaves standard
// output to the table (the engine's progress texts are dropped, warnings
// and errors go to standard error), and the loading of a data folder's
// templates.

#include <stdio.h>

#include <filesystem>
#include <system_error>

#include "core/kwlog.h"
#include "simulation/world/avworld.h"

class AvMatrixProblemsOnly : public KwLogSink
{
public:
    void Write(const KwLogMessage &message) override
    {
        if (message.level >= KWLOG_WARNING) {
            char text[KWLOG_TEXT_SIZE];
            KwLogFormatMessage(text, sizeof(text), message);
            fputs(text, stderr);
        }
    }
};

// Enters the data folder (its files name each other relative to it) and
// reads its airplane, ground and field template lists; 0, with a message
// under the tool's name, when the folder cannot be entered or lacks one.
inline int AvMatrixLoadWorld(AvWorld &world, const char *folder, const char *tool)
{
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (error) {
        fprintf(stderr, "%s: cannot enter the data folder %s\n", tool, folder);
        return 0;
    }
    int airplanes = world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    int grounds = world.ReadGroundTemplateList("ground", "gro", "lst");
    int fields = world.ReadFieldTemplateList("scenery", "sce", "lst");
    if (airplanes <= 0 || grounds <= 0 || fields <= 0) {
        fprintf(stderr, "%s: %s holds no airplanes, ground objects or field\n", tool, folder);
        return 0;
    }
    return 1;
}

#endif
