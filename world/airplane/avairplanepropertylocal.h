#ifndef AVAIRPLANEPROPERTYLOCAL_H
#define AVAIRPLANEPROPERTYLOCAL_H

// Shared inside the airplane-property files and the parts of the airplane:
// small numeric helpers and the angles and speeds of the flight step. Not
// for use outside world/airplane/.

#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/model/avmodelshared.h"

// The value truncated toward zero and limited to the int range; NaN gives 0.
int AvTruncateToInt(double value);

#endif
