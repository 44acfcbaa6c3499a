/*
 * Runs a ground object's life cycle, copying, damage, drawing and shell placement, handing much of
 * the work to its property. The property's back pointer must name the object that holds it, so it
 * is set again after each whole assignment of the property. A new pose goes to the property first,
 * which moves a carrier's deck occupants along, and then into the object's own copy.
 */
#include "world/ground/avground.h"

#include <string.h>

#include "world/ground/avaircraftcarrier.h"
#include "world/objects/avvisual.h"

AvGround::AvGround()
{
    InitializeOwnPart();
}

AvGround::AvGround(const AvGround &other) : AvPropertyExistence(other)
{
    CopyFrom(other);
}

AvGround &AvGround::operator=(const AvGround &other)
{
    if (this != &other) {
        AvPropertyExistence::operator=(other);
        CopyFrom(other);
    }
    return *this;
}

AvGround::~AvGround()
{
    CleanUp();
}

namespace {

template <class T>
bool SameBits(const T &a, const T &b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void AvGround::PlaceCollisionShellAtPose()
{
    const KwShellVisual &shell = GetOwnCollisionShell();
    ShellPose &last = shellPose;
    // The comparison is by bits, so a change from 0.0 to -0.0 counts and costs one more matrix.
    // The shell's own matrix is checked as well, because an unchanged pose does not prove that the
    // shell still holds the matrix made for it.
    if (last.model == KwCoordinateSystemModel && SameBits(last.position, GetPosition()) &&
        SameBits(last.attitude, GetAttitude()) && shell.IsMatrixOn() == 1 &&
        memcmp(shell.GetMatrix().GetArray(), last.matrix.GetArray(), 16 * sizeof(double)) == 0) {
        return;
    }
    last.model = KwCoordinateSystemModel;
    last.position = GetPosition();
    last.attitude = GetAttitude();
    last.matrix = AvPlacementMatrix(last.position, last.attitude);
    PlaceCollisionShell(last.matrix);
}

// The record stays with its owner; the copied property points at the copy
// and, being a copy, holds no carrier part of its own.
void AvGround::CopyFrom(const AvGround &o)
{
    record = o.record;
    setPosition = o.setPosition;
    setAttitude = o.setAttitude;
    commands = o.commands;
    objectFlags = o.objectFlags;
    targetTimer = o.targetTimer;
    prop = o.prop;
    prop.owner = this;
}

void AvGround::Initialize()
{
    AvExistence::Initialize();
    InitializeOwnPart();
}

void AvGround::InitializeOwnPart()
{
    record.Delete();
    setPosition = KwVec3(0, 0, 0);
    setAttitude = KwAttitude(0, 0, 0);
    prop = AvGroundProperty();
    prop.owner = this;
    targetTimer = 0.0;
    objectFlags = 0;
}

void AvGround::CleanUp()
{
    record.Delete();
    CleanUpExistence();
}

int AvGround::GetDamage(int &killed, int amount, int)
{
    return prop.ApplyDamage(killed, amount);
}

void AvGround::SetTemplateProperty(const AvGroundProperty &templateProperty)
{
    // Assigning the property deletes this object's carrier part and does not take over the
    // template's, so a carrier part has to be loaded after this call.
    prop = templateProperty;
    prop.owner = this;
}

int AvGround::SetPosition(const KwVec3 &p)
{
    prop.SetPosition(p);
    // Replay sets the pose through the property directly, so a replayed pose does not reach this
    // copy.
    setPosition = p;
    return 1;
}

int AvGround::SetAttitude(const KwAttitude &a)
{
    prop.SetAttitude(a);
    setAttitude = a;
    return 1;
}

int AvGround::SendCommand(const char *line)
{
    commands.Add(line);
    return prop.SendCommand(line);
}

void AvGround::Draw(int detail, const KwMatrix4x4 &view, double, double nearLimit, double farLimit, double slope,
                    int flags)
{
    // Without a low-detail visual, a higher detail number falls back to the main one.
    const int low = detail >= 1 && GetLowDetailVisual() != nullptr;
    AvVisual *v = low ? GetLowDetailVisual() : GetVisual();
    if (v == nullptr) {
        return;
    }
    if (!low && prop.IsAircraftCarrier()) {
        v->SetFlag(1);
    }
    v->Draw(view, nearLimit, farLimit, slope, GetPosition(), GetAttitude(), flags);
}
