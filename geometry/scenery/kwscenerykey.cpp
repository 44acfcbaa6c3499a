/*
 * Take, peek and set all work on one file-level static.
 */
#include "geometry/scenery/kwscenerykey.h"

#include <limits.h>

static int nextSearchKey = KWSCENERY_FIRST_SEARCH_KEY;

int KwSceneryTakeSearchKey()
{
    int key = nextSearchKey;
    // Tested before adding, since int overflow is undefined.
    nextSearchKey = (key == INT_MAX) ? KWSCENERY_FIRST_SEARCH_KEY : key + 1;
    return key;
}

int KwSceneryPeekSearchKey()
{
    return nextSearchKey;
}

void KwScenerySetSearchKey(int next)
{
    nextSearchKey = next;
}
