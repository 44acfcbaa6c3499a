#ifndef AVCONTROLLERMODEL_H
#define AVCONTROLLERMODEL_H

// The automatic controllers of an airplane. Autopilots set targets, not
// surfaces: a speed, an up vector, a pitch angle, a load factor or an angle
// of attack. Each controller inverts the aerodynamic model (avaeromodel.h,
// avpropulsionmodel.h) to find the control that gives its target, so an
// autopilot need not know the airplane:
//   speed: the thrust that balances drag and the pull of gravity along the
//          path at the target speed, corrected by the speed error and its
//          integral (held to -5..5); a negative need opens the spoilers;
//   bank:  the aileron toward the target up vector within the roll-rate
//          limit;
//   pitch: the elevator at 2 per second toward the pitch of the next
//          second, held back while the predicted load factor is out of
//          bounds;
//   G and angle of attack: the elevator of the angle of attack whose lift
//          gives the load factor, or of the target angle, in a steady pull.
// The automatic wing sweeps with the speed between VGWSPED1 and VGWSPED2;
// the automatic rudder steers the nose onto the path. Writes the
// controllers record and the settings (AvAirplaneControls).

#include "geometry/kwattitude.h"
#include "geometry/kwattitudesincos.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanecontrols.h"
#include "world/airplane/avairplanedata.h"
#include "world/airplane/model/avaeromodel.h"
#include "world/airplane/model/avcontrolsettingmodel.h"
#include "world/airplane/model/avmodelinputs.h"

struct AvControllerInputs
{
    AvAeroInputs aero;                // lift, drag and gains at the present speed and state
    AvControlSettingInputs settings;  // what the setters read
    int onGround = 0;                 // 1 in the ground states
    double totalMass = 0.0;           // kg
    double angleOfAttack = 0.0;       // rad
    double altitude = 0.0;            // m
    int afterburnerOn = 0;
    KwAttitudeSinCos attitude;        // with the status's kept sines
    KwVec3 velocity;                  // m/s, world
    double pitchRate = 0.0, pitchAcceleration = 0.0;  // rad/s, rad/s^2
    double loadFactorHistory[3] = {0.0, 0.0, 0.0};    // newest first
    double lateralForce = 0.0;        // N
};

class AvControllerModel
{
public:
    AvControllerModel(const AvAirplaneData &data, const AvControllerInputs &in) : data(data), in(in)
    {
    }
    template <class Make, class = AvMakesInputs<Make, AvControllerInputs>>
    AvControllerModel(const AvAirplaneData &data, Make make) : data(data), in(make())
    {
    }

    // The controllers that are on, in the order speed, bank, pitch, G, angle
    // of attack, then the automatic wing.
    void Run(AvAirplaneControllers &k, AvAirplaneControls &c, double dt) const;
    // The automatic rudder; nothing on the ground or below MANESPD1.
    void ComputeAutoRudder(AvAirplaneControls &c) const;
    // The same for the few inputs it reads, bound without the rest; the
    // total weight (kg) is asked of mass only where the rudder is on.
    template <class Mass>
    static void ComputeAutoRudder(const AvAirplaneData &data, const AvAeroInputs &aero, int onGround, Mass mass,
                                  const KwAttitudeSinCos &attitude, const KwVec3 &velocity, double lateralForce,
                                  AvAirplaneControls &c)
    {
        if (AutoRudderOff(data, aero.speed, onGround)) {
            c.autoRudder = 0.0;
            return;
        }
        c.autoRudder = AutoRudder(data, aero, mass(), attitude, velocity, lateralForce, c.rudder);
    }
    // Jet: military thrust times the throttle, the afterburner above it;
    // propeller: the throttle found by bisection. 1.
    int SetThrottleForThrust(AvAirplaneControls &c, double thrust) const;
    // The angle of attack (rad) whose lift carries the load factor.
    double GetAOAForG(double loadFactor) const;
    // The same for an aerodynamic model and a total weight (kg) bound
    // without the rest of the controllers' inputs.
    static double AOAForG(const AvAeroModel &aero, double totalMass, double loadFactor);

    // Switching (1). Pitch, G and angle of attack exclude each other.
    static int SetSpeedController(AvAirplaneControllers &k, double speed);  // the integral restarts from off
    // The target up vector is that of the attitude with the bank replaced.
    static int SetBankController(AvAirplaneControllers &k, const KwAttitudeSinCos &attitude, double bank,
                                 double rollRateLimit);
    static int SetBankControllerUpVector(AvAirplaneControllers &k, const KwVec3 &up, double rollRateLimit);
    static int SetPitchController(AvAirplaneControllers &k, double pitch);
    static int SetGController(AvAirplaneControllers &k, double loadFactor);
    static int SetGControllerAOALimit(AvAirplaneControllers &k, double minAOA, double maxAOA);
    static int SetAOAController(AvAirplaneControllers &k, double aoa, double gain);  // the gain is kept only
    static int ClearSpeedController(AvAirplaneControllers &k);
    static int ClearBankController(AvAirplaneControllers &k);
    static int ClearPitchController(AvAirplaneControllers &k);
    static int ClearGController(AvAirplaneControllers &k);
    static int ClearAOAController(AvAirplaneControllers &k);
    static int ClearAllController(AvAirplaneControllers &k);

private:
    void RunSpeedController(AvAirplaneControllers &k, AvAirplaneControls &c, double dt) const;
    void SetThrottleWithAfterburner(AvAirplaneControls &c, double need, double militaryThrust,
                                    double maxThrust) const;
    double BisectThrottle(double need) const;
    void RunBankController(const AvAirplaneControllers &k, AvAirplaneControls &c) const;
    void RunPitchController(const AvAirplaneControllers &k, AvAirplaneControls &c, double dt) const;
    void RunGController(const AvAirplaneControllers &k, AvAirplaneControls &c) const;
    void RunAOAController(const AvAirplaneControllers &k, AvAirplaneControls &c) const;
    void RunAutoWing(AvAirplaneControls &c) const;
    static bool AutoRudderOff(const AvAirplaneData &data, double speed, int onGround);
    static double AutoRudder(const AvAirplaneData &data, const AvAeroInputs &aero, double totalMass,
                             const KwAttitudeSinCos &attitude, const KwVec3 &velocity, double lateralForce,
                             double rudder);
    double FlightPathRate(double lift) const;
    double ElevatorForAOA(const AvAirplaneControls &c, double aoa, double pathRate) const;

    const AvAirplaneData &data;
    AvControllerInputs in;
};

#endif
