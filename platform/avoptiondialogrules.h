#ifndef AVOPTIONDIALOGRULES_H
#define AVOPTIONDIALOGRULES_H

// What the option dialog offers and keeps (platform/win32/avoptiondialog.cpp):
// the screen modes of its combo and the text font, kept as the face name on
// the first line of "config/font.cfg" (no file: the system's face).

enum { AVSCREENMODE_COUNT = 9, AVFONT_CHOICES = 4 };

const char *AvGetScreenModeText(int mode);  // modes 0 to 8; null outside
// "System default", "Arial", "MS Sans Serif", "Times New Roman"; null outside.
const char *AvGetFontChoiceText(int index);

// The font the file names: the first line (at most 254 characters), cut
// after its last printable non-blank character and lower-cased, compared
// with the three faces; 0 for a missing or empty file and any other name.
int AvReadFontChoice(const char *fileName);
// Keeps the choice in the file unless it already names it: 0 deletes the
// file, another writes the face's name with no line end (a file that
// cannot be made is passed over); then the user is told that the change
// comes with the next start. 1 when the choice differed from the file's.
int AvSaveFontChoiceIndex(int index, const char *fileName);

#endif
