/*
 * Answers 1 unconditionally, without consulting any system language setting.
 */
#include "platform/avlanguage.h"

int AvUseEnglish()
{
    return 1;
}
