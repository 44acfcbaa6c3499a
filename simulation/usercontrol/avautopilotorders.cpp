/*
 * Defines the one slot through which orders reach an autopilot library, and the base answers that
 * refuse each with 0.
 */
#include "simulation/usercontrol/avautopilotorders.h"

KwInterfaceSlot<AvAutopilotOrders> avAutopilotOrders;

int AvAutopilotOrders::GiveOrder(AvAutopilotSimulation &, AvAirplane &, int, AvAirplane *)
{
    return 0;
}

int AvAutopilotOrders::FormOnWing(AvAutopilotSimulation &, AvAirplane &, AvAirplane &, int)
{
    return 0;
}

int AvAutopilotOrders::RunSpectatorScene(AvAutopilotSimulation &, AvDemoSetting &)
{
    return 0;
}
