#ifndef AVFLIGHTFILE_H
#define AVFLIGHTFILE_H

// The flight file: a whole flight as text lines, one keyword line after
// another (the keyword table is in avflightfile.cpp). The world reads it with
// AvWorld::ReadFlightFile and AvWorld::Load and writes it with AvWorld::Save.
//
// Written numbers keep what a read must give back: times with nine
// significant digits, so a record of 100,000 s keeps 0.05 s samples apart;
// texts that end a word early (quotes, tabs, line ends) are replaced by "_"
// in tags, user names and start-position names, which are written quoted.

#include <string>

enum {
    AVFLIGHTFILE_VERSION = 20060828,
    AVFLIGHTFILE_MAX_TURRETS = 42,
    AVFLIGHTFILE_TURRET_LINE_CHARS = 1023
};

// Precision of the record values written (decimals after the point).
struct AvFlightFilePrecision
{
    int flightPosition = 2;
    int flightAttitude = 3;
    int groundPosition = 2;
    int groundAttitude = 3;
    int weaponPosition = 2;
    int weaponAttitude = 3;
};

// The text as a quoted word of a flight file can hold it: quotes, tabs, line
// ends and other control characters become "_", so nothing read back can
// end the word or the line early.
std::string AvCleanQuotedText(const char *text);

#endif
