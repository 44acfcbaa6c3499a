/*
 * Gives scenery packages their pools: the lines share the text packages' own pool, the packages
 * get a static one made with 16 per block.
 */
#include "geometry/scenery/kwscenerypackage.h"

#include "geometry/scenery/kwscenerypool.h"

KwListAllocator<KwString> &KwSceneryPackageLinePool()
{
    return KwTextPackageLinePool();
}

KwListAllocator<KwSceneryPackage> &KwSceneryPackagePool()
{
    return KwSceneryStaticPool<KwSceneryPackage, 16>();
}

void KwSceneryReleasePackageLinePool()
{
    KwSceneryPackageLinePool().CollectGarbage();
}

void KwSceneryPrintPackageLinePoolStatus()
{
    KwSceneryPackageLinePool().SelfDiagnostic();
}
