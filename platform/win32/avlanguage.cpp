/*
 * Decides on English from the system's default locale, not the user's.
 */
#include "platform/avlanguage.h"

#include <windows.h>

int AvUseEnglish()
{
    char id[256] = "";
    GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_ILANGUAGE, id, sizeof(id));
    return AvIsEnglishLanguageId(id);
}
