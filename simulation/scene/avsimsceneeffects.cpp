// The effects of a frame beside the objects: the airplanes' smoke and
// vapour trails, the weapons in flight and the explosions, the solid
// clouds, the carriers' arresting wires, the head-up display of the cockpit
// view and the black-out veil. Their shapes are built below the
// simulation; the drawing layer draws them (world/seams/avsceneeffects.h).

#include <vector>

#include "simulation/camera/avsimcamera.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/mission/avsimmission.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/recorder/avsimrecorder.h"
#include "simulation/scene/avsimscene.h"
#include "simulation/shared/avweaponstores.h"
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

}  // namespace

// Every living airplane's vapour, every airplane's smoke, alive or not.
void AvSimScene::DrawTrails()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        if (a.IsAlive()) {
            a.DrawVapor(clock.now, kVaporLength, kVaporStep, config.transparentVapor);
        }
        a.DrawSmoke(clock.now, config.smokeTime, config.smokeType, config.smokeStep, config.transparentSmoke);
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
// The display's text box, centred two thirds down the drawing area, in
// the player's colour.
AvHeadUpDisplay AvSimScene::PlacedHud() const
{
    AvHeadUpDisplay hud;
    int w, h;
    AvGetDrawingAreaSize(w, h);
    hud.SetArea(w / 2, 2 * h / 3, 2 * (4 * h / 3) / 3, 2 * h / 3);
    hud.color = controls.hudColor;
    return hud;
}

// In the cockpit view only, for a living player flying on its own beyond
// 9 g or below -5 g; the load factor is read out over the veil whether the
// airplane has a head-up display or not.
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
        const AvHeadUpDisplay hud = PlacedHud();
        AvDrawBlackOut(s, &hud);
    }
}
