/*
 * Turns flight-file keyword numbers into their texts and words back into numbers, both through one
 * table indexed by the enum.
 */
#include "geometry/scenery/kwflightfilekeys.h"

#include "core/kwassert.h"
#include "core/kwkeyword.h"

namespace {

const char *const kKeywords[KWFLIGHTKEY_COUNT + 1] = {
    "REM",      "PLAYRPLN", "PLAYRPOS", "FIELDNAM", "AIRPLANE", "STARTPOS", "IDENTIFY", "INTENTIO", "NUMRECOR",
    "BULRECOR", "EXPRECOR", "AIRPCMND", "GROUNDOB", "GRNDCMND", "NUMGDREC", "GDINTENT", "GNDPOSIT", "GNDATTIT",
    "ALLOWAAM", "CLOUDCFG", "WEATHERX", "PRTARGET", "ARTARGET", "ZAVVERSI", "MESSAGE_", "CAMERA__", "SHOWINFO",
    "USERNAME", "ENVIRONM", "GNDFLAGS", "MOTNPATH", "IDANDTAG", "EXTRAFNC", "MSSNGOAL", "SLDCLOUD", nullptr};
// This checks the count only. The order of the texts must follow the enum by hand, since a swapped
// pair would still compile.
static_assert(KW_COUNT_OF(kKeywords) == KWFLIGHTKEY_COUNT + 1, "one text per flight-file keyword");

}  // namespace

const char *KwFlightFileKeywordText(int keyword)
{
    return 0 <= keyword && keyword < KWFLIGHTKEY_COUNT ? kKeywords[keyword] : "";
}

int KwFindFlightFileKeyword(const char *word)
{
    // Left unset here, as it is used only when the search returns 1.
    int index;
    return KwFindKeyword(index, word, kKeywords) == 1 ? index : -1;
}
