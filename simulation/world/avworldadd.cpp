/*
 * Turns named templates into objects of the running simulation. An airplane or ground object is
 * built as a local, given its template's property, visuals and collision shell, and handed to the
 * simulation, whose returned pointer goes to the caller. A field builds on this: its scenery's
 * ground objects come first, through the world's ground path, then its static-object file, and the
 * field itself last. The remaining functions change no templates; they walk the simulation's
 * ground objects and send them command lines.
 */
#include <initializer_list>

#include "core/kwlog.h"
#include "geometry/kwmatrix.h"
#include "geometry/scenery/kwscenery.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "simulation/avsimulation.h"
#include "world/ground/avaircraftcarrier.h"
#include "simulation/world/avworld.h"
#include "simulation/world/avworldoperations.h"

AvAirplane *AvAddWorldAirplane(AvWorld &world, const char *name, int player, unsigned key)
{
    AvSimulation *simulation = world.GetSimulation();
    // Without its data (none named, or refused) an airplane cannot fly: it
    // is not made.
    AvAirplaneTemplate *t = simulation != nullptr ? world.GetAirplaneTemplate(name) : nullptr;
    if (t == nullptr || t->GetProperty() == nullptr) {
        return nullptr;
    }
    // This local ends with the call, so later changes must go through the pointer that the
    // simulation answers.
    AvAirplane a;
    a.SetCollisionShell(t->GetCollisionShell());
    a.SetTemplateProperty(*t->GetProperty());
    a.SetVisuals(t->GetVisual(), t->GetLodVisual());
    a.SetCockpitVisual(t->GetCockpitVisual());
    return simulation->AddAirplane(a, player, key);
}

AvGround *AvAddWorldGround(AvWorld &world, const char *name, unsigned key)
{
    AvSimulation *simulation = world.GetSimulation();
    AvGroundTemplate *t = simulation != nullptr ? world.GetGroundTemplate(name) : nullptr;
    if (t == nullptr) {
        return nullptr;
    }
    world.PrepareGroundTemplate(*t);  // an object without its visual is still made
    AvGround g;
    g.SetTemplateProperty(t->property);
    g.SetVisuals(t->GetVisual(), t->GetLodVisual());
    g.SetCollisionShell(t->GetCollisionShell());
    AvGround *added = simulation->AddGround(g, key);
    // Only a carrier template goes on to the steps below, which need the object the simulation
    // answered, not the local.
    if (added == nullptr || t->isCarrier != 1) {
        return added;
    }
    // A failed load is only logged: the object is still listed as a carrier and returned.
    if (added->GetProperty().LoadAircraftCarrier(t->carrierFile.GetArray()) != 1) {
        KwLog(KWLOG_ERROR, "Failed to load Aircraft Carrier.\n[%s]\n", t->carrierFile.GetArray());
    }
    simulation->ListAircraftCarrier(added);
    return added;
}

namespace {

// The ground objects that the field's scenery places, in collection order,
// each at its placement within the scenery and then the field's.
void AddFieldSceneryObjects(AvWorld &world, const AvFieldTemplate &field, const KwVec3 &position,
                             const KwAttitude &attitude, unsigned iffMask)
{
    // The caller has checked that the scenery is not null.
    KwScenery *scenery = field.GetScenery();
    scenery->ClearPlacement();
    KwSceneryGndObjList items;
    scenery->CollectGroundObjects(items);
    const KwMatrix4x4 fieldMatrix = AvPlacementMatrix(position, attitude);
    for (int i = 0; i < items.GetN(); ++i) {
        const KwSceneryGndObj *item = items[i];
        // The IFF picks one bit of the mask: IFF 3 tests 1 << 3 = 8, and IFF 35 shares that bit
        // because 35 % 32 = 3. A mask of 0 adds nothing.
        if ((iffMask & (1u << ((unsigned)item->GetIff() % 32u))) == 0) {
            continue;
        }
        KwMatrix4x4 m;
        scenery->ComputeItemMatrix(m, item);
        // The item's own placement applies first, then the field's. With no rotation, an item at x
        // = 100 in a field at x = 5000 ends at x = 5100.
        m = fieldMatrix * m;
        KwVec3 forward, up, p;
        // The last argument 0 leaves the translation out, as directions need; the origin below
        // takes 1 to include it.
        m.Transform(forward, KwVec3(0, 0, 1), 0.0);
        m.Transform(up, KwVec3(0, 1, 0), 0.0);
        m.Transform(p, KwVec3(0, 0, 0), 1.0);
        AvGround *g = world.AddGround(item->GetObjectName(), 0);
        // An item whose name has no ground template is skipped, and the rest are still placed.
        if (g == nullptr) {
            continue;
        }
        KwAttitude a;
        a.AlignToForwardAndUp(forward, up);
        g->placement.tag.Set(item->GetTag());
        g->placement.sceneryId = item->GetId();
        g->SetPosition(p);
        g->SetAttitude(a);
        g->iff = item->GetIff();
        g->objectFlags = (int)item->GetFlags();
        g->primaryTarget = item->GetPmtFlag();
        if ((item->GetFlags() & 16u) != 0) {
            g->SendCommand("MAXSPEED 0kt");
            g->SendCommand("MAXROTAT 0deg");
        }
        const char *path = item->GetMotionPathName();
        KwSceneryPointSetList sets;
        // The first point set carrying the tag is used; without a name or a match the path members
        // are not touched here.
        if (path != nullptr && path[0] != 0 && scenery->CollectPointSetsByTag(sets, path) == KWOK && sets.GetN() > 0) {
            g->path.motionPath = sets[0];
            g->path.motionPathOption = item->GetMpsFlag();
        }
    }
}

}  // namespace

AvField *AvAddWorldField(AvWorld &world, const char *name, const KwVec3 &position, const KwAttitude &attitude,
                         int loadObjects, unsigned iffMask)
{
    AvSimulation *simulation = world.GetSimulation();
    AvFieldTemplate *t = simulation != nullptr ? world.GetFieldTemplate(name) : nullptr;
    if (t == nullptr) {
        return nullptr;
    }
    world.PrepareFieldScenery(*t);  // a field whose file failed comes without scenery
    if (loadObjects == 1 && t->GetScenery() != nullptr) {
        AddFieldSceneryObjects(world, *t, position, attitude, iffMask);
    }
    if (loadObjects == 1 && t->staticObjectFile.Strlen() > 0) {
        const int airplanesBefore = simulation->GetNumAirplane();
        // The result is not checked: after a refused line, what was read before it stays and the
        // field is still added.
        world.ReadFlightFile(t->staticObjectFile.GetArray(), position, attitude, 1);
        if (simulation->GetNumAirplane() != airplanesBefore) {
            KwLog(KWLOG_WARNING, "One or more airplane is added in the static object definition file.\n");
        }
    }
    AvField f;
    f.name.Set(name);
    f.SetScenery(t->GetScenery());
    // Taken before the field is added, so the id equals its coming list position: 0 for the first,
    // 1 for the second.
    f.id = simulation->GetNumField();
    return simulation->AddField(f, position, attitude);
}

int AvDisableGroundFire(AvSimulation *simulation)
{
    KwLog(KWLOG_VERBOSE, "AvWorld::DisableGroundFire()\n");
    if (simulation == nullptr) {
        return 0;
    }
    for (AvGround *g = simulation->FindNextGround(nullptr); g != nullptr; g = simulation->FindNextGround(g)) {
        const AvGroundProperty &p = g->GetProperty();
        // Ground objects with neither missiles nor gun rounds get no commands and keep moving.
        if (p.arms.missileCount > 0 || p.arms.gunRounds > 0) {
            for (const char *line : {"INITIGUN 0", "INITISAM 0", "MAXSPEED 0kt", "MAXROTAT 0deg"}) {
                g->SendCommand(line);
            }
        }
    }
    return 1;
}

int AvStopAircraftCarriers(AvSimulation *simulation)
{
    // Without a simulation the loop has nothing to visit and the answer is still 1, unlike the
    // function above, which answers 0.
    for (AvGround *g = simulation != nullptr ? simulation->FindNextGround(nullptr) : nullptr; g != nullptr;
         g = simulation->FindNextGround(g)) {
        if (g->GetProperty().IsAircraftCarrier()) {
            g->SendCommand("MAXSPEED 0kt");
            g->SendCommand("MAXROTAT 0deg");
        }
    }
    return 1;
}
