#ifndef AVNETWORKPLAY_H
#define AVNETWORKPLAY_H

// Network play for a program that offers it: AvInstallNetworkPlay puts the
// server and client modes of this layer behind the simulation's and the
// world's network modes (simulation/avnetworkmodes.h). The start dialogs'
// wrappers fill in the choices the dialogs offer: the world's fields, or
// the hosts of the server history.

#include "core/kwstring.h"

class AvNetworkConfig;
class AvWorld;

void AvInstallNetworkPlay();

// 1 with the user name and the field on OK; 0 (both emptied) otherwise.
int AvAskUserAndFieldName(const AvWorld &world, KwString &user, KwString &field, const char *defaultUser,
                          const char *defaultField);
// 1 with the user name and the host on OK; 0 (both emptied) otherwise. The
// hosts offered are those of the history file.
int AvAskHostAndUserName(KwString &user, KwString &host, const char *defaultUser, const char *defaultHost,
                         const char *historyFile);

#endif
