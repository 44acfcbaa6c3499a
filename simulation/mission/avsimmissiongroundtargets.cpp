// Tanks for the close-air-support mission: placed at random inside the
// fields' regions of an id, each a primary target of its side.

#include <stdio.h>

#include <vector>

#include "core/avrandom.h"
#include "simulation/mission/avsimmissionloops.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/shared/avsimtemplates.h"
#include "world/ground/avground.h"
#include "world/ground/avgroundproperty.h"
#include "world/objects/avfield.h"

namespace {

// Limits how many template names are fetched, not how many tanks are placed.
const int kMaxTankTemplates = 64;

// Wraps the array so that a vector can hold it; a bare array cannot be a vector's element.
struct RegionCorners
{
    KwVec3 corner[4];
};

// The corners of every rectangular region of the id, in world axes.
std::vector<RegionCorners> RegionsOfId(const KwArray<AvField *> &fields, int id)
{
    std::vector<RegionCorners> out;
    for (int i = 0; i < fields.GetN(); ++i) {
        KwSceneryRegionList regions;
        fields[i]->GetRegionsById(regions, id);
        for (int k = 0; k < regions.GetN(); ++k) {
            RegionCorners r;
            // Regions whose rectangle cannot be had are left out, so the result can be empty even
            // when regions of the id exist.
            if (fields[i]->GetRegionRect(r.corner, regions[k]) == 1) {
                out.push_back(r);
            }
        }
    }
    return out;
}

// A point inside the rectangle: the corners weighted at random (its centre
// when every weight comes out 0).
KwVec3 RandomPointIn(const RegionCorners &r)
{
    // The weights are divided by their sum and so add up to 1, which keeps the point inside the
    // corners. Weights 10, 20, 30 and 40 give shares of 0.1, 0.2, 0.3 and 0.4. The draws favour
    // the middle over the edges.
    double w[4], sum = 0.0;
    for (double &v : w) {
        v = AvRand() % 100;
        sum += v;
    }
    KwVec3 p(0.0, 0.0, 0.0);
    for (int i = 0; i < 4; ++i) {
        p += r.corner[i] * (sum > 0.0 ? w[i] / sum : 0.25);
    }
    return p;
}

}  // namespace

// With countExisting 1, wanted is a total and just the shortfall is made: 5 wanted and 3 standing
// gives two tries. With 0, wanted new tanks are tried. Returns 1 if at least one tank was made.
int AvSimMissionLoops::GenerateGroundTarget(int wanted, const char *, int flagNew, int countExisting, int, int iff,
                                            int regionId, int strength)
{
    int existing = 0;
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; countExisting == 1 && i < grounds.GetN(); ++i) {
        const AvGround &g = *grounds[i];
        // All bits of the mask must be set. With flagNew 1 just the marked tanks count, so those
        // the scenery or flight file brought do not reduce the number made.
        const int generated = (g.objectFlags & AVMISSION_GROUND_FLAGS) == AVMISSION_GROUND_FLAGS;
        existing += g.IsAlive() == 1 && g.iff == iff && (flagNew != 1 || generated) ? 1 : 0;
    }
    AvSimTemplates *world = templates;
    if (existing >= wanted || world == nullptr) {
        return 0;
    }
    const std::vector<RegionCorners> regions = RegionsOfId(objects.Fields(), regionId);
    const char *names[kMaxTankTemplates];
    int count = 0;
    world->GetGroundListByType(count, names, kMaxTankTemplates, AVGROUND_TANK);
    if (regions.empty() || count == 0) {
        return 0;
    }
    int made = 0;
    for (int i = existing; i < wanted; ++i) {
        const KwVec3 at = RandomPointIn(regions[AvRand() % regions.size()]);
        AvGround *tank = world->AddGround(names[AvRand() % count], 0);
        // A failed try is not repeated, so fewer tanks than wanted may come out of one call.
        if (tank == nullptr) {
            continue;
        }
        if (flagNew == 1) {
            tank->objectFlags |= AVMISSION_GROUND_FLAGS;
        }
        // A negative strength sends no command and leaves the template's own value.
        if (strength >= 0) {
            char line[32];
            snprintf(line, sizeof(line), "STRENGTH %d", strength);
            tank->SendCommand(line);
        }
        // The height comes from the field's elevation at the point; the height averaged from the
        // corners is dropped.
        world->SetGroundPosition(*tank, KwVec3(at.x(), queries.GetFieldElevation(at.x(), at.z()), at.z()));
        tank->iff = iff;
        tank->primaryTarget = 1;
        ++made;
    }
    return made > 0 ? 1 : 0;
}
