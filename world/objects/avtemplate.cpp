#include "world/objects/avtemplate.h"

#include "core/kwlog.h"
#include "geometry/models/kwshellvisual.h"
#include "geometry/scenery/kwscenery.h"
#include "geometry/models/kwshellvisualdraw.h"
#include "world/objects/avvisual.h"

namespace {

// The visual of the file, when not loaded yet; a failure is reported with
// the label (null label: silent) and tried again at the next request.
AvVisual *LoadVisual(AvVisual *&visual, const KwString &file, const char *label)
{
    if (visual == nullptr && file.Strlen() > 0) {
        visual = AvVisual::Create(file.GetArray());
        if (visual == nullptr && label != nullptr) {
            KwLog(KWLOG_ERROR, "Load Error %s:%s\n", label, file.GetArray());
        }
    }
    return visual;
}

template <class T>
void DeletePart(T *&part)
{
    delete part;
    part = nullptr;
}

// Deletes a shell's polygons that cannot bound a solid and gives the others
// one flag and fresh normals: collision tests treat every polygon as
// two-sided.
void PrepareCollisionShell(KwShellVisual &shell)
{
    AvCleanUpCollisionShell(shell);
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        shell.GetPolygon(p)->freeAttribute[0] |= KWSHELLVISUAL_TWO_SIDED;
    }
    shell.SetPolygonNormalsValid(shell.RecomputeAllPolygonNormals(1, 1) == KWOK ? 1 : 0);
}

// The shell of the file, when not loaded yet; null after a reported failure.
// withoutDrawing clears the tessellation switch for the read: a collision
// shell is never drawn.
KwShellVisual *LoadCollisionShell(KwShellVisual *&shell, const KwString &file, int withoutDrawing)
{
    if (shell != nullptr || file.Strlen() == 0) {
        return shell;
    }
    shell = new KwShellVisual;
    const int saved = kwShellVisualTessellate;
    if (withoutDrawing) {
        kwShellVisualTessellate = 0;
    }
    const KWRESULT read = shell->ReadSrfFile(file.GetArray());
    kwShellVisualTessellate = saved;
    if (read != KWOK) {
        KwLog(KWLOG_ERROR, "Load Error (COLLISION):%s\n", file.GetArray());
        DeletePart(shell);
        return nullptr;
    }
    PrepareCollisionShell(*shell);
    return shell;
}

int SameVertexAt(const KwArray<KwShellVtxHandle> &ring, int i, int step)
{
    const int n = ring.GetN();
    return ring[i] == ring[(i + step) % n];
}

}  // namespace

int AvCleanUpCollisionShell(KwShell &shell)
{
    int touched = 0;
    KwShellPlgHandle next;
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = next) {
        next = shell.GetNextPolygon(p);
        KwArray<KwShellVtxHandle> ring;
        shell.CopyPolygonVertices(ring, p);
        const int before = ring.GetN();
        for (int i = 0; i < ring.GetN() && ring.GetN() > 2;) {
            if (SameVertexAt(ring, i, 1)) {
                ring.Delete(i);
                i = 0;
            } else if (SameVertexAt(ring, i, 2)) {
                ring.Delete(i);
                ring.Delete(i < ring.GetN() ? i : 0);
                i = 0;
            } else {
                ++i;
            }
        }
        if (ring.GetN() <= 2) {
            shell.DeletePolygon(p);
            ++touched;
        } else if (ring.GetN() != before) {
            shell.ReplacePolygonVertices(p, ring.GetN(), ring.GetArray());
            ++touched;
        }
    }
    return touched;
}

AvAirplaneTemplate::~AvAirplaneTemplate()
{
    Unprepare();
}

AvVisual *AvAirplaneTemplate::GetVisual()
{
    return LoadVisual(visual, visualFile, "(VISUAL)");
}

AvVisual *AvAirplaneTemplate::GetLodVisual()
{
    return LoadVisual(lodVisual, lodFile, "(LOD)");
}

AvVisual *AvAirplaneTemplate::GetCockpitVisual()
{
    return LoadVisual(cockpitVisual, cockpitFile, "(COCKPIT)");
}

// Whichever of shell and property comes second checks the shell against the
// property, so the check runs once both exist.
KwShellVisual *AvAirplaneTemplate::GetCollisionShell()
{
    if (collisionShell == nullptr && LoadCollisionShell(collisionShell, collisionFile, 1) != nullptr &&
        property != nullptr) {
        property->property.CheckCollisionShell(*collisionShell);
    }
    return collisionShell;
}

AvAirplaneProperty *AvAirplaneTemplate::GetProperty()
{
    if (property == nullptr && dataFile.Strlen() > 0 && propertyRefused == 0) {
        property = new PropertyBox;
        if (property->property.LoadDataFile(dataFile.GetArray()) != 1) {
            // A half-read airplane would be flown as if it were whole.
            KwLog(KWLOG_ERROR, "Load Error :%s\n", dataFile.GetArray());
            DeletePart(property);
            propertyRefused = 1;
            return nullptr;
        }
        if (collisionShell != nullptr) {
            property->property.CheckCollisionShell(*collisionShell);
        }
    }
    return property != nullptr ? &property->property : nullptr;
}

void AvAirplaneTemplate::Unprepare()
{
    propertyRefused = 0;
    DeletePart(visual);
    DeletePart(cockpitVisual);
    DeletePart(lodVisual);
    DeletePart(collisionShell);
    DeletePart(property);
}

AvGroundTemplate::~AvGroundTemplate()
{
    Unprepare();
}

int AvGroundTemplate::Prepare()
{
    LoadVisual(lodVisual, lodFile, nullptr);
    LoadCollisionShell(collisionShell, collisionFile, 0);
    if (visual == nullptr) {
        visual = AvVisual::Create(visualFile.GetArray());
        if (visual == nullptr) {
            KwLog(KWLOG_ERROR, "Load Error :%s\n", visualFile.GetArray());
            return 0;
        }
    }
    return 1;
}

void AvGroundTemplate::Unprepare()
{
    DeletePart(visual);
    DeletePart(lodVisual);
    DeletePart(collisionShell);
}

AvFieldTemplate::~AvFieldTemplate()
{
    Unprepare();
}

int AvFieldTemplate::PrepareScenery()
{
    if (scenery != nullptr) {
        return 1;
    }
    scenery = new KwScenery;
    if (scenery->ReadFieldFile(fieldFile.GetArray()) != KWOK) {
        KwLog(KWLOG_ERROR, "Load Error :%s\n", fieldFile.GetArray());
        DeletePart(scenery);
        return 0;
    }
    return 1;
}

void AvFieldTemplate::Unprepare()
{
    DeletePart(scenery);
}
