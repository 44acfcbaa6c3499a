/*
 * Defines the one slot through which network windows are reached.
 */
#include "world/seams/avnetworkwindows.h"

KwInterfaceSlot<AvNetworkWindows> avNetworkWindows;
