#ifndef KWTEXTPACKAGE_H
#define KWTEXTPACKAGE_H

// KwTextPackage: a file embedded in another text file ("PCK" name count in a
// field or model file, then that many raw lines): its name and its lines,
// each kept exactly as stored. Readers read a package as they read a file.
//
// A package may know where its first line stands in the file that holds it
// (SetOrigin); while ForEachLine hands out its lines each is then the current
// read place (core/kwreadtext.h), so a reader's message about a package line
// names the real file and line. Without an origin the place stays as it was
// (the line of the outer file that loads the package).
//
// The lines come from one process-wide pool shared by every package
// (KwTextPackageLinePool), built in static storage and never destroyed, so a
// package destroyed late at exit still finds it. A package given back to its
// own pool keeps nothing: CleanUp gives its lines back first.
//
// Example, in a field file:
//     PCK "RUNWAY.PC2" 3        a package of the next three lines
//     Pict2
//     PLG
//     ENDPICT

#include "core/kwlistcontainer.h"
#include "core/kwreadtext.h"
#include "core/kwresult.h"
#include "core/kwstring.h"

class KwTextPackage
{
public:
    KwTextPackage();
    ~KwTextPackage();
    KwTextPackage(const KwTextPackage &) = delete;
    KwTextPackage &operator=(const KwTextPackage &) = delete;

    void CleanUp();  // no name, no origin, every line given back
    KWRESULT SetName(const char *name);
    const char *GetName() const
    {
        return name.GetArray();
    }
    // The file that holds the package and the line number of its first line.
    KWRESULT SetOrigin(const char *source, int firstLine);
    // The same for a package whose lines follow the current read place's
    // line (its "PCK" line); nothing without a current place.
    KWRESULT SetOriginAfterCurrentLine();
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
        KwReadPlace place(origin.Strlen() > 0 ? origin.GetArray() : OuterSource(), OuterLine());
        const bool own = origin.Strlen() > 0;
        if (own) {
            place.SetLine(firstLine - 1);
        }
        for (const KwListItem<KwString> *l = lines.FindNext(nullptr); l != nullptr; l = lines.FindNext(l)) {
            if (own) {
                place.NextLine();
            }
            if (!take(l->element.GetArray())) {
                return false;
            }
        }
        return true;
    }

private:
    KwString name;
    KwString origin;
    int firstLine;
    KwListContainer<KwString> lines;

    static const char *OuterSource();  // of the current place; null without one
    static int OuterLine();
};

KwListAllocator<KwString> &KwTextPackageLinePool();

#endif
