/*
 * Turns changes to an airplane into command lines that can be played again. Weapon loads, smoke
 * oil and fuel are formatted as text and pass through SendCommand, so each line reaches both the
 * history and the property. SetTemplateProperty overwrites the property, so ResendCommands has to
 * follow it to bring those settings back.
 */
#include "world/airplane/avairplane.h"

#include <stdio.h>

#include "world/objects/avvisual.h"
#include "world/weapons/avweapontype.h"

AvAirplane::AvAirplane() : cockpitVisual(nullptr)
{
    InitializeOwnPart();
}

AvAirplane::~AvAirplane()
{
    CleanUp();
}

void AvAirplane::Initialize()
{
    AvExistence::Initialize();
    InitializeOwnPart();
}

void AvAirplane::InitializeOwnPart()
{
    record.Delete();
    autopilot.Set(nullptr);
    cockpitVisual = nullptr;
    gLimitOverride = 9.0;
}

void AvAirplane::CleanUp()
{
    record.Delete();
    autopilot.Set(nullptr);
    CleanUpExistence();
}

void AvAirplane::SetTemplateProperty(const AvAirplaneProperty &templateProperty)
{
    prop = templateProperty;
}

int AvAirplane::SendCommand(const char *line)
{
    commands.Add(line);
    return prop.SendCommand(line);
}

void AvAirplane::ResendCommands()
{
    // Goes straight to the property, because SendCommand would add to the very list being walked.
    for (int i = 0; i < commands.GetN(); i++) {
        prop.SendCommand(commands.Get(i));
    }
}

int AvAirplane::LoadWeapons(int count, const int pairs[])
{
    // Unloading first makes the pairs the whole load, and being in the history it does so again on
    // replay.
    SendCommand("UNLOADWP");
    // An odd last number is ignored: with count 5, only indexes 0 to 3 are used.
    for (int i = 0; i + 1 < count; i += 2) {
        char line[256];
        snprintf(line, sizeof(line), "LOADWEPN %s %d", AvWeaponTypeToString(pairs[i]), pairs[i + 1]);
        SendCommand(line);
    }
    return 1;
}

int AvAirplane::SetLoading(int count, const int pairs[], int smoke, int fuelPercent)
{
    LoadWeapons(count, pairs);
    char line[256];
    snprintf(line, sizeof(line), "SMOKEOIL %.1lfkg", smoke == 1 ? 100.0 : 0.0);
    SendCommand(line);
    // A fuelPercent of 50 gives "INITFUEL 50%", whose percent sign makes the handler take a share
    // of the tank capacity instead of a weight.
    snprintf(line, sizeof(line), "INITFUEL %d%%", fuelPercent);
    SendCommand(line);
    return 1;
}

int AvAirplane::LockOn(const AvWeaponWorld &world)
{
    return prop.Stores().LockOn(this, world);
}

AvVisual *AvAirplane::ChooseVisual(int detail) const
{
    // The fallback may itself be null, so DrawWithOffset tests the result.
    return (detail >= 1 && GetLowDetailVisual() != nullptr) ? GetLowDetailVisual() : GetVisual();
}

void AvAirplane::Draw(int detail, const KwMatrix4x4 &view, double, double nearLimit, double farLimit, double slope,
                      int flags)
{
    DrawWithOffset(detail, view, nearLimit, farLimit, slope, KwVec3(0, 0, 0), flags);
}

void AvAirplane::DrawWithOffset(int detail, const KwMatrix4x4 &view, double nearLimit, double farLimit,
                                double slope, const KwVec3 &offset, int flags)
{
    AvVisual *v = ChooseVisual(detail);
    if (v != nullptr) {
        v->Draw(view, nearLimit, farLimit, slope, GetPosition() + offset, GetAttitude(), flags);
    }
}

KwVec3 AvAirplane::GetDeckVelocity() const
{
    KwVec3 v;
    prop.GetVelocity(v);
    return v;
}

void AvAirplane::SetDeckVelocity(const KwVec3 &v)
{
    prop.SetVelocity(v);
}

void AvAirplane::GetDeckPose(KwVec3 &position, KwAttitude &attitude) const
{
    position = prop.GetPosition();
    attitude = prop.GetAttitude();
}

void AvAirplane::SetDeckPose(const KwVec3 &position, const KwAttitude &attitude)
{
    prop.SetPositionAndAttitude(position, attitude);
}
