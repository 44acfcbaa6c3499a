#ifndef KWSCENERYPACKAGE_H
#define KWSCENERYPACKAGE_H

// KwSceneryPackage: a file embedded in a field file ("PCK" name count, then
// that many raw lines): its name and its lines, each kept exactly as read
// without the line feed. The Pict2, TerrMesh, SRF and field readers read a
// package as they read a file.
//
// The lines come from one process-wide pool shared by every package
// (KwSceneryPackageLinePool); KwSceneryReleasePackageLinePool frees the pool's
// blocks that hold no line in use. Packages held by a scenery come from a
// pool of their own (KwSceneryPackagePool). A package given back to its pool
// keeps nothing: CleanUp gives its lines back first.

#include "core/kwlistcontainer.h"
#include "core/kwresult.h"
#include "core/kwstring.h"

class KwSceneryPackage
{
public:
    KwSceneryPackage();
    ~KwSceneryPackage();
    KwSceneryPackage(const KwSceneryPackage &) = delete;
    KwSceneryPackage &operator=(const KwSceneryPackage &) = delete;

    void CleanUp();  // no name, every line given back
    KWRESULT SetName(const char *name);
    const char *GetName() const
    {
        return name.GetArray();
    }
    // A new last line; KWERR when the pool or the text's memory fails.
    KWRESULT AppendLine(const char *text);
    int CountLines() const
    {
        return lines.GetN();
    }

    // Gives every line in order to take (const char *) until it returns
    // false; false then, else true.
    template <class Take>
    bool ForEachLine(Take take) const
    {
        for (const KwListItem<KwString> *l = lines.FindNext(nullptr); l != nullptr; l = lines.FindNext(l)) {
            if (!take(l->element.GetArray())) {
                return false;
            }
        }
        return true;
    }

private:
    KwString name;
    KwListContainer<KwString> lines;
};

KwListAllocator<KwString> &KwSceneryPackageLinePool();
KwListAllocator<KwSceneryPackage> &KwSceneryPackagePool();

void KwSceneryReleasePackageLinePool();
void KwSceneryPrintPackageLinePoolStatus();

#endif
