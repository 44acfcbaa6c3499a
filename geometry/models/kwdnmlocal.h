#ifndef KWDNMLOCAL_H
#define KWDNMLOCAL_H

// Shared by the dynamic model's source files: the two pools.

#include "core/kwlistcontainer.h"
#include "geometry/models/kwdnm.h"

KwListAllocator<KwDnmNode> &KwDnmNodePool();
KwListAllocator<KwDnmPackage> &KwDnmPackagePool();

#endif
