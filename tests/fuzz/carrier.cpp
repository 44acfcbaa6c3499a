// Fuzz target of the aircraft-carrier file: the input is read as the carrier
// file of a ground object, in a data folder that holds a one-polygon mesh
// (a.srf) that its first four lines can name. A carrier read whole must give
// finite values for its deck and its ILS, also after its ship has moved,
// and answer the deck tests.

#include <math.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "tests/fuzz/worldfolder.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avgroundproperty.h"

namespace {

bool Finite(const KwVec3 &v)
{
    return isfinite(v.x()) && isfinite(v.y()) && isfinite(v.z());
}

void Check(AvAircraftCarrierProperty &c)
{
    KwVec3 p;
    KwAttitude a;
    c.GetILS().GetLandingPositionAndAttitude(p, a);
    const KwVec3 gear[3] = {KwVec3(-1, 0, 0), KwVec3(1, 0, 0), KwVec3(0, 0, 1)};
    if (!isfinite(c.GetDeckHeight()) || !Finite(p) || !isfinite(a.h()) || !isfinite(a.p()) || !isfinite(a.b())) {
        abort();
    }
    volatile int touched = c.IsInsideDeckLocal(KwVec3(0, 0, 0)) + c.CheckTouchDeck(KwVec3(0, 30, 0), p, gear);
    (void)touched;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string folder = aerofuzz::MakeWorldFolder("carrier");
    if (folder.empty() || !aerofuzz::WriteFile("in.acp", data, size)) {
        return 0;
    }
    AvGroundProperty ship;
    if (ship.LoadAircraftCarrier("in.acp") == 1 && ship.GetAircraftCarrierProperty() != nullptr) {
        AvAircraftCarrierProperty &carrier = *ship.GetAircraftCarrierProperty();
        Check(carrier);
        volatile int on = carrier.IsOnDeck(KwVec3(1, 20, 1));
        (void)on;
        ship.SetPosition(KwVec3(1000, 0, -500));
        ship.SetAttitude(KwAttitude(1.0, 0.0, 0.0));
        Check(carrier);
    }
    return 0;
}
