// The stations the VOR menu offers, the wingmen's formation, and the
// in-flight options menu with its three presets.

#include <math.h>

#include <algorithm>
#include <vector>

#include "simulation/usercontrol/avautopilotorders.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/usercontrol/avsimusercontrol.h"
#include "world/ground/avground.h"
#include "world/input/avcontrolnames.h"

namespace {

// Any value other than 1 becomes 1, so the flag is 0 or 1 afterwards.
void Toggle(int &flag)
{
    flag = flag == 1 ? 0 : 1;
}

// SMOKETIME, SMOKETYPE, SMOKESTEP, DRWSHADOW, DRAWORDIN, TRANSPARE, (the
// drawing's transparency level, which follows TRANSPARE), TRSPVAPOR,
// TRSPSMOKE, TRSPLATER, AIRLVODTL, GNDLVODTL, SHADWDEAD, COARSEWPN,
// ZBUFFQUAL of the fast, default and detailed presets.
struct Preset
{
    double smokeTime;
    int smokeType, smokeStep, shadow, ordnance, transparency, vapor, smoke, later, airDetail, groundDetail,
        deadShadow, coarse, zBuffer;
};

// The values are matched to the fields by position, so a field added or moved in Preset needs the
// same change in each row.
const Preset kPresets[3] = {{15, 0, 8, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0},
                            {30, 2, 4, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1},
                            {60, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 2}};

// Options without a field in Preset, such as noInstrumentPanel and drawLightsByDay, keep what the
// player chose.
void ApplyPreset(AvFlightOptions &o, const Preset &p)
{
    o.smokeTime = p.smokeTime;
    o.smokeType = p.smokeType;
    o.smokeStep = p.smokeStep;
    o.drawShadow = p.shadow;
    o.drawOrdnance = p.ordnance;
    o.transparency = p.transparency;
    o.transparentVapor = p.vapor;
    o.transparentSmoke = p.smoke;
    o.transparencyLater = p.later;
    o.airplaneLevelOfDetail = p.airDetail;
    o.groundLevelOfDetail = p.groundDetail;
    o.shadowSwitch = p.deadShadow;
    o.coarseWeapons = p.coarse;
    o.zBufferQuality = p.zBuffer;
}

}  // namespace

// The two arrays run in parallel: distances[i] belongs to stations[i]. Both are emptied first, so
// nothing from an earlier call remains.
int AvSimUserControl::GetVorsInRange(KwArray<AvGround *> &stations, KwArray<double> &distances,
                                     const KwVec3 &position) const
{
    stations.Set(0, nullptr);
    distances.Set(0, nullptr);
    const KwArray<AvGround *> &vors = objects.GetVorList();
    std::vector<std::pair<double, int>> found;
    for (int i = 0; i < vors.GetN(); ++i) {
        const AvGround *g = vors[i];
        // Height is left out: 3000 m in x and 4000 m in z give 5000 m at any altitude, and a range
        // of exactly 5000 still counts.
        const double dx = g->GetPosition().x() - position.x(), dz = g->GetPosition().z() - position.z();
        const double d = sqrt(dx * dx + dz * dz);
        if (g->IsAlive() == 1 && g->GetProperty().GetVorRange() >= d) {
            found.emplace_back(d, i);
        }
    }
    // Stations at equal distance keep their order in the VOR list, so the menu numbering does not
    // depend on the sort.
    std::stable_sort(found.begin(), found.end(),
                     [](const std::pair<double, int> &a, const std::pair<double, int> &b) { return a.first < b.first; });
    for (const auto &f : found) {
        stations.Append(vors[f.second]);
        distances.Append(f.first);
    }
    return 1;
}

int AvSimUserControl::FormOnWing(AvAirplane &wingman, AvAirplane &leader, int flag)
{
    return avAutopilotOrders.Get().FormOnWing(pilots, wingman, leader, flag);
}

// Changes act on the flight configuration at once, and the menu stays open until it is closed by
// key.
void AvSimUserControl::OptionsMenuKey(int key)
{
    AvFlightOptions &o = conditions.GetFlightConfig();
    // Digits 1 to 3 pick rows 0 to 2 of kPresets; a key below AVKEY_0 gives a negative number and
    // falls through to the tests below.
    const int d = key - AVKEY_0;
    if (1 <= d && d <= 3) {
        ApplyPreset(o, kPresets[d - 1]);
        return;
    }
    if (key == AVKEY_ESC || key == AVMENUKEY_ENTER) {
        // The closed state, rather than none, keeps the digits from acting until the choice keys
        // are let go. The changed state also tells TakeKey that this key was used up.
        Close();
        return;
    }
    // Each letter is paired with a pointer to the member it flips, so a further on/off option
    // needs only a new entry here.
    const struct {
        char letter;
        int AvFlightOptions::*flag;
    } toggles[] = {{'D', &AvFlightOptions::shadowSwitch},     {'H', &AvFlightOptions::noInstrumentPanel},
                   {'J', &AvFlightOptions::drawVirtualJoystick}, {'L', &AvFlightOptions::drawLightsByDay},
                   {'P', &AvFlightOptions::transparencyLater}, {'S', &AvFlightOptions::drawShadow},
                   {'W', &AvFlightOptions::coarseWeapons}};
    for (const auto &t : toggles) {
        if (key == AvLetterKey(t.letter)) {
            Toggle(o.*t.flag);
        }
    }
    if (key == AvLetterKey('A')) {
        // The level steps through 0 to 3 and wraps: 3 + 1 = 4, and 4 % 4 = 0. The ground level has
        // only 0 to 2.
        o.airplaneLevelOfDetail = (o.airplaneLevelOfDetail + 1) % 4;
    } else if (key == AvLetterKey('G')) {
        o.groundLevelOfDetail = (o.groundLevelOfDetail + 1) % 3;
    } else if (key == AvLetterKey('M')) {
        o.smokeType = (o.smokeType + 1) % 4;
    } else if (key == AvLetterKey('Z')) {
        o.zBufferQuality = (o.zBufferQuality + 1) % 4;
    } else if (key == AvLetterKey('T')) {
        Toggle(o.transparency);
        // Smoke and vapor are set to the new value, not flipped. After preset 2 (transparency 1,
        // both others 0) the first press gives 0 for all three and the second gives 1 for all
        // three. transparencyLater is left to its own key.
        o.transparentSmoke = o.transparentVapor = o.transparency;
    }
}
