#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "simulation/world/avworldoperations.h"

// Brings a destroyed ground object back as its template made it, where it
// stands now. What follows the identifier in the property (weapon
// parameters, flags, carrier part) is the object's own and stays.
void AvReloadGroundProperty(const AvWorld &world, AvGround &ground)
{
    if (world.GetSimulation() == nullptr) {
        return;
    }
    const AvGroundTemplate *t = world.GetGroundTemplate(ground.GetProperty().GetIdentifier());
    if (t == nullptr) {
        return;
    }
    const KwVec3 position = ground.GetProperty().GetPosition();
    const KwAttitude attitude = ground.GetProperty().GetAttitude();
    ground.GetProperty().CopyStateFrom(t->property);
    ground.alive = 1;
    // Through the object's setters, which carry deck occupants along.
    ground.SetPosition(position);
    ground.SetAttitude(attitude);
}

// The airplane keeps its search key, start and command history; its shape,
// property and visuals become the new type's, and the commands it was given
// are played again on the new property.
int AvReplaceAirplaneType(const AvWorld &world, AvAirplane &airplane, const char *name)
{
    AvAirplaneTemplate *t = world.GetSimulation() != nullptr ? world.GetAirplaneTemplate(name) : nullptr;
    if (t == nullptr) {
        return 0;
    }
    airplane.SetCollisionShell(t->GetCollisionShell());
    if (t->GetProperty() != nullptr) {
        airplane.SetTemplateProperty(*t->GetProperty());
    }
    airplane.SetVisuals(t->GetVisual(), t->GetLodVisual());
    airplane.SetCockpitVisual(t->GetCockpitVisual());
    const KwString start(airplane.placement.startPosition);
    world.SettleAirplane(airplane, airplane.placement.startFieldId, start.GetArray());
    airplane.ResendCommands();
    return 1;
}
