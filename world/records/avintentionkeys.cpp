/*
 * Translates intention keywords to text and back through one table, and works out the room a line
 * has left after its keyword.
 */
#include "world/records/avintentionkeys.h"

#include "core/kwassert.h"
#include <string.h>

#include "core/kwkeyword.h"
#include "core/kwreadtext.h"

namespace {

// Indexed by AvIntentionKeyword, so the order must follow the enum; the null marks the end for
// KwFindKeyword.
const char *const kKeywords[AVINTENTIONKEY_COUNT + 1] = {
    "NOTHING_", "GOTOPOSI", "DOGFIGHT", "MINIALTI", "ENDINTEN", "FORMATIO", "GNDATACK", "LANDING_", "AIRSHOW_",
    "TAKEOFF_", "HOVER___", "VERTLAND", "FOM_TRNS", "FOM_AFTR", "FOM_SYNC", "GNDTARGT", "NOEVASIV", "BOMBRALT",
    nullptr};
static_assert(KW_COUNT_OF(kKeywords) == AVINTENTIONKEY_COUNT + 1, "one text per intention keyword");

}  // namespace

const char *AvIntentionKeywordText(int keyword)
{
    return 0 <= keyword && keyword < AVINTENTIONKEY_COUNT ? kKeywords[keyword] : "";
}

int AvFindIntentionKeyword(const char *word)
{
    int index;
    return KwFindKeyword(index, word, kKeywords) == 1 ? index : -1;
}

int AvIntentionWordRoom(int keyword)
{
    // "GOTOPOSI" takes 8 characters and the blank 1, leaving KWDATALINE_MAX_CHARS - 9.
    return KWDATALINE_MAX_CHARS - (int)strlen(AvIntentionKeywordText(keyword)) - 1;
}
