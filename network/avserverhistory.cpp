/*
 * Keeps a plain text list of host names, one to a line. Adding scans the file first and appends
 * only a name that no line holds; reading fills an array and empties it again when a limit is
 * broken. Both pass each line through the same helper, so CR LF line ends give the same names as
 * LF alone.
 */
#include "network/avserverhistory.h"

#include <stdio.h>
#include <string.h>

#include "core/kwreadtext.h"

namespace {

// The line without the carriage return a CR LF file leaves before the line
// feed.
const char *WithoutReturn(KwString &copy, const char *line)
{
    copy.Set(line);
    if (copy.LastChar() == '\r') {
        copy.DeleteLastCharacter();
    }
    return copy.GetArray();
}

}  // namespace

int AvAddServerHistory(const char *host, const char *fileName)
{
    if (host == nullptr || host[0] == 0 || strpbrk(host, "\r\n") != nullptr ||
        strlen(host) > AVSERVERHISTORY_MAX_CHARS) {
        return 0;
    }
    bool known = false;
    {
        // The block ends the reader's life before the file is opened again for appending.
        KwTextFile file(fileName);
        KwString copy;
        file.ReadLines([&](const char *line) {
            // Once the host is found the reading must stop, since a later line would set known
            // back to false.
            known = strcmp(WithoutReturn(copy, line), host) == 0;
            return !known;
        });
    }
    if (known) {
        return 1;
    }
    FILE *fp = fopen(fileName, "a");
    if (fp == nullptr) {
        return 0;
    }
    int written = fprintf(fp, "%s\n", host) > 0;
    // fclose stands first so that it runs even after a failed write; buffered text may fail to
    // reach the file only here.
    return fclose(fp) == 0 && written ? 1 : 0;
}

int AvReadServerHistory(KwArray<KwString> &hosts, const char *fileName)
{
    hosts.Set(0, nullptr);
    KwTextFile file(fileName);
    int ok = 1;
    KwString copy;
    file.ReadLines([&](const char *line) {
        const char *host = WithoutReturn(copy, line);
        if (strlen(host) > AVSERVERHISTORY_MAX_CHARS) {
            KwReadError("A host name is longer than %d characters.", (int)AVSERVERHISTORY_MAX_CHARS);
            ok = 0;
        } else if (host[0] != 0 && hosts.GetN() >= AVSERVERHISTORY_MAX_HOSTS) {
            KwReadError("The history holds more than %d hosts.", (int)AVSERVERHISTORY_MAX_HOSTS);
            ok = 0;
        } else if (host[0] != 0 && hosts.Append(copy) != KWOK) {
            ok = 0;
        }
        return ok == 1;
    });
    if (ok != 1) {
        hosts.Set(0, nullptr);
    }
    return ok;
}
