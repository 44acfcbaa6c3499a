// The effects of a frame beside the objects: the airplanes' smoke and
// vapour trails, the weapons in flight and the explosions, the solid
// clouds, the carriers' arresting wires, the head-up display of the cockpit
// view and the black-out veil. Their shapes are built below the
// simulation; the drawing layer draws them (world/seams/avsceneeffects.h).

#include <vector>

#include "simulation/avsimcamera.h"
#include "simulation/avsimclock.h"
#include "simulation/avsimconditions.h"
#include "simulation/avsimcontrols.h"
#include "simulation/avsimmessages.h"
#include "simulation/avsimmission.h"
#include "simulation/avsimobjects.h"
#include "simulation/avsimqueries.h"
#include "simulation/avsimrecorder.h"
#include "simulation/avsimscene.h"
#include "simulation/avweaponstores.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avarrestingwire.h"
#include "world/cockpit/avblackout.h"
#include "world/seams/avdraw2d.h"
#include "world/weapons/avexplosionholder.h"
#include "world/cockpit/avheadupdisplay.h"
#include "world/seams/avsceneeffects.h"
#include "world/sky/avclouddraw.h"
#include "world/sky/avsmoketrail.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweaponstoredraw.h"

namespace {

const double kVaporLength = 0.5;  // s of vapour trail
const int kVaporStep = 4;

// The airplane as it is now, the newest end of its trails; none while its
// record moves it (the record already ends where it is).
int LiveSample(const AvAirplane &a, double now, int on, AvTrailSample &live)
{
    if (a.playback == 1) {
        return 0;
    }
    live.time = now;
    live.position = a.GetPosition();
    live.attitude = a.GetAttitude();
    live.on = on;
    return 1;
}

// The display's box on the drawing area w x h: centred at (w / 2, 2h / 3),
// 2 (4h / 3) / 3 wide and 2h / 3 high, where the projection puts the
// horizon of the cockpit view.
void PlaceHud(AvHeadUpDisplay &hud)
{
    int w, h;
    AvGetDrawingAreaSize(w, h);
    hud.SetCentred(w / 2, 2 * h / 3, 2 * (4 * h / 3) / 3, 2 * h / 3);
}

}  // namespace

// Every living airplane's vapour, every airplane's smoke, alive or not.
void AvSimScene::DrawTrails()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    std::vector<AvTrailSample> samples;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        AvRecord<AvFlightRecord> *record = a.GetRecord();
        if (record == nullptr) {
            continue;
        }
        const AvAirplaneProperty &p = a.GetProperty();
        AvTrailSample live;
        if (a.IsAlive()) {
            const double g = p.GetG();
            AvTrailSamplesOf(*record, clock.now, kVaporLength, 1, samples);
            const int hasLive = LiveSample(a, clock.now, g < -3.0 || g > 4.0 ? 1 : 0, live);
            KwVec3 vapor;
            p.GetVaporPosition(vapor);
            avSceneEffects.Get().DrawVaporTrail(samples.data(), (int)samples.size(), hasLive ? &live : nullptr,
                                                clock.now, kVaporLength, kVaporStep, vapor, config.transparentVapor);
        }
        if (config.smokeType == AVSMOKE_NULL) {
            continue;
        }
        AvSmokeOptions o;
        o.now = clock.now;
        o.length = config.smokeTime;
        o.type = config.smokeType;
        o.step = config.smokeStep;
        o.transparent = config.transparentSmoke;
        o.emitter = p.GetSmokeGeneratorPosition();
        AvTrailSamplesOf(*record, clock.now, config.smokeTime, 0, samples);
        const int hasLive = a.IsAlive() && LiveSample(a, clock.now, p.IsSmokeOn(), live);
        avSceneEffects.Get().DrawSmokeTrail(samples.data(), (int)samples.size(), hasLive ? &live : nullptr, o);
    }
}

// The weapons with the current slice's view values; flags as the models'
// passes.
void AvSimScene::DrawWeapons(int flags)
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    if (stores.weapons == nullptr) {
        return;
    }
    AvProjection p;
    GetProjection(p);
    AvWeaponDrawOptions o;
    o.coarse = config.coarseWeapons;
    o.view = viewMatrix;
    o.nearLimit = currentNear;
    o.farLimit = currentFar;
    o.slope = p.tangent;
    o.transparentSmoke = config.transparentSmoke;
    o.smokeType = config.smokeType;
    o.now = clock.now;
    stores.weapons->DrawAll(o, flags);
}

void AvSimScene::DrawExplosions()
{
    const KwVec3 &eyePosition = camera.GetShot().eye;
    const AvFlightConfig &config = conditions.GetFlightConfig();
    if (stores.explosions != nullptr) {
        stores.explosions->Draw(eyePosition, config.transparency);
    }
}

void AvSimScene::DrawSolidClouds()
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    AvSolidClouds &solidClouds = conditions.GetSolidClouds();
    if (config.drawCloud != 1) {
        return;
    }
    for (int i = 0; i < solidClouds.GetCount(); ++i) {
        AvDrawSolidCloud(solidClouds.GetCloud(i));
    }
}

// Each living carrier with a wire, bent through the hooks of the airplanes
// that hold it.
void AvSimScene::DrawArrestingWires()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &ilsList = objects.GetIlsList();
    KwArray<AvWireCatcher> catchers;
    for (int i = 0; i < ilsList.GetN(); ++i) {
        const AvGround &g = *ilsList[i];
        const AvAircraftCarrierProperty *carrier = g.GetProperty().GetAircraftCarrierProperty();
        if (carrier == nullptr || !g.IsAlive() || carrier->hasArrestingWire != 1) {
            continue;
        }
        catchers.Resize(0);
        for (int k = 0; k < airplanes.GetN(); ++k) {
            const AvAirplane &a = *airplanes[k];
            AvWireCatcher c;
            c.alive = a.IsAlive();
            c.caught = DeckUnder(a) == &g && a.GetProperty().contact.arrestingWireCaught == 1 ? 1 : 0;
            a.GetProperty().GetArresterPosition(c.hook);
            c.forward = a.GetAttitude() * KwVec3(0.0, 0.0, 1.0);
            catchers.Append(c);
        }
        AvDrawArrestingWire(*carrier, g.GetPosition(), g.GetAttitude(), catchers.GetArray(), catchers.GetN());
    }
}

// The player's display, in the cockpit view or with the display always on.
void AvSimScene::DrawHeadUpDisplay()
{
    const int &usedViewMode = camera.GetShot().mode;
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    if (player == nullptr || !player->IsAlive() || player->GetProperty().HasHud() != 1 ||
        (usedViewMode != AVVIEW_COCKPIT && config.hudAlways != 1)) {
        return;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    AvHudState state;
    AvHudStateOf(p, player->GetAutopilot() != nullptr ? 1 : 0, p.GetSpeed(), state);
    AvHeadUpDisplay hud;
    PlaceHud(hud);
    AvDrawHeadUpDisplay(hud, state);
}

// In the cockpit view only, for a living player flying on its own beyond
// 9 g or below -5 g.
void AvSimScene::DrawBlackOut()
{
    const int &usedViewMode = camera.GetShot().mode;
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    AvBlackOutState s;
    s.optionOn = config.blackOut;
    s.cockpitView = usedViewMode == AVVIEW_COCKPIT ? 1 : 0;
    s.hasPlayer = player != nullptr ? 1 : 0;
    s.playingBack = player != nullptr ? player->playback : 0;
    s.alive = player != nullptr && player->IsAlive() ? 1 : 0;
    s.g = player != nullptr ? player->GetProperty().GetG() : 1.0;
    int red;
    double strength;
    if (AvBlackOutStrength(s, red, strength) == 1) {
        AvHeadUpDisplay hud;
        PlaceHud(hud);
        AvDrawBlackOut(s, player->GetProperty().HasHud() == 1 ? &hud : nullptr);
    }
}
