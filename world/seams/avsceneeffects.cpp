/*
 * Gives the scene effects their slot and a default that draws nothing. Only the two buffered cloud
 * calls do any work: they have the maker fill a list and pass it to the matching plain draw call.
 */
#include "world/seams/avsceneeffects.h"

#include "world/seams/avdrawlist.h"

KwInterfaceSlot<AvSceneEffects> avSceneEffects;

// Without a device no handle ever holds a buffer: the triangles every draw.
void AvSceneEffects::DrawBufferedFlatClouds(KwD3dBufferHandle &, const AvDrawListMaker &make)
{
    // The list is local and built anew at each call, so the receiver may use it only during the
    // draw.
    AvDrawList list;
    make.Make(list);
    // This call is virtual: a drawing layer that overrides only the plain draw still receives the
    // clouds.
    DrawFlatClouds(list);
}

void AvSceneEffects::DrawBufferedSolidCloud(KwD3dBufferHandle &, const AvDrawListMaker &make)
{
    AvDrawList list;
    make.Make(list);
    DrawSolidCloud(list);
}

// The default draws leave the handle untouched, so there is nothing to give back.
void AvSceneEffects::ReleaseCloudBuffer(KwD3dBufferHandle &)
{
}

void AvSceneEffects::DrawFlatClouds(const AvDrawList &)
{
}

void AvSceneEffects::DrawSolidCloud(const AvDrawList &)
{
}

void AvSceneEffects::DrawSmokeTrail(const AvTrailSample *, int, const AvTrailSample *, const AvSmokeOptions &)
{
}

void AvSceneEffects::DrawVaporTrail(const AvTrailSample *, int, const AvTrailSample *, double, double, int,
                                    const KwVec3 &, int)
{
}

void AvSceneEffects::DrawWeapons(const AvWeaponLook *, int)
{
}

void AvSceneEffects::DrawWeaponTrail(const AvWeaponTrailPoint *, int, const KwVec3 &, const KwAttitude &, double,
                                     int, int)
{
}

void AvSceneEffects::DrawExplosions(const AvExplosionLook *, int, const KwVec3 &, int)
{
}

void AvSceneEffects::DrawArrestingWire(const AvDrawList &)
{
}

void AvSceneEffects::DrawHeadUpDisplay(const AvDrawList &)
{
}

void AvSceneEffects::DrawHudSymbols(const AvDrawList &, const AvHudLabel *, int)
{
}

void AvSceneEffects::DrawBlackOut(const AvDrawList &, const AvDrawList &)
{
}
