// The running flight's lifecycle and small settings: preparation before the
// first step, termination, the flight options, the timed messages and the
// list walks backwards. Progress lines go to the log at the information
// level (the console shows them).

#include <string.h>

#include "core/kwlog.h"
#include "simulation/avsimulation.h"
#include "world/input/avinput.h"
#include "world/seams/avmessagepump.h"
#include "world/weapons/avweapontype.h"

namespace {

const double kMessageTime = 15.0;  // s a timed message stays

// A null next starts the walk at the last item. An item that is first in the list, or is not in
// it, gives null. For a list A, B, C the calls go null to C, C to B, B to A and A to null.
template <class T>
T *PrevOf(const KwArray<T *> &list, const T *next)
{
    if (next == nullptr) {
        return list.GetN() > 0 ? list[list.GetN() - 1] : nullptr;
    }
    for (int i = 1; i < list.GetN(); ++i) {
        if (list[i] == next) {
            return list[i - 1];
        }
    }
    return nullptr;
}

}  // namespace

int AvSimulation::PrepareSimulation()
{
    endTime = 0.0;
    terminateRequest = paused = escapeCount = 0;
    for (TimedMessage &m : messages) {
        m = TimedMessage();
    }
    KwLog(KWLOG_INFO, "**** Preparing Simulation ****\n");
    KwLog(KWLOG_INFO, "Setting Player Airplane.\n");
    PreparePlayerControls();
    RemoveAirToAirMissilesWhenBarred();
    MakeCloudsOnce();
    KwLog(KWLOG_INFO, "Initializing Timer\n");
    // The returned time is dropped here; RunReplay takes the dt of its first step from the next
    // call.
    GetFrameTime();
    currentTime = 0.0;
    // The samples for time 0 are taken by the explicit calls further down, so the next flight
    // sample is due at 0.05 s and the next ground sample at 1 s.
    nextFlightRecordTime = 0.05;
    nextGroundRecordTime = 1.0;
    nextAutopilotTime = 0.025;
    lastAutopilotTime = 0.0;
    KwLog(KWLOG_INFO, "Initializing Weapon and Explosion\n");
    hooks->ClearStores();
    KwLog(KWLOG_INFO, "Ground Adjustment\n");
    // A move of zero length, done before the lattice update and the first records so that both see
    // the positions it leaves.
    MoveObjects(0.0);
    lattice.Update();  // objects placed after they were added sit in their cells from the first step
    KwLog(KWLOG_INFO, "Preparing Flight Record Buffer\n");
    RecordFlight(currentTime, 1);
    RecordGround(currentTime, 1);
    for (int i = 0; i < airplanes.GetN(); ++i) {
        airplanes[i]->nextSmokeTime = 0.0;
    }
    KwLog(KWLOG_INFO, "Preparation Done.\n");
    MakeIlsAndVorList();
    return 1;
}

// The controls start where the player's airplane is.
void AvSimulation::PreparePlayerControls()
{
    // Without a player the controls keep the values they had.
    if (player == nullptr) {
        return;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    p.ReadBackControl(flightControl);
    // All three entries get the same gear position, so the history shows no gear movement at the
    // start.
    gearHistory[0] = gearHistory[1] = gearHistory[2] = p.GetLandingGear();
    flightControl.hasAfterburner = p.HasAfterburner();
}

// The permission is tested in the loop condition, so with allowAAM at 1 no airplane is visited.
// The count is asked first, so an airplane without that missile gets no command.
void AvSimulation::RemoveAirToAirMissilesWhenBarred()
{
    for (int i = 0; allowAAM != 1 && i < airplanes.GetN(); ++i) {
        if (airplanes[i]->GetProperty().GetNumWeapon(AVWEAPON_AIM9) > 0) {
            airplanes[i]->SendCommand("INITIAAM 0");
        }
        if (airplanes[i]->GetProperty().GetNumWeapon(AVWEAPON_AIM120) > 0) {
            airplanes[i]->SendCommand("INITAAMM 0");
        }
    }
}

// Around the player's airplane (the origin without one), once per flight.
void AvSimulation::MakeCloudsOnce()
{
    // The empty-layer checks below make a second preparation keep the clouds that exist, centred
    // where the player was when they were built.
    const KwVec3 centre = player != nullptr ? player->GetPosition() : KwVec3(0, 0, 0);
    const double altitude = config.cloudAltitude;
    if (config.cloudType == AVCLOUD_FLAT && clouds.GetCount() == 0) {
        KwLog(KWLOG_INFO, "Building Cloud\n");
        clouds.Make(16, centre, 20000.0, 1000.0, altitude);
    } else if (config.cloudType == AVCLOUD_SOLID && solidClouds.GetCount() == 0) {
        // The solid layer reaches 400 to either side of the configured altitude: 4000 gives a band
        // from 3600 to 4400.
        solidClouds.Make(12, centre, 30000.0, 6000.0, altitude - 400.0, altitude + 400.0);
    }
}

int AvSimulation::TerminateSimulation()
{
    KwLog(KWLOG_INFO, "Simulation Ended\n");
    if (hooks->HasSoundPlayer() == 1) {
        KwLog(KWLOG_INFO, "Terminating Sound\n");
        hooks->StopAllSounds();
    }
    hooks->MergeStoreRecords();
    KwLog(KWLOG_INFO, "Post Simulation Process done\n");
    return 1;
}

// Messages are pumped before the queue is emptied, so keys still waiting there are dropped too and
// do not act on the next screen.
int AvSimulation::TerminateAndFlushKeys()
{
    TerminateSimulation();
    AvProcessMessages();
    while (AvPopKeyCode() != 0) {
    }
    return 1;
}

// The environment and the weather keep their own copies of these settings, so they are refreshed
// after the load. This happens whatever Load returned, and its result is passed on unchanged.
int AvSimulation::LoadFlightConfig(const char *fileName)
{
    const int result = config.Load(fileName);
    environment = config.environment;
    weather.SetFog(config.drawFog);
    weather.SetVisibility(config.visibility);
    return result;
}

int AvSimulation::ApplyConfigLine(const char *line)
{
    return config.SendCommand(line);
}

int AvSimulation::SetBlackOut(int on)
{
    config.blackOut = on;
    return 1;
}

int AvSimulation::SetMidAirCollision(int on)
{
    config.midAirCollision = on;
    return 1;
}

int AvSimulation::SetCanLandAnywhere(int on)
{
    config.landAnywhere = on;
    return 1;
}

int AvSimulation::SetShowUserName(int distance)
{
    config.showUserName = distance;
    return 1;
}

int AvSimulation::SetNoExternalAirplaneView(int on)
{
    config.noExternalAirplaneView = on;
    return 1;
}

int AvSimulation::SetFogVisibility(int fog, const double &visibility)
{
    config.drawFog = 1;
    config.visibility = visibility;
    weather.SetFog(fog);
    weather.SetVisibility(visibility);
    return 1;
}

// The first choice must be active, while the fallback need only be alive. When neither qualifies
// the current player stays.
int AvSimulation::SetPlayerAirplaneIfActive(AvAirplane *first, AvAirplane *fallback)
{
    if (first != nullptr && first->GetProperty().IsActive() == 1) {
        player = first;
    } else if (fallback != nullptr && fallback->IsAlive() == 1) {
        player = fallback;
    }
    return 1;
}

AvAirplane *AvSimulation::FindPrevAirplane(const AvAirplane *next) const
{
    return PrevOf(airplanes, next);
}

AvGround *AvSimulation::FindPrevGround(const AvGround *next) const
{
    return PrevOf(grounds, next);
}

AvField *AvSimulation::FindPrevField(const AvField *next) const
{
    return PrevOf(fields, next);
}

// Takes the first free slot, else the one with the least time left. Every message starts with the
// same time, so that is the oldest: with 9, 3 and 12 s left the second slot is overwritten.
void AvSimulation::AddTimedMessage(const char *text)
{
    TimedMessage *slot = &messages[0];
    for (TimedMessage &m : messages) {
        if (m.timeLeft < KwTolerance) {
            slot = &m;
            break;
        }
        if (m.timeLeft < slot->timeLeft) {
            slot = &m;
        }
    }
    slot->timeLeft = kMessageTime;
    strncpy(slot->text, text != nullptr ? text : "", AVSIMULATION_TIMED_MESSAGE_SIZE - 1);
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
    slot->text[AVSIMULATION_TIMED_MESSAGE_SIZE - 1] = 0;
}

// On 0 the outputs are left untouched. The text points into the slot itself, so it changes when
// AddTimedMessage reuses that slot.
int AvSimulation::GetTimedMessage(int slot, const char *&text, double &timeLeft) const
{
    if (slot < 0 || slot >= AVSIMULATION_NUM_TIMED_MESSAGE || messages[slot].timeLeft <= 0.0) {
        return 0;
    }
    text = messages[slot].text;
    timeLeft = messages[slot].timeLeft;
    return 1;
}
