#ifndef SAVERNAMES_H
#define SAVERNAMES_H

// A name list as one comma-separated text, for comparisons in tests.

#include <string>

#include "screensaver/saverconfig.h"

inline std::string SaverNames(const ScreenSaverNameList &list)
{
    std::string s;
    for (int i = 0; i < list.GetN(); ++i) {
        s += (i > 0 ? "," : "") + std::string(list[i].GetArray());
    }
    return s;
}

#endif
