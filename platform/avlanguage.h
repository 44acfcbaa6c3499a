#ifndef AVLANGUAGE_H
#define AVLANGUAGE_H

// Which language the engine's own windows speak. The dialogs, loading and
// status windows and the saver's configuration come in an English and a
// Japanese form; the Japanese one is taken on a system whose default
// language id is Japanese ("0411"). The null layer always answers English.

int AvUseEnglish();

// 1 unless the language id, as the system writes it (four hex digits),
// begins with "0411".
int AvIsEnglishLanguageId(const char *languageId);

#endif
