#ifndef AVSIMOBJECTSLIST_H
#define AVSIMOBJECTSLIST_H

// The list operations the object table's files share: positions, walks
// and bounded access over its arrays of pointers.

#include "core/kwarray.h"

template <class T>
int AvPositionOf(const KwArray<T *> &list, const void *item)  // -1 when absent
{
    for (int i = 0; i < list.GetN(); ++i) {
        if (list[i] == item) {
            return i;
        }
    }
    return -1;
}

#endif
