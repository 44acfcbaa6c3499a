#ifndef AVSIMULATIONAIRSHOW_H
#define AVSIMULATIONAIRSHOW_H

// AvSimulationAirshow: the air-show side of a simulation, a part its face
// owns. It chooses what an air-show demonstration looks at (tower, slot
// and chase views, and the viewpoint choice of each show) and tells when
// the show is over. It changes only the camera's view state and the object
// table's player airplane.
//
// The display team is the demonstration setting's airplane slots: slots 1
// to 10, then -1 to -10 (slot s > 0 at index s - 1, slot -s at index 9 + s).
// The pilots' phases are read through AvAutopilot::GetAirshowStatus; an
// airplane without an air-show pilot answers every phase test with no.
// Random choices use the engine's generator.

#include "simulation/shared/avdemosetting.h"

class AvAirplane;
class AvSimCamera;
class AvSimObjects;
struct AvAirshowStatus;

class AvSimulationAirshow
{
public:
    AvSimulationAirshow(AvSimObjects &objects, AvSimCamera &camera) : objects(objects), camera(camera)
    {
    }
    AvSimulationAirshow(const AvSimulationAirshow &) = delete;
    AvSimulationAirshow &operator=(const AvSimulationAirshow &) = delete;

    // A random member among the occupied slots of the sides asked for, with
    // its slot number; null and slot 0 when none is occupied.
    AvAirplane *PickRandomFormationMember(const AvDemoSetting &setting, int *slot, int positiveSide,
                                          int negativeSide) const;
    // The airplane's slot number (1 to 10 or -1 to -10); 0 when absent.
    static int GetFormationSlot(const AvDemoSetting &setting, const AvAirplane *airplane);
    static AvAirplane *GetSlot(const AvDemoSetting &setting, int slot);  // null when empty

    // The tower view (mode 16; TowerView2 then mode 30) on the airplane,
    // else slot 4, slot 1 or a random member, from the show centre. The slot
    // view (22, 23, 24 or 0 by the slot) and the chase view (14, its camera
    // by the slot) make the airplane, or a random member, the player. Each 0
    // when there is nobody to look at.
    int SetTowerView(const AvDemoSetting &setting, AvAirplane *airplane);
    int SetTowerView2(const AvDemoSetting &setting, AvAirplane *airplane);
    int SetSlotView(const AvDemoSetting &setting, AvAirplane *airplane);
    int SetChaseView(const AvDemoSetting &setting, AvAirplane *airplane);

    // A viewpoint for the show being flown. 1.
    int ChooseDemoView(const AvDemoSetting &setting);
    // 1 when the first airplane of the simulation carries an air-show pilot
    // whose manoeuvre is done.
    int IsShowDone() const;

    // 1 with the status of the airplane's air-show pilot; 0 without one.
    static int ReadStatus(AvAirshowStatus &status, const AvAirplane *airplane);

private:
    AvSimObjects &objects;
    AvSimCamera &camera;

    // The airplane with its slot, else a random member of the positive
    // side, else of the negative side; null when there is none.
    AvAirplane *PickTarget(const AvDemoSetting &setting, AvAirplane *airplane, int &slot) const;
    void Player(AvAirplane *airplane, int mode);
    void Camera(double headingDeg, double pitchDeg, double bankDeg);
    void PairView(AvAirplane *target, AvAirplane *second);
    int Standard(const AvDemoSetting &setting, int r, AvAirplane *x);
    int ChooseEarlyShow(const AvDemoSetting &setting);
    int ChooseMiddleShow(const AvDemoSetting &setting);
    int ChooseLateShow(const AvDemoSetting &setting);
    void TightTurnView(const AvDemoSetting &setting, int r);
    void RockWingView(const AvDemoSetting &setting, int r);
    void LetterEightView(const AvDemoSetting &setting, int r);
    void SideBurstView(const AvDemoSetting &setting, int r, int sideSlot);
};

#endif
