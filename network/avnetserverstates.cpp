// The server's sends of every frame: the states of the airplanes and ground
// objects, the missiles it strips when they are forbidden, and the deaths
// and targets of what it controls.

#include <string.h>

#include "network/avairplanestatecodec.h"
#include "network/avgroundstatecodec.h"
#include "network/avnetcommand.h"
#include "network/avnetobjects.h"
#include "network/avnetpayload.h"
#include "network/avnetserversender.h"
#include "network/avnetworkconfig.h"
#include "network/avsocketserver.h"
#include "simulation/avnetworksimulation.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponrecord.h"

namespace {

// The slot flying the airplane, or none.
int SlotFlying(const AvSocketServer &server, unsigned key)
{
    // Logged-on slots are the only ones compared, so a key left in an empty slot does not match.
    // The -1 for none equals no slot number, so an airplane flown by no client is sent to all of
    // them.
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        if (server.IsLoggedOn(slot) == 1 && server.GetClientAirplane(slot) == key) {
            return slot;
        }
    }
    return AVNETSERVER_NO_SLOT;
}

}  // namespace

// Each form is made once; every client but the airplane's own gets the
// form it reads.
void AvNetServerSender::SendAirplaneStates()
{
    const double now = *sim.GetCurrentTime();
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        if (a->IsAlive() != 1) {
            // BroadcastAirplaneDeath announces a death at once and sets this counter to 2, so the
            // next two calls repeat it, three announcements in all. After that a dead airplane
            // costs nothing more here.
            if (a->netCounter[0] > 0) {
                --a->netCounter[0];
                server->BroadcastAirplaneDead(a->GetSearchKey(), 0);
            }
            continue;
        }
        const AvAirplaneProperty &p = a->GetProperty();
        const int id = (int)a->GetSearchKey();
        unsigned char full[AVAIRPLANESTATE_MAX_LENGTH], brief[AVAIRPLANESTATE_MAX_LENGTH];
        unsigned char turret[AVTURRETSTATE_MAX_LENGTH];
        // Both forms are encoded before the loop over the slots, with the same time, and the
        // session is handed the two together to choose from for each slot.
        int fullLength = AvEncodeAirplaneState(full, p, id, now, 0);
        int briefLength = AvEncodeAirplaneState(brief, p, id, now, 1);
        int turretLength = AvEncodeTurretState(turret, p, id);
        int own = SlotFlying(*server, a->GetSearchKey());
        for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
            // The client flying the airplane is the source of its state, so sending it back would
            // only return older values to it.
            if (slot == own || server->IsLoggedOn(slot) != 1) {
                continue;
            }
            server->SendAirplaneState(slot, full, fullLength, brief, briefLength);
            // A length of 0 means there is no turret state to send, and older clients are left out
            // even when there is one.
            if (turretLength > 0 && AvNetVersionHas(server->GetClientVersion(slot), AVNETFEATURE_TURRETSTATE)) {
                server->SendToClient(slot, turretLength, turret);
            }
        }
    }
}

void AvNetServerSender::StripMissiles()
{
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        // An empty slot, a slot without an airplane and a dead airplane all end as a null p, so
        // the one test below covers the three cases.
        AvAirplane *a = server->IsLoggedOn(slot) == 1 ? AvNetFindAirplane(sim, server->GetClientAirplane(slot))
                                                      : nullptr;
        const AvAirplaneProperty *p = a != nullptr && a->IsAlive() == 1 ? &a->GetProperty() : nullptr;
        if (p == nullptr || (p->HasAAM() != 1 && p->HasAGM() != 1)) {
            continue;
        }
        // These commands go only to the client that flies the airplane, followed by the message
        // that missiles are not allowed.
        SendAirplaneCommand(slot, a->GetSearchKey(), "INITIAAM 0");
        SendAirplaneCommand(slot, a->GetSearchKey(), "INITIAGM 0");
        if (AvNetVersionHas(server->GetClientVersion(slot), AVNETFEATURE_NEWWEAPONKINDS) == 1) {
            SendAirplaneCommand(slot, a->GetSearchKey(), "INITAAMM 0");
        }
        unsigned char payload[8];
        server->SendToClient(slot, AvEncodeWordPayload(payload, AVNETCMD_ALLOWAAMAGM, 0), payload);
    }
    AvAirplane *own = sim.GetPlayerAirplane();
    // The server's own airplane has no slot, so the loop above cannot reach it. The line is run
    // here directly and then sent to every client, with no slot left out; the test on the count
    // keeps it from being repeated once the missiles are gone.
    if (own != nullptr && own->externallyControlled != 1 && own->GetProperty().GetNumWeapon(AVWEAPON_AIM9) > 0) {
        own->SendCommand("INITIAAM 0");
        BroadcastAirplaneCommand(own->GetSearchKey(), "INITIAAM 0", AVNETSERVER_NO_SLOT);
    }
}

void AvNetServerSender::SendGroundState(const AvGround &g)
{
    unsigned char full[AVGROUNDSTATE_FULL_MOVING], compact[AVGROUNDSTATE_FULL_MOVING];
    const double now = *sim.GetCurrentTime();
    int fullLength = AvEncodeGroundState(full, g.GetProperty(), (int)g.GetSearchKey(), now, 0);
    int compactLength = AvEncodeGroundState(compact, g.GetProperty(), (int)g.GetSearchKey(), now, 1);
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        if (server->IsLoggedOn(slot) != 1) {
            continue;
        }
        // The compact form needs both a length above 0 and a client that reads it. When the
        // encoder gives none, every client gets the full form.
        if (compactLength > 0 && AvNetVersionHas(server->GetClientVersion(slot), AVNETFEATURE_SHORTSTATES)) {
            server->SendToClient(slot, compactLength, compact);
        } else {
            server->SendToClient(slot, fullLength, full);
        }
    }
    // This records what the clients were last told, which IsGroundAsSent is asked about in
    // SendGroundStates. Without it an object would go on looking changed and be sent whole on
    // every pass.
    table.StoreGroundSent(g);
}

// A changed object goes out whole; an unchanged one is confirmed by its id
// once every 64 sends.
void AvNetServerSender::SendGroundStates()
{
    AvNetIdList alive;
    alive.kind = 1;
    alive.count = 0;
    // Sends the ids gathered so far to the clients that know the message and then empties the
    // list, so it can be called in the middle of the loop as well as after it.
    auto sendAlive = [this, &alive]() {
        unsigned char payload[AVNET_PAYLOAD_BUFFER];
        int length = AvEncodeIdList(payload, AVNETCMD_GROUNDALIVE, alive);
        for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
            if (server->IsLoggedOn(slot) == 1 &&
                AvNetVersionHas(server->GetClientVersion(slot), AVNETFEATURE_GROUNDALIVE) == 1) {
                server->SendToClient(slot, length, payload);
            }
        }
        alive.count = 0;
    };
    int number = 0;
    // The number goes up for skipped objects too, so an object keeps its turn when others before
    // it die; it shifts only when the list itself changes.
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g), ++number) {
        if (g->externallyControlled != 0 || g->IsAlive() != 1) {
            continue;
        }
        if (table.IsGroundAsSent(*g, 1) != 1) {
            SendGroundState(*g);
        } else if (number % 64 == groundPhase) {
            alive.ids[alive.count++] = g->GetSearchKey();
            // At most 56 ids go into one message. If 60 are due, the first 56 leave here and the
            // other 4 after the loop.
            if (alive.count == 56) {
                sendAlive();
            }
        }
    }
    if (alive.count > 0) {
        sendAlive();
    }
    // The phase goes from 63 back to 0, so each remainder gets its turn.
    groundPhase = (groundPhase + 1) % 64;
}

void AvNetServerSender::BroadcastAirplaneDeath(AvAirplane &a)
{
    server->BroadcastAirplaneDead(a.GetSearchKey(), 0);
    // Clearing alive is what makes the death count as announced: DetectStateChanges looks for
    // alive still at 1 on an airplane whose IsAlive says otherwise, and would report it again on
    // every frame.
    a.alive = 0;
    a.netCounter[0] = 2;
}

void AvNetServerSender::DetectStateChanges()
{
    for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
        // Airplanes controlled by a client report their own deaths and targets, which arrive
        // through ReceiveObjectEvent and ReceiveTarget.
        if (a->externallyControlled != 0) {
            continue;
        }
        if (a->alive == 1 && a->IsAlive() != 1) {
            BroadcastAirplaneDeath(*a);
        }
        const AvAirplaneProperty &p = a->GetProperty();
        const unsigned targets[2] = {AvKeyOf(p.GetAAMTarget()), AvKeyOf(p.GetAGMTarget())};
        // Index 0 is the air target and index 1 the ground target in both arrays. The last key is
        // overwritten before the broadcast, so each change is told once.
        unsigned *last[2] = {&a->lastAirTargetKey, &a->lastGroundTargetKey};
        for (int i = 0; i < 2; ++i) {
            if (targets[i] != *last[i]) {
                *last[i] = targets[i];
                // A dropped target goes out as -1. When the airplane with key 12 loses its air
                // target, the values are 12, 1, -1 and 1; for a ground target the last one would
                // be 0.
                AvNetTarget t = {(int)a->GetSearchKey(), 1,
                                 targets[i] == AVEXISTENCE_NO_KEY ? -1 : (int)targets[i], i == 0 ? 1 : 0};
                BroadcastTarget(t, AVNETSERVER_NO_SLOT);
            }
        }
    }
    for (AvGround *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        // Only objects this machine controls are looked at, and alive must still be 1, so one
        // already marked dead is not announced here.
        if (g->externallyControlled == 0 && g->IsAlive() != 1 && g->alive == 1) {
            BroadcastGroundDead(g->GetSearchKey(), 0);
        }
    }
}
