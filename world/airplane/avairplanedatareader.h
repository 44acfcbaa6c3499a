#ifndef AVAIRPLANEDATAREADER_H
#define AVAIRPLANEDATAREADER_H

// AvAirplaneDataReader: the airplane data-file language read into an
// airplane property. The same lines are the property's commands at run time
// (AvAirplaneProperty::SendCommand): the flight file, the start positions,
// the weapon loading and the network peers all change an airplane by
// sending it lines.
//
// Each line is one keyword and its arguments, split at blanks and tabs (a
// word in double quotes keeps its blanks); only the first 255 characters
// count. The keyword may be given as "*N", keyword N of the table
// (avairplanedatareader.cpp), whose order is part of the language. Most
// keywords store one value in the data record; the others set controls,
// the pose, motion, fuel, strength and displays, the weapons on board
// (through the property's stores, avairplanestores.h) or run AutoCalc. A
// line that is refused changes nothing and prints, through avStderr, "Error
// in keyword:%s\n" or "Error in parameter:%s\n" with the whole line (after
// the unit parser's own message). Example:
//   IDENTIFY "SAMPLE TRAINER"
//   WEIGHCLN 1100kg
//   *24 16.2m^2
//   AUTOCALC
//
// A reader lives for one call: it holds the property it reads into.

#include "core/kwkeyword.h"

class AvAirplaneProperty;

class AvAirplaneDataReader
{
public:
    explicit AvAirplaneDataReader(AvAirplaneProperty &target);

    // One line: 1 when accepted (also for a blank line or a comment), 0 when
    // refused. source names the data file being read (for AutoCalc's
    // message), or is null.
    int ReadLine(const char *line, const char *source = nullptr);
    // A data file, each message naming it and the line. The four weapon
    // loads INITIAAM, INITIAGM, INITBOMB and INITRCKT wait for the end of
    // the file, so that they find its hardpoints, limits and coefficients
    // wherever they stand. 1 when the whole file was read; 0 when it cannot
    // be opened (property untouched) or a line was refused (what came before
    // stays, the waiting loads are dropped).
    int ReadFile(const char *path);

private:
    AvAirplaneProperty &target;
};

// The keyword list of the language, built from the table by
// AvBuildAirplaneKeyWordList on first use. Its ids are the table indices
// that "*N" names (146 keywords, 0 to 145).
extern KwKeyWordList avAirplaneKeyWordList;
void AvBuildAirplaneKeyWordList();
const char *AvGetAirplaneKeyword(int index);  // null outside 0 to 145

#endif
