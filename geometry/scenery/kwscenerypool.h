#ifndef KWSCENERYPOOL_H
#define KWSCENERYPOOL_H

// The process-wide item pools of the scenery model. Each is built in static
// storage on first use and never destroyed: a pooled object that is
// destroyed late at exit (a scenery held by a static) must still find the
// pool of its items, whatever the order of static destruction. Blocks stay
// reachable through the pool, and the pool releases free them.

#include <new>

#include "core/kwlistcontainer.h"

template <class T, int PerBlock>
KwListAllocator<T> &KwSceneryStaticPool()
{
    alignas(KwListAllocator<T>) static unsigned char storage[sizeof(KwListAllocator<T>)];
    static KwListAllocator<T> *pool = new (storage) KwListAllocator<T>(PerBlock);
    return *pool;
}

#endif
