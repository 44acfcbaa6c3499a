/*
 * Supplies the option dialog's lists and keeps the font choice in a small text file. The file
 * holds a face name rather than an index, so reading it means matching the name against the list,
 * and index 0 stands for no match. Saving first reads the file back to see whether anything
 * changes.
 */
#include "platform/avoptiondialogrules.h"

#include <stdio.h>
#include <string.h>

#include "core/avstdsink.h"
#include "core/kwtext.h"

namespace {

const char *const screenModes[AVSCREENMODE_COUNT] = {
    "NORMAL WINDOW",         "MAXIMIZE WINDOW",       " 400x 300 High Color",
    " 512x 384 High Color",  " 640x 480 High Color",  " 800x 600 High Color",
    "1024x 768 High Color",  "1152x 864 High Color",  "1280x1024 High Color",
};

const char *const fontChoices[AVFONT_CHOICES] = {"System default", "Arial", "MS Sans Serif", "Times New Roman"};

// The line buffer is one longer, for the terminating zero that fgets adds.
const int firstLineChars = 254;

}  // namespace

const char *AvGetScreenModeText(int mode)
{
    return mode >= 0 && mode < AVSCREENMODE_COUNT ? screenModes[mode] : nullptr;
}

const char *AvGetFontChoiceText(int index)
{
    return index >= 0 && index < AVFONT_CHOICES ? fontChoices[index] : nullptr;
}

int AvReadFontChoice(const char *fileName)
{
    FILE *fp = fileName != nullptr ? fopen(fileName, "r") : nullptr;
    if (fp == nullptr) {
        return 0;
    }
    char line[firstLineChars + 1] = "";
    if (fgets(line, sizeof(line), fp) == nullptr) {
        // fgets gives null for an empty file, and after a read error the buffer's content is not
        // defined, so it is emptied here.
        line[0] = 0;
    }
    fclose(fp);
    KwStripTrailingBlanks(line);
    KwToLowerCase(line);
    // Entry 0 is no face name and is left out; it is the answer when nothing matches. Both sides
    // are lower-cased, so "ARIAL" in the file gives 1.
    for (int i = 1; i < AVFONT_CHOICES; i++) {
        char face[32];
        snprintf(face, sizeof(face), "%s", fontChoices[i]);
        KwToLowerCase(face);
        if (strcmp(line, face) == 0) {
            return i;
        }
    }
    return 0;
}

int AvSaveFontChoiceIndex(int index, const char *fileName)
{
    if (index < 0 || index >= AVFONT_CHOICES || index == AvReadFontChoice(fileName)) {
        return 0;
    }
    if (index == 0) {
        remove(fileName);
    } else if (FILE *fp = fopen(fileName, "w")) {
        fputs(fontChoices[index], fp);
        fclose(fp);
    }
    avStderr.Printf("Change of font will be effective after restarting WINGMERE.\n");
    return 1;
}
