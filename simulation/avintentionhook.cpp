/*
 * Holds the slot for the intention reader and the fallback that skips a block and makes no
 * autopilot.
 */
#include "simulation/avintentionhook.h"

#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "world/records/avintentionkeys.h"

KwInterfaceSlot<AvIntentionReader> avIntentionReader;

int AvIntentionReader::ReadIntention(AvAutopilot *&made, FILE *fp, const char *path, int &lineNo)
{
    made = nullptr;
    KwString line;
    while (KwReadDataLine(line, fp) != nullptr) {
        ++lineNo;
        KwLineWords words(line.GetArray(), KwDataWords(1));
        // The end word must stand alone on its line; with more words beside it, skipping goes on.
        if (words.Count() == 1 && AvFindIntentionKeyword(words.Word(0)) == AVINTENTIONKEY_ENDINTEN) {
            return KWOK;
        }
    }
    KwLogAt(KWLOG_ERROR, path, lineNo, "%s", "The file ends inside an intention block.\n");
    return KWERR;
}
