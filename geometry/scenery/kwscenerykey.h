#ifndef KWSCENERYKEY_H
#define KWSCENERYKEY_H

// The search-key counter shared by every scenery item and every 2-D drawing
// element of the program: each new item or element takes the next key, the
// first one given out being KWSCENERY_FIRST_SEARCH_KEY. After the largest int
// the counter starts again at the first key (keys then repeat; no field comes
// near two thousand million items). Process-wide, one thread at a time.

enum { KWSCENERY_FIRST_SEARCH_KEY = 524288 };

int KwSceneryTakeSearchKey();           // the next key; the counter moves on
int KwSceneryPeekSearchKey();           // the key the next taker gets
void KwScenerySetSearchKey(int next);   // for tests that restore the counter

#endif
