// Joins: a client's airplane and the airplane flown at the server; what a
// start position requires; the notices of taking off and leaving.

#include <stdio.h>
#include <string.h>

#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avnetserverflight.h"
#include "network/avnetworkconfig.h"
#include "network/avsocketserver.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avground.h"
#include "world/objects/avfield.h"
#include "world/objects/avstartposition.h"

namespace {

// Where an airplane placed at the start position would stand.
void StartPose(const AvNetworkSimulation &sim, const AvStartPositionInfo &info, const AvGround *carrier, KwVec3 &p,
               KwAttitude &a)
{
    KwVec3 local;
    KwAttitude localAttitude;
    info.GetPositionAndAttitude(local, localAttitude);
    const AvField *field = sim.GetFieldById(0);
    // With neither a carrier nor a field the pose counts from the world's origin.
    KwMatrix4x4 m = AvPlacementMatrix(KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
    if (carrier != nullptr) {
        m = AvPlacementMatrix(carrier->GetPosition(), carrier->GetAttitude());
        // On a carrier the start position's own pose is replaced by the one stored relative to the
        // deck, and the carrier's present place and heading carry it into the world.
        local = info.carrierPosition;
        localAttitude = info.carrierAttitude;
    } else if (field != nullptr) {
        m = AvPlacementMatrix(field->GetPosition(), field->GetAttitude());
    }
    // The last argument is the fourth coordinate: 1.0 lets a point take the matrix's translation,
    // 0.0 below keeps directions free of it. The attitude travels as its forward and up axes and
    // is rebuilt from them.
    m.Transform(p, local, 1.0);
    KwVec3 forward, up;
    m.Transform(forward, localAttitude * KwVec3(0, 0, 1), 0.0);
    m.Transform(up, localAttitude * KwVec3(0, 1, 0), 0.0);
    a.AlignToForwardAndUp(forward, up);
}

}  // namespace

// Null when an airplane of the type may start there with the IFF, else the
// refusal's text (in text).
const char *AvNetServerFlight::CheckStartPosition(char *text, int size, const char *name, int iff,
                                                  const char *airplane) const
{
    AvWorld &world = *sim.GetWorld();
    AvStartPositionInfo info;
    if (world.GetStartPositionInfo(info, 0, name) != 1) {
        snprintf(text, (size_t)size, "** There is no start position %s. **", name);
        return text;
    }
    // IFFs are 0 to 3 in the code and 1 to 4 for people, hence the + 1: an info.iff of 2 is shown
    // as IFF 3.
    if (info.iff != AVSTARTPOSITION_ANY_IFF && info.iff != iff) {
        snprintf(text, (size_t)size, "** You need to select IFF %d to start from %s **", info.iff + 1, name);
        return text;
    }
    AvGround *carrier = info.onCarrier == 1 ? sim.FindGroundByTag(info.carrierTag.GetArray()) : nullptr;
    // A carrier that cannot be found is refused like a destroyed one. Without this test StartPose
    // would get null and place the airplane by the field instead.
    if (info.onCarrier == 1 && (carrier == nullptr || carrier->IsAlive() != 1)) {
        snprintf(text, (size_t)size, "%s", "** The carrier you chose has been destroyed **");
        return text;
    }
    KwShellVisual *shell = world.GetAirplaneCollisionShell(airplane);
    KwVec3 p;
    KwAttitude a;
    StartPose(sim, info, carrier, p, a);
    // A type without a collision shell skips the space test. An unknown type is thus not refused
    // here but later, when AddAirplane returns null.
    if (shell != nullptr && const_cast<AvNetworkSimulation &>(sim).IsSpaceOccupied(*shell, p, a) == 1) {
        snprintf(text, (size_t)size, "%s", "** An airplane is already taking the start position. **");
        return text;
    }
    return nullptr;
}

// The rejection goes out before its reason. A null text sends the bare rejection and logs nothing,
// for callers that have written the log themselves. The result is 0 so that a caller can return it
// directly.
int AvNetServerFlight::RefuseJoin(int slot, const char *text)
{
    server->SendBare(slot, AVNETCMD_JOINREJECTED);
    if (text != nullptr) {
        server->SendTextToClient(slot, text);
        server->GetLog().AddF("Join of user %s refused: %s", server->GetClientName(slot), text);
    }
    return 0;
}

void AvNetServerFlight::NotifyTakeOff(const char *user, const AvAirplane &a)
{
    // A user without a name gets no notice, as the text would start with a blank.
    if (config.notifyJoin != 1 || user[0] == 0) {
        return;
    }
    char text[128];
    snprintf(text, sizeof(text), "%.32s took off (%.32s)", user, a.GetProperty().GetIdentifier());
    sender.BroadcastNotice(text);
}

void AvNetServerFlight::NotifyLeave(const AvAirplane &a)
{
    if (config.notifyJoin == 1) {
        char text[128];
        // The tag holds the user's name, set when the airplane joined.
        snprintf(text, sizeof(text), "%.32s has left the airplane.", a.placement.tag.GetArray());
        sender.BroadcastNotice(text);
    }
}

// Tests come before AddAirplane, so that a refused request leaves no airplane behind. Returns 0 on
// refusal, else the result of sending the approval.
int AvNetServerFlight::ReceiveJoinRequest(int slot, const AvNetJoinRequest &r)
{
    if (joinLocked == 1) {
        return RefuseJoin(slot, "** The server is currently not accepting join requests. **");
    }
    int iff;
    // The slot may still hold the key of an airplane that died; only a live one stands in the way
    // of a new join.
    if (GetLiveAirplane(server->GetClientAirplane(slot), iff) == 1) {
        return RefuseJoin(slot, "** You are flying an airplane already. **");
    }
    if (r.iff < 0 || r.iff > 3) {
        return RefuseJoin(slot, "** Choose an IFF of 1 to 4. **");
    }
    char text[160];
    if (CheckStartPosition(text, sizeof(text), r.startPosition, r.iff, r.airplane) != nullptr) {
        return RefuseJoin(slot, text);
    }
    AvAirplane *a = sim.GetWorld()->AddAirplane(r.airplane, 0, 0);
    if (a == nullptr) {
        server->GetLog().AddF("User %s requests unknown airplane %s.", server->GetClientName(slot), r.airplane);
        server->GetLog().Add("The request has been rejected.");
        return RefuseJoin(slot, nullptr);
    }
    if (r.hasLoad == 1) {
        // Held to 0..100: -5 becomes 0 and 130 becomes 100. The doubled percent sign below puts
        // one into the command, as in "INITFUEL 100%".
        int fuel = r.fuelPercent < 0 ? 0 : r.fuelPercent > 100 ? 100 : r.fuelPercent;
        a->SendCommand(r.smoke == 1 ? "SMOKEOIL 100.0kg" : "SMOKEOIL 0.0kg");
        snprintf(text, sizeof(text), "INITFUEL %d%%", fuel);
        a->SendCommand(text);
    }
    a->iff = r.iff;
    sim.GetWorld()->SettleAirplane(*a, 0, r.startPosition);
    // Comes after SettleAirplane, so that the zero speed is what remains for a start on a deck.
    if (strstr(r.startPosition, "CARRIER") != nullptr) {
        a->SendCommand("INITSPED 0kt");
    }
    a->externallyControlled = 1;
    a->placement.tag.Set(server->GetClientName(slot));
    // Forbidden weapons come off before the airplane is sent to the clients in the loop below.
    UnloadForbidden(*a);
    NotifyTakeOff(server->GetClientName(slot), *a);
    // Both records are needed by Check. The slot's key lets the client act for this airplane; the
    // owners entry outlasts the flight, so a late frame about it is ignored instead of costing the
    // connection. The serial tells this connection from a later one on the same slot.
    server->SetClientAirplane(slot, a->GetSearchKey());
    owners[a->GetSearchKey()] = Owner{slot, server->GetClientSerial(slot)};
    for (int other = 0; other < AVSERVER_SLOTS; ++other) {
        // The joining client gets 0 as the last argument and the others 1. The state follows only
        // where the airplane itself was sent.
        if (server->IsLoggedOn(other) == 1 && sender.SendAirplane(other, *a, other == slot ? 0 : 1) == 1) {
            sender.SendAirplaneState(other, *a);
        }
    }
    unsigned char payload[8];
    int length = AvEncodeWordPayload(payload, AVNETCMD_YOURAIRPLANE, a->GetSearchKey());
    // The key goes out four times, ahead of the approval, so the client is sent its airplane's key
    // before it is told that it may fly.
    for (int i = 0; i < 4; ++i) {
        server->SendToClient(slot, length, payload);
    }
    return server->SendBare(slot, AVNETCMD_JOINAPPROVED);
}

// Repeats the end of a join for the asking client alone and creates nothing, so it can be asked
// for repeatedly. A client whose airplane is gone or dead gets the rejection; the result is 1
// either way.
int AvNetServerFlight::ReceiveResendJoin(int slot)
{
    const AvAirplane *a = AvNetFindAirplane(sim, server->GetClientAirplane(slot));
    if (a == nullptr || a->IsAlive() != 1) {
        server->SendBare(slot, AVNETCMD_JOINREJECTED);
        return 1;
    }
    if (sender.SendAirplane(slot, *a, 0) == 1) {
        sender.SendAirplaneState(slot, *a);
    }
    unsigned char payload[8];
    server->SendToClient(slot, AvEncodeWordPayload(payload, AVNETCMD_YOURAIRPLANE, a->GetSearchKey()), payload);
    server->SendBare(slot, AVNETCMD_JOINAPPROVED);
    return 1;
}

AvAirplane *AvNetServerFlight::JoinServerAirplane(const AvNetJoinChoice &c)
{
    char text[160];
    if (CheckStartPosition(text, sizeof(text), c.startPosition, c.iff, c.airplane) != nullptr) {
        KwPrintf("%s\n", text);
        return nullptr;
    }
    AvAirplane *a = sim.GetWorld()->AddAirplane(c.airplane, 1, 0);
    if (a == nullptr) {
        return nullptr;
    }
    a->iff = c.iff;
    a->placement.tag.Set(GetUserName());
    NotifyTakeOff(GetUserName(), *a);
    UnloadForbidden(*a);
    if (config.noGunSight == 1) {
        a->SendCommand("GUNSIGHT FALSE");
    }
    sim.GetWorld()->SettleAirplane(*a, 0, c.startPosition);
    if (strstr(c.startPosition, "CARRIER") != nullptr) {
        a->SendCommand("INITSPED 0kt");
    }
    // Clients must hear of the airplane before the weapon load, smoke and fuel sent below, which
    // refer to it by its key.
    sender.AnnounceNewAirplane(*a, 1);
    a->GetProperty().ReadBackControl(sim.GetControls().flight);
    // A copy, because the choice is const and forbidden kinds are zeroed in it.
    KwArray<int> loading = c.loading;
    for (int kind = 0; kind <= AVWEAPON_B250; ++kind) {
        int guided = kind == AVWEAPON_AIM9 || kind == AVWEAPON_AGM65 || kind == AVWEAPON_AIM120;
        // Guided kinds follow useMissile and the others useUnguidedWeapon, while flares stay under
        // either setting. With only missiles forbidden, AIM9 counts become zero and B500 counts
        // remain.
        if ((guided && config.useMissile != 1) || (!guided && kind != AVWEAPON_FLARE && config.useUnguidedWeapon != 1)) {
            AvAirplaneProperty::ZeroWeaponCount(loading.GetN(), loading.GetArray(), kind);
        }
    }
    a->LoadWeapons(loading.GetN(), loading.GetArray());
    short values[AVNET_WEAPONLOAD_MAX];
    // Read back from the airplane after loading, so that clients are told what it carries and not
    // what was chosen.
    int n = AvNetWeaponPairs(*a, values, AVNET_WEAPONLOAD_MAX);
    sender.BroadcastWeaponLoad(a->GetSearchKey(), n, values);
    snprintf(text, sizeof(text), "%s", c.smoke == 1 ? "SMOKEOIL 100.0kg" : "SMOKEOIL 0.0kg");
    a->SendCommand(text);
    sender.BroadcastAirplaneCommand(a->GetSearchKey(), text, AVNETSERVER_NO_SLOT);
    snprintf(text, sizeof(text), "INITFUEL %d%%", c.fuelPercent);
    a->SendCommand(text);
    sender.BroadcastAirplaneCommand(a->GetSearchKey(), text, AVNETSERVER_NO_SLOT);
    serverAirplane = a->GetSearchKey();
    return a;
}

void AvNetServerFlight::LeaveServerAirplane()
{
    AvAirplane *a = AvNetFindAirplane(sim, serverAirplane);
    if (a != nullptr) {
        server->BroadcastAirplaneDead(serverAirplane, 0);
        NotifyLeave(*a);
    }
    // Reset even when the airplane was already gone, in which case nobody is told.
    serverAirplane = AVEXISTENCE_NO_KEY;
}
