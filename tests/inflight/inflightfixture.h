#ifndef TESTS_INFLIGHT_INFLIGHTFIXTURE_H
#define TESTS_INFLIGHT_INFLIGHTFIXTURE_H

// A flight on the sample field driven by a script of keys and joystick
// buttons: the script stands in for the platform's input while the fixture
// lives (and puts the platform's back after it), and each Press runs one
// user-control step with one key taken from the queue.

#include <deque>
#include <set>

#include <gtest/gtest.h>

#include "autopilot/avautopilots.h"
#include "platform/null/avnulllog.h"
#include "simulation/avsimulation.h"
#include "tests/simulation/samplesimulation.h"
#include "world/airplane/avairplane.h"
#include "world/input/avcontrolnames.h"
#include "world/input/avinput.h"

namespace aerotest {

class ScriptedInput : public AvInputSystem
{
public:
    std::deque<int> queue;
    std::set<int> held;
    AvJoystickState joystick;  // device 0; the others are absent

    ScriptedInput()
    {
        AvResetJoystickState(joystick);
        before = avInputSystem.Set(this);
    }
    ~ScriptedInput()
    {
        avInputSystem.Set(before);
    }
    int IsKeyDown(int code) override
    {
        return held.count(code) > 0 ? 1 : 0;
    }
    void GetMouseState(int &l, int &m, int &r, int &x, int &y) override
    {
        l = m = r = x = y = 0;
    }
    // Letters type lower case (upper with SHIFT), digits their digit.
    int KeyToChar(int code, int shift) override
    {
        if (AVKEY_A <= code && code < AVKEY_A + 26) {
            return (shift ? 'A' : 'a') + code - AVKEY_A;
        }
        return (AVKEY_0 <= code && code <= AVKEY_9) ? '0' + code - AVKEY_0 : (code == AVKEY_SPACE ? ' ' : 0);
    }
    int PopKeyCode() override
    {
        if (queue.empty()) {
            return 0;
        }
        const int k = queue.front();
        queue.pop_front();
        return k;
    }
    int JoystickHasCapability(int id, int capability) override
    {
        return id == 0 && capability <= 1 ? 1 : 0;
    }
    int ReadJoystick(AvJoystickState &state, int id) override
    {
        if (id != 0) {
            AvResetJoystickState(state);
            return 0;
        }
        state = joystick;
        return 1;
    }

private:
    AvInputSystem *before;
};

// The player in level flight 1500 m up, north of the field.
class InFlight : public ::testing::Test
{
protected:
    SampleSimulation s;
    ScriptedInput input;
    AvSimulation &sim = s.sim;
    AvAirplane *player = nullptr;

    void SetUp() override
    {
        AvInstallAutopilots();
        player = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1500, 8000), KW_PI, 120.0, 0.0);
        ASSERT_NE(nullptr, player);
        sim.SetPlayerAirplane(player);
        AvNullLogClear();
    }
    // One step for each key (by its keyword), with nothing held.
    void Press(std::initializer_list<const char *> keys)
    {
        for (const char *k : keys) {
            input.queue.push_back(AvGetKeyCode(k));
            Step();
        }
    }
    void Step()
    {
        sim.ProcessUserControl(0.05, 0);
    }
    int Menu() const
    {
        return sim.GetUserControl().GetMenuState();
    }
    int AutopilotType(const AvAirplane *a) const
    {
        return a->GetAutopilot() != nullptr ? a->GetAutopilot()->GetType() : -1;
    }
};

}  // namespace aerotest

#endif
