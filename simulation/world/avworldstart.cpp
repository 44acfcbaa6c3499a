/*
 * Looks up a field's start positions and puts airplanes on them. A start position is a list of
 * command lines written in the field's own frame, with an optional place on a carrier. Settling
 * sends those lines to the airplane and then turns the resulting position and attitude into the
 * world's frame; a start on a carrier deck takes both from the ship instead. The same lines also
 * tell whether a start stands on a runway.
 */
#include <string.h>

#include "core/kwreadtext.h"
#include "core/kwsplit.h"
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
    // The last argument of 0.0 transforms directions, so the matrix turns them without adding its
    // translation; positions elsewhere in the file pass 1.0.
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

// A start position stands on its runway when its point lies no higher above
// the field than this (m): one in the air over a runway is no runway start.
const double kStandingHeight = 5.0;

// The point of the first "POSITION" line with three numbers; 0 without one.
int PositionLine(KwVec3 &q, const AvStartPositionInfo &info)
{
    for (int i = 0; i < info.commands.GetN(); ++i) {
        KwArray<KwString, 16> words;
        KwSplitWords(words, info.commands[i].GetArray(), " \t", ",");
        // Four words are the keyword and three numbers; a shorter POSITION line is passed over and
        // the search goes on.
        if (words.GetN() >= 4 && strcmp(words[0].GetArray(), "POSITION") == 0) {
            q = KwVec3(KwReadReal(words[1].GetArray()), KwReadReal(words[2].GetArray()), KwReadReal(words[3].GetArray()));
            return 1;
        }
    }
    return 0;
}

}  // namespace

// The point may already be written when the answer is 0, so use it only on 1.
int AvFindStartRunway(const AvWorld &world, KwVec3 corners[4], KwVec3 &point, const char *name)
{
    const AvSimulation *simulation = world.GetSimulation();
    AvStartPositionInfo info;
    if (simulation == nullptr || world.GetStartPositionInfo(info, 0, name) != 1 || PositionLine(point, info) != 1) {
        return 0;
    }
    const double ground = simulation->GetFieldElevation(point.x(), point.z());
    // With the field at 20 m, a start at 24 m is 4 m up and goes on to the runway test, while one
    // at 26 m is 6 m up and is refused.
    return point.y() - ground <= kStandingHeight && simulation->FindRunwayAt(0, point, corners) == 1 ? 1 : 0;
}

int AvTemplateShelf::GetStartPositionName(KwString &name, const char *fieldName, int n) const
{
    const AvFieldTemplate *t = GetFieldTemplate(fieldName);
    return t != nullptr ? AvGetStartPositionName(name, *t, n) : 0;
}

// The info is cleared before any lookup, so a missing simulation, field or template leaves it
// empty and not with an earlier start's commands.
int AvGetStartPositionInfo(const AvWorld &world, AvStartPositionInfo &info, int fieldId, const char *name)
{
    const AvSimulation *simulation = world.GetSimulation();
    info.Initialize();
    const AvField *field = simulation != nullptr ? simulation->GetFieldById(fieldId) : nullptr;
    const AvFieldTemplate *t = field != nullptr ? world.GetFieldTemplate(field->name.GetArray()) : nullptr;
    return t != nullptr ? info.Find(*t, name) : 0;
}

namespace {

// The caller must have checked that the carrier has a deck, since the property is used here
// without a test.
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
    // The height from the start position is replaced: with the deck at 20 m and 2 m of landing
    // gear the airplane is placed at 22 m, its wheels on the deck.
    p.SetY(deck->GetDeckHeight() + prop.GetLandingGearHeight());
    prop.SetPositionAndAttitude(p, a);
}

}  // namespace

// On 0 the airplane is untouched. A carrier that cannot be found by its tag, or has no deck, gives
// an ordinary start from the command lines.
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
    // Comes before the commands, so that a start which gives a speed still sets it.
    prop.SetVelocity(KwVec3(0, 0, 0));
    for (int i = 0; i < info.commands.GetN(); ++i) {
        const char *line = info.commands[i].GetArray();
        // On a deck the airplane already has its place in the world, and the field's POSITION and
        // ATTITUDE lines would move it off the ship. The other lines are sent in both cases.
        if (carrier == nullptr || !IsFieldFrameLine(line)) {
            prop.SendCommand(line);
        }
    }
    // Must follow the whole command loop and run once, as the lines have just set field
    // coordinates: on an unturned field at x = 1000, a start at x = 50 ends at 1050.
    if (carrier == nullptr) {
        const KwMatrix4x4 m = AvPlacementMatrix(field->GetPosition(), field->GetAttitude());
        KwVec3 p;
        m.Transform(p, prop.GetPosition(), 1.0);
        prop.SetPositionAndAttitude(p, PlacedAttitude(m, prop.GetAttitude()));
    }
    // Kept so that AvReplaceAirplaneType can settle the airplane at the same start again after its
    // type has changed.
    airplane.placement.startFieldId = fieldId;
    airplane.placement.startPosition.Set(name);
    return 1;
}
