/*
 * Checks that English is turned off by a language id beginning with 0411, longer ones such as
 * "04110" included, and stays on for other, shorter, empty or null ids.
 */
#include "platform/avlanguage.h"

#include <gtest/gtest.h>

TEST(AvLanguage, OnlyAJapaneseLanguageIdTurnsEnglishOff)
{
    const struct {
        const char *id;
        int english;
    } cases[] = {{"0411", 0}, {"04110", 0}, {"0409", 1}, {"0809", 1}, {"041", 1}, {"", 1}, {nullptr, 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.english, AvIsEnglishLanguageId(c.id)) << (c.id != nullptr ? c.id : "(null)");
    }
#ifndef _WIN32
    EXPECT_EQ(1, AvUseEnglish());  // the null layer
#endif
}
