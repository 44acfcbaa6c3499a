#include "simulation/usercontrol/avautopilotorders.h"

KwInterfaceSlot<AvAutopilotOrders> avAutopilotOrders;

int AvAutopilotOrders::GiveOrder(AvSimulation &, AvAirplane &, int, AvAirplane *)
{
    return 0;
}

int AvAutopilotOrders::FormOnWing(AvSimulation &, AvAirplane &, AvAirplane &, int)
{
    return 0;
}

int AvAutopilotOrders::RunSpectatorScene(AvSimulation &, AvDemoSetting &)
{
    return 0;
}
