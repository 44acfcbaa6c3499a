/*
 * Defines the one shared slot through which the console is reached.
 */
#include "world/seams/avconsole.h"

KwInterfaceSlot<AvConsole> avConsole;
