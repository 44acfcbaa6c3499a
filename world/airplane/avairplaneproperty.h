#ifndef AVAIRPLANEPROPERTY_H
#define AVAIRPLANEPROPERTY_H

// AvAirplaneProperty: everything one airplane is and does apart from its
// visuals and record. It holds the data read from the airplane's data file,
// the coefficients derived from that data (AutoCalc), the controls that a
// pilot or an autopilot sets, five automatic controllers, nine trigger
// buttons and the live status. Airplane templates keep one as the pattern
// that airplanes copy; copying copies every member, arrays and texts by value.
//
// Units are the engine's: metres, square metres, kilograms, newtons, watts,
// seconds, metres per second, radians. Points in the airplane's own frame
// have x to the right, y up and z forward.
//
// The state lies in records by topic (the data file's values, the control
// settings, the controllers, the triggers, the live status, the weapons on
// board, the deck and ground contact), public for the engine's own flight,
// network and weapon code and for tests; other subsystems use the
// operations. The data record's members name the data-file keywords that set
// them (see the keyword table in avairplanedatareader.cpp).
//
// The flight dynamics, the controls, the state and the pose are the work of
// the airplane's models (world/airplane/model/, one per stage of the flight
// step); this class's operations on them are forwards that bind a model to
// the records (model/avairplanemodels.h).
//
// Data file: one keyword line per line, values with unit suffixes, "REM"
// comments; "*N" names keyword N of the table. Example:
//   IDENTIFY "SAMPLE TRAINER"
//   CATEGORY TRAINER
//   WEIGHCLN 1100kg
//   WINGAREA 16.2m^2
//   REFVCRUS 60m/s
//   AUTOCALC
// Lines go through SendCommand; LoadDataFile reads a file (both through
// AvAirplaneDataReader); SaveDataFile writes the property back as lines for
// a network peer (AvAirplaneDataWriter).
//
// Errors go to avStderr: "Error in keyword:%s\n" and "Error in parameter:%s\n"
// with the whole line (after the unit parser's own message).

#include "core/kwarray.h"
#include "core/kwkeyword.h"
#include "core/kwstring.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/airplane/avairplanecontrols.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/avairplanedatareader.h"
#include "world/airplane/avairplanedatawriter.h"
#include "world/airplane/avairplaneparts.h"
#include "world/airplane/avairplanestatus.h"
#include "world/airplane/avairplanestores.h"
#include "world/airplane/model/avplayercontrolmodel.h"
#include "world/objects/avproperty.h"
#include "world/data/avunits.h"
#include "world/weapons/avweapontype.h"

class AvGround;
class AvGroundProperty;
class AvWeaponHolder;
class AvWeaponWorld;
class AvExistence;
class AvFlightControl;
class AvModelPose;
class KwShell;
struct AvFlightRecord;
class AvWeather;

// Problems of the flight step, each reported once per airplane.
enum { AVSTEP_ZERO_MASS = 1, AVSTEP_NON_FINITE = 2 };


class AvAirplaneProperty : public AvProperty, public AvDeckOccupant
{
public:
    AvAirplaneProperty();

    // ---- data-file language (avairplanedatareader.h, avairplanedatawriter.h) --
    int SendCommand(const char *line) override;
    // 1 when the whole file was read; 0 when it cannot be opened (property
    // untouched) or a line was refused (what came before stays).
    int LoadDataFile(const char *path);
    // Appends the property's lines to two arrays (turret lines to the second)
    // for a peer of the given protocol version (a date such as 20060828).
    int SaveDataFile(KwArray<KwString> &lines, KwArray<KwString> &turretLines, int version) const;

    // ---- identity ----
    const char *GetIdentifier() const;
    void GetIdentifier(char *buf, int size) const;  // copy, cut to size - 1
    int IsJet() const;
    int GetAirplaneCategory() const;
    int IsHelicopter() const;
    int HasHud() const;
    const char *GetInstrumentPanelFile() const;
    int HasThrustVectoring() const;  // TRSTVCTR and two different directions
    int HasThrustReverser() const;

    // ---- data by reference ----
    const double &GetCriticalAOAPositive() const;
    const double &GetCriticalAOANegative() const;
    const double &GetMaxInputRoll() const;
    const double &GetMaxInputAOA() const;  // the angle of attack of full elevator
    const double &GetMaxSpeed() const;     // MAXSPEED: full thrust meets the drag there
    const double &GetCruiseSpeed() const;
    const double &GetLandingSpeed() const;
    const double &GetReferenceLandingRunwayLength() const;
    const double &GetManeuverSpeed1() const;
    const double &GetManeuverSpeed2() const;
    const double &GetHitRadius() const;
    const double &GetMaxFuelWeight() const;
    const double &GetMilitaryFuelFlow() const;  // FUELMILI, kg/s at full power without afterburner
    const double &GetBulletSpeed() const;
    const double &GetGunInterval() const;
    const int &GetGunPower() const;
    const int &GetBombInBay() const;
    const double &GetBombBayRadarCrossSection() const;
    const double &GetAGMRange() const;
    const double &GetRocketRange() const;
    const int &HasVariableGeometryNose() const;
    const int &HasGunSight() const;
    const int &HasAfterburner() const;
    const int &HasAntiAirTurret() const;
    const int &HasAntiGroundTurret() const;
    const int &HasPilotControlledTurret() const;
    const int &HasGunnerControlledTurret() const;

    // ---- kinematics ----
    const KwVec3 &GetPosition() const;
    const KwAttitude &GetAttitude() const;
    // The attitude with its sines and cosines, for the turns of one step.
    const KwAttitudeSinCos &GetAttitudeSines() const;
    const KwMatrix4x4 &GetMatrix() const;         // airplane to world
    const KwMatrix4x4 &GetInverseMatrix() const;  // world to airplane
    void GetVelocity(KwVec3 &velocity) const;
    void SetVelocity(const KwVec3 &velocity);  // the speed becomes its length
    double GetSpeed() const;
    void GetRotationSpeed(KwVec3 &rates) const;  // yaw, pitch, roll rates
    double GetAOA() const;
    double GetSideslip() const;
    // Store and rebuild the matrices (UpdateMatrix).
    void SetPosition(const KwVec3 &position);
    void SetAttitude(const KwAttitude &attitude);
    void SetPositionAndAttitude(const KwVec3 &position, const KwAttitude &attitude);
    // matrix := translation to the position, then the attitude; the inverse
    // beside it, the turn's transpose with the shift turned back. 1: a
    // placement always inverts.
    int UpdateMatrix();

    // ---- control positions ----
    double &GetAileron();  // the aileron control
    double GetThrottle() const;
    double GetLandingGear() const;
    double GetFlap() const;
    double GetSpoiler() const;
    double GetVariableGeometryWing() const;
    double GetNozzle() const;
    double GetThrustReverser() const;
    double GetBombBayDoor() const;
    int IsBrakeOn() const;      // brake position at least 0.5
    int IsGearDown() const;     // gear position at least 1 - KwTolerance
    int IsAfterburnerOn() const;

    // ---- controls (clamped setters return 1) ----
    int SetThrottle(double value);      // 0..1; below 0.2 the afterburner goes off
    int SetAfterburner(int on);         // 0 without afterburner
    int ToggleAfterburner();
    int SetBrake(double value);         // 0..1
    int SetSpoiler(double value);       // 0..1
    int SetFlap(double value);          // 0..1
    int SetVariableGeometryWing(double value);  // 0..1
    int SetThrustReverser(double value);        // 0..1
    int SetElevator(double value);      // -1..1; ignored under pitch or G control
    int SetAileron(double value);       // -1..1; see the algorithm
    int SetRudder(double value);        // -1..1
    int SetElevatorTrim(double value);  // -1..1
    int SetThrustVector(double value);  // unclamped
    int SetBombBayDoor(double value);   // unclamped
    int SetAutoVariableGeometryWing(int on);
    int ToggleBrake();
    int ToggleFlap();
    void ClampElevator();
    void ClearAutoRudder();
    double GetEffectiveRudder() const;  // rudder + automatic term, -1..1
    int SetElevatorForAOA(double aoa);

    // ---- automatic controllers ----
    int SetSpeedController(double speed);
    int ClearSpeedController();
    int SetBankController(double bank, double rollRateLimit);
    int SetBankControllerUpVector(const KwVec3 &up, double rollRateLimit);
    int ClearBankController();
    int ClearPitchController();
    int SetGControllerAOALimit(double minAOA, double maxAOA);
    int ClearGController();
    int SetAOAController(double aoa, double gain);
    int ClearAOAController();
    int ClearAllController();

    // ---- trigger buttons: setters keep the previous value ----
    void SetFireWeaponButton(int value);
    int GetFireWeaponButton() const;
    void SetFireGunButton(int value);
    int GetFireGunButton() const;
    void SetFireAAMButton(int value);
    int GetFireAAMButton() const;
    void SetFireAGMButton(int value);
    int GetFireAGMButton() const;
    void SetFireRocketButton(int value);
    int GetFireRocketButton() const;
    void SetDropBombButton(int value);
    int GetDropBombButton() const;
    void SetDispenseFlareButton(int value);
    int GetDispenseFlareButton() const;
    void SetCycleWeaponButton(int value);
    void SetSmokeButton(int value);
    int GetSmokeButton() const;
    void SetAllButtons(int value);

    // ---- state ----
    int GetAirplaneState() const;
    void SetAirplaneState(int state, int cause);
    int IsAlive() const;   // not DEAD
    int IsActive() const;  // not dead, spinning dead or overrun
    int IsOnGround() const;  // ONGROUND, STOPPED, OVERRUN
    int GetStateCause() const;
    int GetOverrunFlag() const;
    void SetOverrunFlag(int flag);
    int GetTouchdownFlag() const;
    void ClearTouchdownFlag();
    void SavePreviousState();
    int IsJustTouchedDown() const;

    // ---- damage ----
    int GetStrength() const;
    void SetStrength(int strength);
    void Crash(int cause);
    void Overrun();
    // 1 when the damage was taken (killed tells whether it killed), 0 for an
    // airplane already dead, spinning or overrun.
    int Damage(int &killed, int amount, int cause);

    // ---- weapons on board: forwards to the stores (avairplanestores.h,
    // whose header gives each operation's contract) ----
    // The part over this property's data, status, triggers and weapons.
    AvAirplaneStores Stores();
    const AvAirplaneStores Stores() const;

    int GetWeaponOfChoice() const;
    int GetNumWeapon(int kind) const;
    int SetMaxNumWeapon(int kind, int n);
    static int GetHardpointBit(int kind);
    static void ZeroWeaponCount(int n, int *pairs, int kind);
    static double GetAAMRange(int kind);
    static double GetAAMLockOnAngle();
    static double GetAGMLockOnAngle();
    void GetGunPositionAndDirection(KwVec3 &position, KwVec3 &direction) const;
    int GetLastLaunchedWeapon() const;
    int GetGunnerFireEnabled() const;
    void SetGunnerFireEnabled(int enabled);
    double GetSmokeOil() const;
    void SetSmokeOil(double kg);
    int IsSmokeOn() const;

    // Loading: the missile and bomb counts stay equal to what the hardpoints
    // hold; SetNumWeapon's rocket count is the exception.
    int GetMaxNumWeapon(int kind) const;
    int CountOnHardpoints(int kind) const;
    void LoadOntoHardpoints(int kind, int mask, int n);
    void LoadWeapon(int kind, int n);
    void ReplaceLoadOfKind(int kind, int mask, int n);
    void SetNumWeapon(int kind, int n);
    void UnloadAllWeapon();
    int AddHardpoint(int mask, const KwVec3 &position);

    int HasGroundAttackWeapon() const;
    int SetAAMTarget(AvExistence *target);
    AvExistence *GetAAMTarget() const;
    int SetAGMTarget(AvExistence *target);
    AvExistence *GetAGMTarget() const;
    void UnloadAAM();
    void UnloadAGM();
    void UnloadUnguidedWeapon();
    int ApplyWeaponConfig(int n, const int *pairs);
    int GetWeaponConfig(KwArray<int> &pairs) const;

    // Selection and release: a launch goes to the weapon holder; a weapon
    // leaves the count only when the holder took it.
    int SelectWeapon(int kind);
    int SelectNextWeapon();
    int HasBomb() const;
    int HasAAM() const;
    int HasAGM() const;
    void DeductWeapon(int kind);
    int FireWeapon(int &bayRequest, double t, AvWeaponHolder &holder, AvExistence *owner, int kind);
    int FireWeaponByButton(int &bayRequest, int &kindFired, double t, AvWeaponHolder &holder, AvExistence *owner);
    int ComputeBombImpactPoint(KwVec3 &p, const KwVec3 &wind) const;
    void DrawMountedWeapons(int coarse, const KwMatrix4x4 &view, const KwMatrix4x4 *placement) const;

    // Guns and turrets.
    int GetPilotTurretRounds() const;
    int UpdateGuns(double t, double dt, AvWeaponHolder &holder, AvExistence *owner);
    void AimGunnerTurrets(double dt, const AvExistence *self, const AvWeaponWorld &world);

    // ---- mass ----
    double GetFuelLeft() const;
    void FillFuel();
    double GetFuelPlusEmptyWeight() const;
    double GetPayloadWeight() const;  // weapons, payload and smoke oil
    double GetTotalWeight() const;
    double GetRadarCrossSection() const;

    // ---- geometry (airplane frame unless "world") ----
    const KwVec3 &GetCockpitPosition() const;
    double GetLandingGearHeight() const;
    void GetRearGearPosition(KwVec3 &world) const;   // on the centre line
    void GetFrontGearPosition(KwVec3 &world) const;
    void GetArresterPosition(KwVec3 &world) const;
    const KwVec3 &GetSmokeGeneratorPosition() const;
    void GetVaporPosition(KwVec3 &position) const;
    double GetTailStrikeAngle(double factor) const;
    double GetGroundStaticAngle() const;
    int IsGroundAnglesComputed() const;
    // The tail-strike and ground-standing angles from the gear points and the
    // vertices of the collision shell (its own frame, the airplane's): run
    // when both the property and the shell of a template are loaded. 1.
    int CheckCollisionShell(const KwShell &shell);
    int CheckCollisionVertices(int n, const KwVec3 *vertices);  // the same for bare points

    // ---- carrier ----
    int IsOnCarrier() const;
    // The carrier whose deck the airplane stands on, or null.
    AvGroundProperty *GetCarrier() const;
    // Drops the carrier and takes the airplane off its occupant list (its
    // velocity becomes world motion again); the simulation calls it before
    // an airplane on a deck is deleted.
    void LeaveCarrier();

    // ---- displays ----
    void SetMonitorIls(int on);
    int GetMonitorIls() const;
    void SetShowVelocityIndicator(int on);
    int GetShowVelocityIndicator() const;
    double GetVorObs() const;
    void SetVorObs(double obs);
    AvGround *GetVor() const;
    void SetVor(AvGround *station);
    double &GetRadarRange();
    void RadarRangeUp();
    void RadarRangeDown();
    void RadarRangeFive();
    void RadarOff();
    // The vertical-speed ring: one sample of the vertical velocity every
    // 0.1 s; the oldest sample (about 2.4 s old) comes back.
    void UpdateHistory(double dt);
    double GetOldestVerticalSpeed() const;

    // ---- aerodynamic and engine functions (model/avaeromodel.h, avpropulsionmodel.h) ----
    void GetPitchManeuverability(double &maneuverability, double &stability) const;
    double GetRollManeuverability() const;
    double GetYawManeuverability() const;
    double GetYawResponse(double rudder) const;
    double GetRollConstant() const;
    double GetCommandedAOA() const;
    // c moved toward t by at most rate x dt, never past it.
    static double Approach(double target, double current, double rate, double dt);
    void AlignHeadingToVelocity();
    // The flight step's fuel rule: FUELABRN per second with the afterburner
    // burning, else FUELMILI x throttle; a tank below KwTolerance is empty.
    void BurnFuel(double dt);
    // The flight step's rotation: rates grow by their accelerations, then the
    // attitude pitches up, turns left and banks by rate x dt.
    void IntegrateRates(double dt);

    double GetLift(double aoa, double speed) const;
    // GetLift in air of that density (kg/m^3) rather than the air the
    // airplane last flew in: figures reckoned before its first step.
    double GetLiftInAir(double aoa, double speed, double density) const;
    double GetDrag(double aoa, double speed) const;
    double GetThrust(double throttle, double altitude, double speed, int afterburner) const;
    double GetPropellerThrust(double throttle, double altitude, double speed) const;
    void GetThrustDirection(KwVec3 &direction) const;
    // Derives the coefficients from the reference data; 0, with nothing
    // stored and a message naming the source, when a reference it divides by
    // is zero or negative. source: the data file, or null.
    int AutoCalc(const char *source = nullptr);
    double GetThrustWeightRatio() const;

    // ---- flight step (model/avflightstep.h) ----
    // One step of dt seconds: controls ramp, the controllers run, forces are
    // integrated, pending network position corrections are paid out, the
    // gear meets the decks of the listed carriers (ground objects with a
    // carrier part; others are passed over) or the ground y = 0, the
    // weather's wind drifts the airplane. A total mass of 0 or less gives no
    // acceleration (reported once); a step that would leave a non-finite
    // value in the state is undone.
    void Move(double dt, AvGroundProperty *const *carriers, int numCarriers, const AvWeather &weather);
    double GetG() const;      // load factor of the present aerodynamic force
    int IsGOutOfRange() const;  // load factor below -3 or above 4
    double GetMachNumber() const;
    void GetAcceleration(KwVec3 &acceleration) const;  // world, gravity included
    void UpdateMassAndGravity();
    double GetLateralForce() const;
    // The translation and rotation of the step by the classical fourth-order
    // Runge-Kutta method (no controllers, ground or deck); the caller then
    // rebuilds the matrices.
    void MoveRungeKutta(double dt);

    // ---- controllers (model/avcontrollermodel.h) ----
    void RunController(double dt);
    int SetPitchController(double pitch);
    int SetGController(double loadFactor);
    void ComputeAutoRudder(double dt);
    int SetRudderForSideslip(double sideslipAngle);
    double GetAOAForG(double loadFactor) const;
    int SetThrottleForThrust(double thrust);
    int SetLandingGear(double value);  // the gear cannot be raised on the ground
    int ToggleLandingGear();
    // Copies the groups of the player's controls named by the mask (the
    // AVCONTROLMASK_ bits); nothing in a dead, spinning or overrun state. 1.
    int ApplyFlightControl(const AvFlightControl &control, int mask);
    // The controls as the airplane holds them, so that the player starts
    // where the airplane is; the spoiler reads 0 unless the brake lever is
    // fully on. 1.
    int ReadBackControl(AvFlightControl &control) const;
    // Rounds left, and the gun selected with the fire button down or the
    // gun button down.
    int IsFiringGun() const;
    // Turn of the ground track per metre rolled (rad/m) at that rudder
    // setting and the present speed; 0 when the data give no steady turn.
    double GetGroundSteeringRate(double rudderSetting) const;

    // ---- ground and deck (model/avdeckmodel.h, avgroundcontactmodel.h) ----
    // The deck stage: finds the carrier landed on, keeps or drops it, and
    // applies its arresting wire and catapult.
    void UpdateCarrier(double dt, AvGroundProperty *const *carriers, int numCarriers);
    void UpdateGroundContact(double dt);
    // 1 when a gear point touches (lifting and levelling the airplane), 0
    // with the height of the lowest gear point when all are above.
    int CheckGearContact(double &height, double ground);
    // 1 for a good landing; 0 with the cause (2 gear up, 3 bank, 4 pitch).
    int CheckTouchdown(int &cause) const;

    // ---- on a carrier's deck: what the carrier moves (AvDeckOccupant) ----
    KwVec3 GetDeckVelocity() const override;
    void SetDeckVelocity(const KwVec3 &v) override;
    void GetDeckPose(KwVec3 &position, KwAttitude &attitude) const override;
    void SetDeckPose(const KwVec3 &position, const KwAttitude &attitude) override;
    // The property is never replayed itself; the airplane that replays its
    // record answers for it.
    int IsReplaying() const override;

    // ---- record sample and pose (model/avsamplemodel.h, avposemodel.h) ----
    void MakeRecordSample(AvFlightRecord &sample) const;
    int ApplyRecordSample(const AvFlightRecord &sample, double dt, double speed, const KwVec3 &rotation,
                          const KwVec3 &force, const KwVec3 &direction);
    // Sets the model's classes and turret parts from the status before a draw.
    void PoseVisual(AvModelPose &visual) const;

    // ======== state, by topic ========
    // Each record's header says which stages write it and which read it.
    AvAirplaneData data;                // the data file's values and AutoCalc's
    AvAirplaneControls controls;        // settings asked of the airplane
    AvAirplaneControllers controllers;  // the automatic controllers
    AvAirplaneTriggers triggers;        // the trigger buttons
    AvAirplaneStatus status;            // state, motion, surfaces, displays
    AvAirplaneWeapons weapons;          // what is on board and aimed at
    AvAirplaneContact contact;          // deck and ground under the gear
    int stepProblemsReported;           // AVSTEP_* problems already reported once

};

#endif
