/*
 * Supplies the fixed window title; callers must not free it.
 */
#include "world/seams/avwindow.h"

const char *AvGetWindowTitle()
{
    return "WINGMERE (Direct3D)";
}
