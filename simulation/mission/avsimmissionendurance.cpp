// The endurance fight's waves: fighters of the kind the friendly side flies
// come from a random side, 8 km out and 4000 m up, pairs of them flying as
// each other's wingman; each wave is larger and pulls harder than the last.

#include <math.h>

#include <vector>

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "simulation/mission/avsimmissionloops.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/shared/avsimtemplates.h"
#include "world/airplane/avairplane.h"
#include "world/data/avunits.h"

namespace {

const int kMaxWave = 5;
const double kWaveDistance = 8000.0;  // m from the base
const double kWaveHeight = 4000.0;    // m
const double kWaveSpeed = 120.0;      // m/s
const double kWaveSpread = 40.0;      // degrees between the airplanes' bearings
const double kMaxWaveG = 8.5;
const double kWaveGStep = 0.7;
const double kWaveMinimumAltitude = 1000.0;  // m
const int kMaxEnemyTemplates = 64;

// The enemy fighters' categories for the friendly side, and the base: the
// last friendly airplane's position. 0 without a friendly airplane.
int ReadFriendlySide(const KwArray<AvAirplane *> &airplanes, KwVec3 &base, int categories[2], int &n)
{
    int propellerEra = 0, jetEra = 0, found = 0;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane &a = *airplanes[i];
        if (a.GetProperty().IsActive() != 1 || a.iff == AVMISSION_IFF_ENEMY) {
            continue;
        }
        found = 1;
        base = a.GetPosition();
        const int c = a.GetProperty().GetAirplaneCategory();
        propellerEra |= c == AVCATEGORY_WW2FIGHTER || c == AVCATEGORY_WW2BOMBER ? 1 : 0;
        jetEra |= c != AVCATEGORY_WW2FIGHTER && c != AVCATEGORY_WW2BOMBER ? 1 : 0;
    }
    n = 0;
    if (propellerEra == 1) {
        categories[n++] = AVCATEGORY_WW2FIGHTER;
    }
    if (jetEra == 1) {
        categories[n++] = AVCATEGORY_FIGHTER;
    }
    return found;
}

// Whole minutes left decide how large a wave must be before a new one comes.
int WantedWaveSize(double timeRemaining)
{
    const int target = (13 - (int)(timeRemaining / 60.0)) / 3;
    return target < 0 ? 0 : (target > kMaxWave ? kMaxWave : target);
}

}  // namespace

int AvSimMissionLoops::GenerateEnduranceWave(int &size, double &gLimit, const double &remaining, int aam)
{
    KwVec3 base(0.0, 0.0, 0.0);
    int categories[2], nCategories = 0;
    if (ReadFriendlySide(objects.Airplanes(), base, categories, nCategories) != 1 || templates == nullptr) {
        return 0;
    }
    const int live = CountActive(AVMISSION_IFF_ENEMY);
    if (live > 0 && size >= WantedWaveSize(remaining)) {
        return 0;
    }
    size = size + 1 < kMaxWave ? size + 1 : kMaxWave;
    double bearing = (AvRand() % 360) * KW_RADIAN_PER_DEGREE;
    const char *names[kMaxEnemyTemplates + 1];
    int count = 0;
    templates->GetAirplaneListByCategories(count, names, kMaxEnemyTemplates + 1, nCategories, categories);
    std::vector<AvAirplane *> wave;
    for (int i = live; i < size && count > 0; ++i, bearing += kWaveSpread * KW_RADIAN_PER_DEGREE) {
        AvAirplane *a = AddAirplane(names[AvRand() % count], AVMISSION_IFF_ENEMY);
        if (a == nullptr) {
            continue;
        }
        const KwVec3 at(base.x() + kWaveDistance * sin(bearing), kWaveHeight, base.z() + kWaveDistance * cos(bearing));
        KwVec3 toward(base.x() - at.x(), 0.0, base.z() - at.z());
        KwAttitude attitude(0.0, 0.0, 0.0);
        attitude.AlignToForward(toward);
        toward.Normalize();
        a->GetProperty().SetPositionAndAttitude(at, attitude);
        a->GetProperty().SetVelocity(toward * kWaveSpeed);
        const char *commands[] = {aam == 1 ? "INITIAAM 2" : "INITIAAM 0", "INITAAMM 0", "INITIAGM 0", "INITBOMB 0",
                                  "INITB250 0", "CTLLDGEA FALSE", "INITFUEL 100%"};
        for (const char *c : commands) {
            a->SendCommand(c);
        }
        wave.push_back(a);
    }
    for (size_t i = 0; i < wave.size(); ++i) {
        const size_t partner = i % 2 == 0 ? i + 1 : i - 1;
        const unsigned key = partner < wave.size() ? wave[partner]->GetSearchKey() : (unsigned)AVEXISTENCE_NO_KEY;
        GiveDogfight(*wave[i], gLimit, kWaveMinimumAltitude, key);
    }
    gLimit = gLimit + kWaveGStep < kMaxWaveG ? gLimit + kWaveGStep : kMaxWaveG;
    return wave.empty() ? 0 : 1;
}
