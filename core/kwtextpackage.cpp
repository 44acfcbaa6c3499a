/*
 * Holds an embedded file as a name, an origin and a list of lines whose items come from one shared
 * pool. AppendLine takes an item from it; CleanUp, which the destructor also runs, gives them
 * back.
 */
#include "core/kwtextpackage.h"

#include <new>

KwListAllocator<KwString> &KwTextPackageLinePool()
{
    alignas(KwListAllocator<KwString>) static unsigned char storage[sizeof(KwListAllocator<KwString>)];
    static KwListAllocator<KwString> *pool = new (storage) KwListAllocator<KwString>(256);
    return *pool;
}

KwTextPackage::KwTextPackage() : firstLine(0), lines(&KwTextPackageLinePool())
{
}

KwTextPackage::~KwTextPackage()
{
    CleanUp();
}

void KwTextPackage::CleanUp()
{
    name.Set("");
    origin.Set("");
    firstLine = 0;
    // A line keeps its text in the pool; drop long texts' memory now.
    for (KwListItem<KwString> *l = lines.FindNext(nullptr); l != nullptr; l = lines.FindNext(l)) {
        l->element.Set("");
    }
    lines.CleanUp();
}

KWRESULT KwTextPackage::SetName(const char *text)
{
    return name.Set(text);
}

// An empty origin means none: ForEachLine looks only at its length, and firstLine then has no
// effect.
KWRESULT KwTextPackage::SetOrigin(const char *source, int line)
{
    firstLine = line;
    return origin.Set(source != nullptr ? source : "");
}

KWRESULT KwTextPackage::SetOriginAfterCurrentLine()
{
    const KwReadPlace *place = KwCurrentReadPlace();
    return place != nullptr ? SetOrigin(place->Source(), place->Line() + 1) : KWOK;
}

KWRESULT KwTextPackage::AppendLine(const char *text)
{
    KwListItem<KwString> *line = lines.Create();
    if (line == nullptr) {
        return KWERR;
    }
    if (line->element.Set(text) != KWOK) {
        // A failed line must not stay in the list, where CountLines and ForEachLine would still
        // see it.
        lines.Delete(line);
        return KWERR;
    }
    return KWOK;
}

const char *KwTextPackage::OuterSource()
{
    const KwReadPlace *outer = KwCurrentReadPlace();
    return outer != nullptr ? outer->Source() : nullptr;
}

int KwTextPackage::OuterLine()
{
    const KwReadPlace *outer = KwCurrentReadPlace();
    return outer != nullptr ? outer->Line() : 0;
}
