#include "geometry/scenery/kwscenerypackage.h"

#include "geometry/scenery/kwscenerypool.h"

KwListAllocator<KwString> &KwSceneryPackageLinePool()
{
    return KwSceneryStaticPool<KwString, 256>();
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

KwSceneryPackage::KwSceneryPackage() : lines(&KwSceneryPackageLinePool())
{
}

KwSceneryPackage::~KwSceneryPackage()
{
    CleanUp();
}

void KwSceneryPackage::CleanUp()
{
    name.Set("");
    // A line keeps its text in the pool; drop long texts' memory now.
    for (KwListItem<KwString> *l = lines.FindNext(nullptr); l != nullptr; l = lines.FindNext(l)) {
        l->element.Set("");
    }
    lines.CleanUp();
}

KWRESULT KwSceneryPackage::SetName(const char *text)
{
    return name.Set(text);
}

KWRESULT KwSceneryPackage::AppendLine(const char *text)
{
    KwListItem<KwString> *line = lines.Create();
    if (line == nullptr) {
        return KWERR;
    }
    if (line->element.Set(text) != KWOK) {
        lines.Delete(line);
        return KWERR;
    }
    return KWOK;
}
