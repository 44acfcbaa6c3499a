/*
 * Reads and writes the options of network play through one table, which ties each keyword to a
 * member of AvNetworkConfig and to the form of its value. Load splits a line into words, finds the
 * rule for the first and has Apply parse the second into the member. Save walks the same table and
 * prints each rule in a form that Apply takes back. A new option of an existing kind therefore
 * needs only its member, its row and the row count.
 */
#include "network/avnetworkconfig.h"

#include <stdio.h>
#include <string.h>

#include "core/avtext.h"
#include "core/kwreadtext.h"
#include "world/data/avunits.h"

namespace {

using C = AvNetworkConfig;

// The form of a rule's value. It picks the parser in Apply and the format in WriteRule, so a new
// kind needs a case in both.
enum Kind { FLAG, NUMBER, TEXT, SEND, ADDRESS, IGNORED };

// Only the member pointer that fits kind is set and the others are null, so kind has to be looked
// at before one is used. IGNORED sets none of them. low and high are inclusive and are checked for
// NUMBER alone.
struct ConfigRule {
    const char *keyword;
    Kind kind;
    int C::*number;
    char (C::*text)[AVNETCONFIG_TEXT_SIZE];
    AvNetAddress C::*address;
    int low, high;
    const char *unit;  // written after a number; the reader's KwReadInteger stops before it
};

ConfigRule Flag(const char *k, int C::*f)
{
    return ConfigRule{k, FLAG, f, nullptr, nullptr, 0, 1, ""};
}
ConfigRule Number(const char *k, int C::*f, int low, int high, const char *unit = "")
{
    return ConfigRule{k, NUMBER, f, nullptr, nullptr, low, high, unit};
}
ConfigRule Send(const char *k, int C::*f)
{
    return ConfigRule{k, SEND, f, nullptr, nullptr, 0, 0, ""};
}
ConfigRule Text(const char *k, char (C::*t)[AVNETCONFIG_TEXT_SIZE])
{
    return ConfigRule{k, TEXT, nullptr, t, nullptr, 0, 0, ""};
}
ConfigRule Address(const char *k, AvNetAddress C::*a)
{
    return ConfigRule{k, ADDRESS, nullptr, nullptr, a, 0, 0, ""};
}

// The lowest int is written as -kAnyInt - 1 in the table, because 2147483648 itself does not fit
// an int.
const int kAnyInt = 2147483647;  // numbers the reader holds to the int range

// In the file's order of meanings, which the writer keeps: a keyword that
// begins another comes after it only where the first would hide it, and
// none here does.
const ConfigRule kConfigRules[] = {
    Flag("USEMISSILE", &C::useMissile),
    Flag("SERVERWAIT", &C::serverWait),
    Text("DEFAULTHST", &C::defaultHost),
    Text("DEFAULTUSR", &C::defaultUser),
    Flag("RECORDCLNT", &C::recordClient),
    Flag("RECORDSRVR", &C::recordServer),
    Text("DEFLTFIELD", &C::defaultField),
    ConfigRule{"DFAIRPLANE", IGNORED, nullptr, nullptr, nullptr, 0, 0, ""},
    Text("DFSTPOSSVR", &C::serverStartPosition),
    Number("DEFIFFSRVR", &C::serverIff, 0, 3),
    Number("DEFIFFCLNT", &C::clientIff, 0, 3),
    Text("DFSTPOSCLI", &C::clientStartPosition),
    Flag("GROUNDFIRE", &C::groundFire),
    Number("PORTNUMBER", &C::port, 0, 65535),
    Flag("FREECLIENT", &C::freeClient),
    Flag("FREESERVER", &C::freeServer),
    Send("SENDBLKOUT", &C::sendBlackOut),
    Send("SENDLDAWHR", &C::sendLandAnywhere),
    Send("SENDMIDAIR", &C::sendMidAir),
    Flag("NOGUNSIGHT", &C::noGunSight),
    Flag("SAMEVERSIN", &C::sameVersionOnly),
    Number("SVRRESETTM", &C::serverResetMinutes, -kAnyInt - 1, kAnyInt, "min"),
    Number("ENTSVRAFTR", &C::enterServerAfter, -kAnyInt - 1, kAnyInt),
    Flag("USEUGWEAPN", &C::useUnguidedWeapon),
    Flag("DISABLCHAT", &C::disableChat),
    Number("SHWUSRNAME", &C::showUserName, -kAnyInt - 1, kAnyInt),
    Flag("SENDRDRALT", &C::sendRadarAltitude),
    Flag("NOEXTAIRVW", &C::noExternalAirplaneView),
    Flag("NOTIFYJOIN", &C::notifyJoin),
    Number("TESTAIRPLN", &C::testAirplanes, 0, AVNETCONFIG_MAX_TEST_AIRPLANES),
    Address("BINDADDR", &C::bindAddress),
    Number("IDLELOGOUT", &C::idleSeconds, 0, kAnyInt, "sec"),
};
// Stops the build when a row is added or lost until the count here is changed as well.
static_assert(sizeof(kConfigRules) / sizeof(kConfigRules[0]) == 32, "the file has 32 keywords");

// The result points into the table, so it stays valid; null means that no keyword matches the
// word.
const ConfigRule *FindConfigRule(const char *word)
{
    const int index = KwFindRule(kConfigRules, word);
    return index >= 0 ? &kConfigRules[index] : nullptr;
}

// A leading digit decides for a number, so 2 stores 2; any other word has to parse as TRUE or
// FALSE, which store 3 and 0. A refused word leaves option as it was.
int ReadSend(int &option, const char *word)
{
    if (word[0] >= '0' && word[0] <= '9') {
        option = KwReadInteger(word);
        return 1;
    }
    int yes;
    if (AvParseTrueFalse(yes, word) != 1) {
        return 0;
    }
    option = yes == 1 ? 3 : 0;
    return 1;
}

// A keyword without its value word is refused like a bad value: there is
// nothing to set it to.
int Apply(const ConfigRule &rule, C &c, const KwLineWords &words)
{
    // Tested before the word count, so DFAIRPLANE is accepted even with no value after it.
    if (rule.kind == IGNORED) {
        return 1;
    }
    if (words.Count() < 2) {
        return 0;
    }
    const char *value = words.Word(1);
    switch (rule.kind) {
    case FLAG: return AvParseTrueFalse(c.*rule.number, value);
    case SEND: return ReadSend(c.*rule.number, value);
    case TEXT: return AvSetNetworkConfigText(c.*rule.text, value);
    case ADDRESS: return AvParseDottedAddress(c.*rule.address, value) == 1 ? 1 : 0;  // no names
    // NUMBER leaves the switch here and is handled below.
    default: break;
    }
    // The number is checked before it is stored, so a refused one leaves the option alone:
    // PORTNUMBER 65536 is above high and gives 0.
    int n = KwReadInteger(value);
    if (n < rule.low || n > rule.high) {
        return 0;
    }
    c.*rule.number = n;
    return 1;
}

// The rule's line as the reader takes it back; nothing for a keyword that
// is only read.
void WriteRule(FILE *fp, const ConfigRule &rule, const C &c)
{
    switch (rule.kind) {
    case FLAG: fprintf(fp, "%s %s\n", rule.keyword, AvTrueFalseString(c.*rule.number)); break;
    // The quotes make the reader take a text with blanks as one word.
    case TEXT: fprintf(fp, "%s \"%s\"\n", rule.keyword, c.*rule.text); break;
    // The unit follows the digits directly, so 30 minutes become SVRRESETTM 30min, still a single
    // word.
    case NUMBER:
    case SEND: fprintf(fp, "%s %d%s\n", rule.keyword, c.*rule.number, rule.unit); break;
    case ADDRESS: {
        const unsigned char *b = (c.*rule.address).byte;
        fprintf(fp, "%s %d.%d.%d.%d\n", rule.keyword, b[0], b[1], b[2], b[3]);
        break;
    }
    case IGNORED: break;
    }
}

// Cuts a longer text to 255 characters and its zero; option must have AVNETCONFIG_TEXT_SIZE bytes.
void CopyText(char *option, const char *text)
{
    snprintf(option, AVNETCONFIG_TEXT_SIZE, "%s", text);
}

}  // namespace

int AvSetNetworkConfigText(char *option, const char *text)
{
    // Save puts the text between double quotes on one line, so a quote or a line break inside it
    // would end it early when read back.
    if (text == nullptr || strpbrk(text, "\"\r\n") != nullptr) {
        return 0;
    }
    CopyText(option, text);
    return 1;
}

int AvNetworkConfig::Load(const char *fileName)
{
    KwTextFile file(fileName);
    if (!file.IsOpen()) {
        KwLogAt(KWLOG_ERROR, fileName, 0, "Cannot open network config file.\n");
        return 0;
    }
    int ok = 1;
    KWRESULT read = file.ReadLines([this, &ok](const char *line) {
        // KEEP_CASE leaves names and other texts as they are typed in the file.
        KwLineWords words(line, KwLineWords::KEEP_CASE);
        const ConfigRule *rule = words.Count() > 0 ? FindConfigRule(words.Word(0)) : nullptr;
        if (rule != nullptr && Apply(*rule, *this, words) != 1) {
            KwReadError("Unrecognized command [%s]", line);
            ok = 0;
        }
        // False after a refused line is what ends the read.
        return ok == 1;
    });
    return ok == 1 && read == KWOK ? 1 : 0;
}

int AvNetworkConfig::Save(const char *fileName) const
{
    FILE *fp = fopen(fileName, "w");
    if (fp == nullptr) {
        return 0;
    }
    for (const ConfigRule &rule : kConfigRules) {
        WriteRule(fp, rule, *this);
    }
    // ferror needs the stream still open, so it is asked before fclose. fclose stands first in the
    // condition below so that the file is closed even after a failed write, and its own result
    // counts because buffered text may reach the disk only then.
    int written = ferror(fp) == 0;
    return fclose(fp) == 0 && written ? 1 : 0;
}
