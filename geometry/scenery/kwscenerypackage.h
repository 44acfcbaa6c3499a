#ifndef KWSCENERYPACKAGE_H
#define KWSCENERYPACKAGE_H

// The packages of a field file are the text packages of the reader kit
// (core/kwtextpackage.h). Packages held by a scenery come from a pool of
// their own (KwSceneryPackagePool); their lines come from the one line pool
// of every package, which KwSceneryReleasePackageLinePool trims to the
// blocks that hold a line in use.

#include "core/kwlistcontainer.h"
#include "core/kwtextpackage.h"

typedef KwTextPackage KwSceneryPackage;

KwListAllocator<KwString> &KwSceneryPackageLinePool();
KwListAllocator<KwSceneryPackage> &KwSceneryPackagePool();

void KwSceneryReleasePackageLinePool();
void KwSceneryPrintPackageLinePoolStatus();

#endif
