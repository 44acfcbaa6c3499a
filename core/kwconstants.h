#ifndef KWCONSTANTS_H
#define KWCONSTANTS_H

// The constants every layer shares: pi, the angle unit of the data files and
// the degree.
//
// Field, model and airplane files write angles as whole numbers of which
// 32768 make half a turn (pi radians), so that a 16-bit value spans a full
// circle.

constexpr double KW_PI = 3.14159265358979323846;
constexpr double KW_HALF_PI = KW_PI / 2.0;  // a right angle, radians
constexpr double KW_FILE_ANGLE_UNITS_PER_PI = 32768.0;
constexpr double KW_RADIAN_PER_FILE_ANGLE_UNIT = KW_PI / KW_FILE_ANGLE_UNITS_PER_PI;
constexpr double KW_FILE_ANGLE_UNITS_PER_RADIAN = KW_FILE_ANGLE_UNITS_PER_PI / KW_PI;
constexpr double KW_DEGREE_PER_RADIAN = 180.0 / KW_PI;
constexpr double KW_RADIAN_PER_DEGREE = KW_PI / 180.0;

#endif
