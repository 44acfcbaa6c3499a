#ifndef KWSHELLREPAIRLOCAL_H
#define KWSHELLREPAIRLOCAL_H

// Helpers shared by the two orientation repairs of a mesh
// (kwshellrepair.cpp, kwshellrepairclosed.cpp). The done mark is free
// attribute 4 of a polygon; a handle the shell refuses reads as done.

#include "core/kwresult.h"
#include "geometry/mesh/kwshell.h"

// The largest triangle of the polygon's loop, positions through the matrix.
KWRESULT KwShellLargestTriangle(KwVec3 &p0, KwVec3 &p1, KwVec3 &p2, const KwShell &shell,
                                KwShellPlgHandle plHd);
// Its normal, normalised; 0 when the loop or the normalisation fails.
KWRESULT KwShellLargestTriangleNormal(KwVec3 &nom, const KwShell &shell, KwShellPlgHandle plHd);

int KwShellDoneMark(const KwShell &shell, KwShellPlgHandle plHd);
void KwShellSetDoneMark(KwShell &shell, KwShellPlgHandle plHd, int mark);

// The four-line message of a repair called without a search table.
void KwShellPrintSearchTableRequired(const char *function);
// The five-line message of a repair that left polygons unsettled.
void KwShellPrintNotCovered(const char *function);
// 1 when every polygon is marked done; with printEvery above 0 prints
// "  %d/%d\r" at every printEvery-th polygon and "  %d/%d\n" at the end.
KWBOOL KwShellAllDone(const KwShell &shell, int printEvery);

// The common start of a repair: without a search table the message headed
// tableFunction and 0; else the heading printed, the list emptied and the
// done marks saved and cleared (0 when they cannot be saved).
KWRESULT KwShellBeginRepair(KwShell &shell, KwArray<int> &saved, KwArray<KwShellPlgHandle> &flipped,
                            const char *tableFunction, const char *heading);
// The common end: "  Verifying coverage", the verdict (with the message
// headed function when a polygon is left), the marks given back.
KWRESULT KwShellEndRepair(KwShell &shell, const KwArray<int> &saved, int printEvery, const char *function);

#endif
