/*
 * Finds a named start position among a field template's stored lines and collects what belongs to
 * it. Find scans for the matching N line, then gathers C lines as commands and hands P lines to
 * ReadPropertyLine until the next N line. GetPositionAndAttitude later works from the gathered
 * commands alone, so it gives the origin and zero angles until Find has succeeded.
 */
#include "world/objects/avstartposition.h"

#include <stdlib.h>
#include <string.h>

#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "world/objects/avtemplate.h"
#include "world/data/avunits.h"

namespace {

// The text of an STP line of the kind: from its third character, "" for a
// line of two characters.
const char *LineText(const KwString &line, char kind)
{
    const char *s = line.GetArray();
    if (s[0] != kind) {
        return nullptr;
    }
    // A line holding only its kind ends at s[1], so s + 2 would lie past the terminator.
    return s[1] == 0 ? "" : s + 2;
}

}  // namespace

void AvStartPositionInfo::Initialize()
{
    name.Set("");
    iff = AVSTARTPOSITION_ANY_IFF;
    commands.Resize(0);
    onCarrier = 0;
    carrierTag.Set("");
    carrierPosition = KwVec3(0, 0, 0);
    carrierAttitude = KwAttitude(0, 0, 0);
}

void AvStartPositionInfo::ReadPropertyLine(const char *text)
{
    KwLineWords line(text, KwDataWords(16));
    const int n = line.Count();
    char **words = line.Words();
    if (n >= 2 && strcmp(words[0], "IFF") == 0) {
        iff = line.Integer(1);
    } else if (n >= 8 && strcmp(words[0], "CARRIER") == 0) {
        onCarrier = 1;
        carrierTag.Set(words[1]);
        // The words are CARRIER 0, tag 1, x y z 2 to 4 and h p b 5 to 7; each call is therefore
        // passed the word just before its first value.
        AvParseVec3(carrierPosition, n - 1, words + 1);
        AvParseAttitude(carrierAttitude, n - 4, words + 4);
    }
}

int AvStartPositionInfo::Find(const AvFieldTemplate &field, const char *asked)
{
    // Clearing first means a failed search leaves defaults, not the previous result. It also
    // empties name, so asked must not point into this object's own name.
    Initialize();
    const KwArray<KwString> &lines = field.startPositionLines;
    int i = 0;
    for (; i < lines.GetN(); ++i) {
        const char *text = LineText(lines[i], 'N');
        if (text != nullptr && strcmp(text, asked) == 0) {
            break;
        }
    }
    if (i >= lines.GetN()) {
        return 0;
    }
    name.Set(asked);
    // Starts after the matched line; an N line with empty text also ends the block, since LineText
    // gives "" and not null for it.
    for (++i; i < lines.GetN() && LineText(lines[i], 'N') == nullptr; ++i) {
        const char *command = LineText(lines[i], 'C');
        const char *property = LineText(lines[i], 'P');
        if (command != nullptr) {
            KwString c(command);
            commands.Append(c);
        } else if (property != nullptr) {
            ReadPropertyLine(property);
        }
    }
    return 1;
}

void AvStartPositionInfo::GetPositionAndAttitude(KwVec3 &position, KwAttitude &attitude) const
{
    position = KwVec3(0, 0, 0);
    attitude = KwAttitude(0, 0, 0);
    for (int i = 0; i < commands.GetN(); ++i) {
        KwArray<KwString, 16> words;
        KwSplitWords(words, commands[i].GetArray(), " \t", ",");
        // A keyword and three values are needed, so shorter commands are skipped.
        if (words.GetN() <= 3) {
            continue;
        }
        const int isPosition = strcmp(words[0].GetArray(), "POSITION") == 0;
        const int isAttitude = strcmp(words[0].GetArray(), "ATTITUDE") == 0;
        for (int k = 0; k < 3 && (isPosition || isAttitude); ++k) {
            double v;
            const int ok = isPosition ? AvParseLength(v, words[k + 1].GetArray())
                                      : AvParseAngle(v, words[k + 1].GetArray());
            // A word that fails to parse leaves its component unchanged, and a later line of the
            // same keyword overwrites an earlier one.
            if (ok == 1) {
                (isPosition ? static_cast<KwVec3 &>(position) : static_cast<KwVec3 &>(attitude))[k] = v;
            }
        }
    }
}

int AvGetStartPositionName(KwString &name, const AvFieldTemplate &field, int n)
{
    for (int i = 0; i < field.startPositionLines.GetN(); ++i) {
        const char *text = LineText(field.startPositionLines[i], 'N');
        // The count drops only on N lines: with n = 1 the first one lowers it to 0 and the second
        // matches. Repeated names count separately.
        if (text != nullptr && n-- == 0) {
            name.Set(text);
            return 1;
        }
    }
    return 0;
}
