#ifndef AVINTENTIONKEYS_H
#define AVINTENTIONKEYS_H

// The keyword table of an intention block, the lines of a flight file
// between INTENTIO and ENDINTEN that give an airplane its autopilot. The
// block's reader (autopilot/avintentionread.cpp) and its writers (the
// autopilot base in world/airplane, each autopilot class in autopilot/) take
// their keywords from here. A line is known by the first keyword that begins
// its first word.

enum AvIntentionKeyword {
    AVINTENTIONKEY_NOTHING_, AVINTENTIONKEY_GOTOPOSI, AVINTENTIONKEY_DOGFIGHT, AVINTENTIONKEY_MINIALTI,
    AVINTENTIONKEY_ENDINTEN, AVINTENTIONKEY_FORMATIO, AVINTENTIONKEY_GNDATACK, AVINTENTIONKEY_LANDING_,
    AVINTENTIONKEY_AIRSHOW_, AVINTENTIONKEY_TAKEOFF_, AVINTENTIONKEY_HOVER___, AVINTENTIONKEY_VERTLAND,
    AVINTENTIONKEY_FOM_TRNS, AVINTENTIONKEY_FOM_AFTR, AVINTENTIONKEY_FOM_SYNC, AVINTENTIONKEY_GNDTARGT,
    AVINTENTIONKEY_NOEVASIV, AVINTENTIONKEY_BOMBRALT, AVINTENTIONKEY_COUNT
};

// The keyword's text; "" outside the table.
const char *AvIntentionKeywordText(int keyword);
// The keyword that the word begins with, or -1.
int AvFindIntentionKeyword(const char *word);
// The characters left for one word after the keyword and a blank in a line
// that the block's reader takes whole (KWDATALINE_MAX_CHARS).
int AvIntentionWordRoom(int keyword);

#endif
