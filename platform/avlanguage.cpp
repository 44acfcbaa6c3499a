/*
 * Tells Japanese from English by an id's first four characters; null counts as English.
 */
#include "platform/avlanguage.h"

#include <string.h>

int AvIsEnglishLanguageId(const char *languageId)
{
    return languageId == nullptr || strncmp(languageId, "0411", 4) != 0 ? 1 : 0;
}
