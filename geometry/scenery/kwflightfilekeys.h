#ifndef KWFLIGHTFILEKEYS_H
#define KWFLIGHTFILEKEYS_H

// The keyword table of the flight file: the keywords that start its lines
// and its sections. The library writes flight files of its own (a field's
// ground-object list, kwgroundlistwriter.cpp), the engine reads them
// (simulation/world/avflightfileread.cpp) and writes them (the simulation, the
// sections of world/): all take their keywords from here, so a line written
// is a line the reader knows. The lines inside an intention block have their
// own table (world/records/avintentionkeys.h).
//
// A line is known by the first keyword of the table that begins its first
// word (the table's order counts: REM takes "REMARK"), as the files of older
// versions carry text after some keywords.

enum KwFlightFileKeyword {
    KWFLIGHTKEY_REM, KWFLIGHTKEY_PLAYRPLN, KWFLIGHTKEY_PLAYRPOS, KWFLIGHTKEY_FIELDNAM, KWFLIGHTKEY_AIRPLANE,
    KWFLIGHTKEY_STARTPOS, KWFLIGHTKEY_IDENTIFY, KWFLIGHTKEY_INTENTIO, KWFLIGHTKEY_NUMRECOR, KWFLIGHTKEY_BULRECOR,
    KWFLIGHTKEY_EXPRECOR, KWFLIGHTKEY_AIRPCMND, KWFLIGHTKEY_GROUNDOB, KWFLIGHTKEY_GRNDCMND, KWFLIGHTKEY_NUMGDREC,
    KWFLIGHTKEY_GDINTENT, KWFLIGHTKEY_GNDPOSIT, KWFLIGHTKEY_GNDATTIT, KWFLIGHTKEY_ALLOWAAM, KWFLIGHTKEY_CLOUDCFG,
    KWFLIGHTKEY_WEATHERX, KWFLIGHTKEY_PRTARGET, KWFLIGHTKEY_ARTARGET, KWFLIGHTKEY_ZAVVERSI, KWFLIGHTKEY_MESSAGE_,
    KWFLIGHTKEY_CAMERA__, KWFLIGHTKEY_SHOWINFO, KWFLIGHTKEY_USERNAME, KWFLIGHTKEY_ENVIRONM, KWFLIGHTKEY_GNDFLAGS,
    KWFLIGHTKEY_MOTNPATH, KWFLIGHTKEY_IDANDTAG, KWFLIGHTKEY_EXTRAFNC, KWFLIGHTKEY_MSSNGOAL, KWFLIGHTKEY_SLDCLOUD,
    KWFLIGHTKEY_COUNT
};

// The keyword's text; "" outside the table.
const char *KwFlightFileKeywordText(int keyword);
// The keyword that the word begins with, or -1.
int KwFindFlightFileKeyword(const char *word);

#endif
