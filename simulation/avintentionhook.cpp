#include "simulation/avintentionhook.h"

#include <string.h>

#include "core/kwlog.h"
#include "world/data/avdataline.h"
#include "world/data/avdatawords.h"

KwInterfaceSlot<AvIntentionReader> avIntentionReader;

int AvIntentionReader::ReadIntention(AvAutopilot *&made, FILE *fp, const char *path, int &lineNo)
{
    made = nullptr;
    KwString line;
    while (AvReadDataLine(line, fp) != nullptr) {
        ++lineNo;
        char buf[AVDATALINE_MAX_CHARS + 1];
        char *words[2];
        if (AvSplitDataLine(buf, line.GetArray(), words, 1) == 1 && strncmp(words[0], "ENDINTEN", 8) == 0) {
            return KWOK;
        }
    }
    KwLogAt(KWLOG_ERROR, path, lineNo, "%s", "The file ends inside an intention block.");
    return KWERR;
}
