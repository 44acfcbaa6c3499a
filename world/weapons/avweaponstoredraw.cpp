// The weapon and explosion stores seen by the drawing layer: their used
// lists turned into looks each frame, and the frame's passes over them.

#include "world/weapons/avweaponstoredraw.h"

#include "world/weapons/avexplosionholder.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avsceneeffects.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweaponshapes.h"

void AvWeaponLooksOf(const AvWeaponHolder &holder, int coarse, std::vector<AvWeaponLook> &out)
{
    out.clear();
    const int form = coarse == 1 ? AVWEAPONSHAPE_COARSE : AVWEAPONSHAPE_FLYING;
    for (const AvWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
        if (!(w->range > KwTolerance)) {
            continue;  // lingering: only its smoke is left
        }
        AvWeaponLook look;
        look.kind = w->kind;
        look.position = w->position;
        look.attitude = w->attitude;
        look.velocity = w->velocity;
        look.shape = AvGetWeaponShape(w->kind, form);
        out.push_back(look);
    }
}

// The ring keeps its oldest sample at start; a count outside the ring is
// taken as full rather than read past it.
void AvWeaponTrailPointsOf(const AvWeaponSmokeTrail &trail, std::vector<AvWeaponTrailPoint> &out)
{
    out.clear();
    const int n = trail.count < 0 ? 0 : trail.count > AVWEAPON_TRAIL_SAMPLES ? AVWEAPON_TRAIL_SAMPLES : trail.count;
    const int start = ((trail.start % AVWEAPON_TRAIL_SAMPLES) + AVWEAPON_TRAIL_SAMPLES) % AVWEAPON_TRAIL_SAMPLES;
    for (int i = n - 1; i >= 0; --i) {
        const int k = (start + i) % AVWEAPON_TRAIL_SAMPLES;
        out.push_back(AvWeaponTrailPoint{trail.time[k], trail.position[k], trail.attitude[k]});
    }
}

void AvExplosionLooksOf(const AvExplosionHolder &holder, std::vector<AvExplosionLook> &out)
{
    out.clear();
    for (const AvExplosion *e = holder.FindNext(nullptr); e != nullptr; e = holder.FindNext(e)) {
        if (e->remaining < KwTolerance) {
            continue;
        }
        AvExplosionLook look;
        look.centre = e->position;
        look.startSize = e->startSize;
        look.finalSize = e->finalSize;
        look.elapsed = e->elapsed;
        look.remaining = e->remaining;
        look.flash = e->flash;
        out.push_back(look);
    }
}

// The solid pass draws the tracers and built-in bodies once; the later
// see-through pass (flags 2) leaves them, as it leaves the models' solid
// polygons. A flare's trail draws nothing, as a flare does.
void AvWeaponHolder::DrawAll(const AvWeaponDrawOptions &o, int flags) const
{
    std::vector<AvWeaponLook> looks;
    AvWeaponLooksOf(*this, o.coarse, looks);
    if ((flags & 1) != 0 && !looks.empty()) {
        avSceneEffects.Get().DrawWeapons(looks.data(), (int)looks.size());
    }
    AvDrawWeaponShapes(looks.data(), (int)looks.size(), o.view, o.nearLimit, o.farLimit, o.slope, flags);
    if ((flags & 2) == 0 || o.smokeType == AVSMOKE_NULL) {
        return;
    }
    std::vector<AvWeaponTrailPoint> points;
    for (const AvWeapon *w = usedHead; w != nullptr; w = w->next) {
        const int shown = w->range > KwTolerance || w->linger > KwTolerance;
        if (!shown || w->trail == nullptr || w->kind == AVWEAPON_FLARE) {
            continue;
        }
        AvWeaponTrailPointsOf(*w->trail, points);
        if (!points.empty()) {
            avSceneEffects.Get().DrawWeaponTrail(points.data(), (int)points.size(), w->position, w->attitude, o.now,
                                                 o.smokeType, o.transparentSmoke);
        }
    }
}

void AvExplosionHolder::Draw(const KwVec3 &eye, int transparency) const
{
    std::vector<AvExplosionLook> looks;
    AvExplosionLooksOf(*this, looks);
    if (!looks.empty()) {
        avSceneEffects.Get().DrawExplosions(looks.data(), (int)looks.size(), eye, transparency);
    }
}
