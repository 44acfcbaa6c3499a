#ifndef AVJOYSTICKAXIS_H
#define AVJOYSTICKAXIS_H

// The arithmetic of joystick readings, kept apart from the system's joystick
// calls so that it is tested without a device.

// The position as 0.0 to 1.0 of the travel from minimum to maximum,
// clamped. An axis with no travel (maximum equal to minimum) reads 0.5, the
// centre, instead of dividing by zero.
double AvNormaliseAxis(unsigned long position, unsigned long minimum, unsigned long maximum);

// The point-of-view hat: a value below 36000 (hundredths of a degree,
// clockwise from forward) gives present 1 and the angle in radians; anything
// else (65535 centred) leaves present 0 and angle 0.
void AvHatDirection(unsigned long value, int &present, double &angle);

#endif
