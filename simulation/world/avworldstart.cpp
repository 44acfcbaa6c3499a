#include <string.h>

#include "simulation/avsimulation.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/airplane/avairplanestate.h"
#include "world/objects/avstartposition.h"
#include "simulation/world/avworld.h"
#include "simulation/world/avworldoperations.h"

namespace {

// The attitude that the placement turns the given one into.
KwAttitude PlacedAttitude(const KwMatrix4x4 &m, const KwAttitude &a)
{
    KwVec3 forward, up;
    m.Transform(forward, a * KwVec3(0, 0, 1), 0.0);
    m.Transform(up, a * KwVec3(0, 1, 0), 0.0);
    KwAttitude placed;
    placed.AlignToForwardAndUp(forward, up);
    return placed;
}

int IsFieldFrameLine(const char *line)
{
    return strncmp(line, "POSITION", 8) == 0 || strncmp(line, "ATTITUDE", 8) == 0;
}

}  // namespace

int AvTemplateShelf::GetStartPositionName(KwString &name, const char *fieldName, int n) const
{
    const AvFieldTemplate *t = GetFieldTemplate(fieldName);
    return t != nullptr ? AvGetStartPositionName(name, *t, n) : 0;
}

int AvGetStartPositionInfo(const AvWorld &world, AvStartPositionInfo &info, int fieldId, const char *name)
{
    const AvSimulation *simulation = world.GetSimulation();
    info.Initialize();
    const AvField *field = simulation != nullptr ? simulation->GetFieldById(fieldId) : nullptr;
    const AvFieldTemplate *t = field != nullptr ? world.GetFieldTemplate(field->name.GetArray()) : nullptr;
    return t != nullptr ? info.Find(*t, name) : 0;
}

namespace {

void PlaceOnCarrierDeck(AvAirplane &airplane, AvGround &carrier, const AvStartPositionInfo &info)
{
    AvAircraftCarrierProperty *deck = carrier.GetProperty().GetAircraftCarrierProperty();
    const KwMatrix4x4 m = AvPlacementMatrix(carrier.GetPosition(), carrier.GetAttitude());
    KwVec3 p;
    m.Transform(p, info.carrierPosition, 1.0);
    const KwAttitude a = PlacedAttitude(m, info.carrierAttitude);
    AvAirplaneProperty &prop = airplane.GetProperty();
    deck->AddOccupant(&airplane);
    prop.SetAirplaneState(AVSTATE_ONGROUND, 0);
    p.SetY(deck->GetDeckHeight() + prop.GetLandingGearHeight());
    prop.SetPositionAndAttitude(p, a);
}

}  // namespace

int AvSettleAirplane(const AvWorld &world, AvAirplane &airplane, int fieldId, const char *name)
{
    AvStartPositionInfo info;
    if (world.GetStartPositionInfo(info, fieldId, name) != 1) {
        return 0;
    }
    AvSimulation *simulation = world.GetSimulation();
    const AvField *field = simulation->GetFieldById(fieldId);
    AvGround *carrier = info.onCarrier == 1 ? simulation->FindGroundByTag(info.carrierTag.GetArray()) : nullptr;
    if (carrier != nullptr && carrier->GetProperty().GetAircraftCarrierProperty() == nullptr) {
        carrier = nullptr;  // a ship without deck: an ordinary start
    }
    AvAirplaneProperty &prop = airplane.GetProperty();
    if (carrier != nullptr) {
        PlaceOnCarrierDeck(airplane, *carrier, info);
    }
    prop.SetVelocity(KwVec3(0, 0, 0));
    for (int i = 0; i < info.commands.GetN(); ++i) {
        const char *line = info.commands[i].GetArray();
        if (carrier == nullptr || !IsFieldFrameLine(line)) {
            prop.SendCommand(line);
        }
    }
    if (carrier == nullptr) {
        const KwMatrix4x4 m = AvPlacementMatrix(field->GetPosition(), field->GetAttitude());
        KwVec3 p;
        m.Transform(p, prop.GetPosition(), 1.0);
        prop.SetPositionAndAttitude(p, PlacedAttitude(m, prop.GetAttitude()));
    }
    airplane.placement.startFieldId = fieldId;
    airplane.placement.startPosition.Set(name);
    return 1;
}
