/*
 * Walks lists of member pointers and stops at the first difference: integer options by value,
 * texts as strings, and the bind address byte by byte.
 */
#ifndef NETCONFIGSAME_H
#define NETCONFIGSAME_H

// Whether two network configurations hold the same options, for the tests
// and the fuzz target that save one and read it back.

#include <string.h>

#include "network/avnetworkconfig.h"

namespace nettest {

inline bool SameNetworkConfig(const AvNetworkConfig &a, const AvNetworkConfig &b)
{
    using C = AvNetworkConfig;
    // An option is compared only if it is listed, so a new one must be added here or its loss in
    // saving goes unnoticed.
    for (int C::*f : {&C::useMissile, &C::useUnguidedWeapon, &C::noGunSight, &C::serverWait, &C::recordClient,
                      &C::freeClient, &C::recordServer, &C::freeServer, &C::sendBlackOut, &C::sendLandAnywhere,
                      &C::sendMidAir, &C::showUserName, &C::sendRadarAltitude, &C::noExternalAirplaneView,
                      &C::notifyJoin, &C::sameVersionOnly, &C::disableChat, &C::serverResetMinutes,
                      &C::enterServerAfter, &C::clientIff, &C::serverIff, &C::groundFire, &C::port,
                      &C::testAirplanes, &C::idleSeconds}) {
        if (a.*f != b.*f) {
            return false;
        }
    }
    // Texts must be terminated; bytes after the terminator do not count.
    for (char(C::*t)[AVNETCONFIG_TEXT_SIZE] :
         {&C::defaultHost, &C::defaultUser, &C::defaultField, &C::clientStartPosition, &C::serverStartPosition}) {
        if (strcmp(a.*t, b.*t) != 0) {
            return false;
        }
    }
    return memcmp(a.bindAddress.byte, b.bindAddress.byte, sizeof(a.bindAddress.byte)) == 0;
}

}  // namespace nettest

#endif
