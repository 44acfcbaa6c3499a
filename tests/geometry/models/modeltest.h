#ifndef MODELTEST_H
#define MODELTEST_H

// Helpers of the shell-visual and dynamic-model tests: line-by-line reads of
// inline texts, a guard for the rendering layer's tessellation switch, and
// the fixture folder.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualdraw.h"
#include "platform/null/avnulllog.h"

namespace modeltest {

// Sets the tessellation switch for one scope and restores the old value.
class TessellationScope
{
public:
    explicit TessellationScope(int on) : saved(kwShellVisualTessellate)
    {
        kwShellVisualTessellate = on;
    }
    ~TessellationScope()
    {
        kwShellVisualTessellate = saved;
    }

private:
    int saved;
};

inline std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The three read steps over the lines of the text; the result of the end.
inline int ReadVisual(KwShellVisual &visual, const std::string &text)
{
    if (visual.BeginReadSrf() != KWOK) {
        return KWERR;
    }
    for (const std::string &line : Lines(text)) {
        visual.ReadSrfLine(line.c_str());
    }
    return visual.EndReadSrf();
}

inline KwShellPlgHandle Polygon(const KwShell &shell, int id)
{
    return shell.GetPolygonHandleFromId(id);
}

inline int PolygonAttribute(const KwShell &shell, int id)
{
    return shell.GetPolygon(Polygon(shell, id))->freeAttribute[0];
}

inline std::string Fixture(const char *name)
{
    return std::string(AERO_SOURCE_DIR) + "/tests/geometry/models/data/" + name;
}

// Clears the null layer's call log for the test and after it.
class NullLogTest : public testing::Test
{
protected:
    NullLogTest()
    {
        AvNullLogClear();
    }
    ~NullLogTest() override
    {
        AvNullLogClear();
    }
};

}  // namespace modeltest

#endif
