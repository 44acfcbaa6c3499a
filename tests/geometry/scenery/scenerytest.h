#ifndef SCENERYTEST_H
#define SCENERYTEST_H

// Helpers of the scenery tests: guards that restore the process-wide
// switches the scenery code reads, and packages built from inline text.

#include <string>

#include "geometry/scenery/kwscenerykey.h"
#include "geometry/scenery/kwscenerypackage.h"
#include "geometry/models/kwshellvisualdraw.h"

namespace scenerytest {

class TessellationScope
{
public:
    explicit TessellationScope(int value) : saved(kwShellVisualTessellate)
    {
        kwShellVisualTessellate = value;
    }
    ~TessellationScope()
    {
        kwShellVisualTessellate = saved;
    }

private:
    int saved;
};

class SearchKeyScope
{
public:
    explicit SearchKeyScope(int next) : saved(KwSceneryPeekSearchKey())
    {
        KwScenerySetSearchKey(next);
    }
    ~SearchKeyScope()
    {
        KwScenerySetSearchKey(saved);
    }

private:
    int saved;
};

// One package line per line of the text (the last line needs no line end).
inline void FillPackage(KwSceneryPackage &package, const char *name, const std::string &text)
{
    package.CleanUp();
    package.SetName(name);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        package.AppendLine(text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

}  // namespace scenerytest

#endif
