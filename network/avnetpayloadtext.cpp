// The payloads that carry texts: chat, airplane command lines, flight
// configuration lines, player lines and the airplane list.

#include <string.h>

#include "network/avnetcommand.h"
#include "network/avnetpayload.h"
#include "network/avpayloadio.h"

// Turns text payloads into bytes and back. Each encoder writes its fields through an
// AvPayloadWriter and returns the length to send; the matching decoder reads them in the same
// order, so a field changed in one must change in the other. Decoders hand back the reader's Ok().
// AvNetAirplaneList instead grows one payload name by name in the caller's buffer, which must
// outlive it.
int AvEncodeText(unsigned char *buf, const char *text)
{
    AvPayloadWriter w(buf, AVNET_PAYLOAD_BUFFER, AVNETCMD_TEXTMESSAGE);
    w.U32(0);
    w.U32(0);
    w.Text(text, AVNET_CHAT_MAX);
    // 13 is the command word, the two zero words and the text's closing zero (4 + 8 + 1). The
    // return rounds the total up to a multiple of 4: a text of 3 gives 16, one of 4 gives 20.
    int n = w.Length() - 13;  // the text's length
    return (n + 16) & ~3;
}

int AvDecodeText(AvNetText &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_TEXTMESSAGE);
    r.U32();
    r.U32();
    r.Text(out.text, AVNET_CHAT_MAX);
    return r.Ok();
}

// "50%" becomes "50%%", which a printf format prints as "50%" again. out needs AVNET_CHAT_MAX + 1
// bytes.
void AvDoublePercent(char *out, const char *text)
{
    const int room = AVNET_CHAT_MAX;
    int n = 0;
    for (const char *p = text; *p != 0 && n < room; ++p) {
        if (*p == '%') {
            // A pair is written whole or not at all, as a cut one would leave a single percent
            // sign at the end.
            if (n + 2 > room) {
                break;
            }
            out[n++] = '%';
        }
        out[n++] = *p;
    }
    out[n] = 0;
}

int AvEncodeAirplaneCommand(unsigned char *buf, const AvNetAirplaneCommand &r)
{
    AvPayloadWriter w(buf, AVNET_PAYLOAD_BUFFER, AVNETCMD_AIRPLANECOMMAND);
    w.U32(r.id);
    w.Text(r.line, AVNET_COMMANDLINE_MAX);
    return w.Length();
}

int AvDecodeAirplaneCommand(AvNetAirplaneCommand &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_AIRPLANECOMMAND);
    out.id = r.U32();
    r.Text(out.line, AVNET_COMMANDLINE_MAX);
    return r.Ok();
}

int AvEncodeConfigLine(unsigned char *buf, const char *line)
{
    AvPayloadWriter w(buf, AVNET_PAYLOAD_BUFFER, AVNETCMD_CONFIGLINE);
    w.U32(0);
    w.Text(line, AVNET_CONFIGLINE_MAX);
    return w.Length();
}

int AvDecodeConfigLine(AvNetConfigLine &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_CONFIGLINE);
    r.U32();
    r.Text(out.line, AVNET_CONFIGLINE_MAX);
    return r.Ok();
}

int AvEncodePlayer(unsigned char *buf, const AvNetPlayer &r)
{
    AvPayloadWriter w(buf, AVNET_PAYLOAD_BUFFER, AVNETCMD_LISTPLAYERS);
    w.U32(r.flags);
    w.U32(r.id);
    w.U32(0);
    w.Text(r.name, AVNET_PLAYERNAME_MAX);
    return w.Length();
}

int AvDecodePlayer(AvNetPlayer &out, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_LISTPLAYERS);
    out.flags = r.U32();
    out.id = r.U32();
    r.U32();
    r.Text(out.name, AVNET_PLAYERNAME_MAX);
    return r.Ok();
}

AvNetAirplaneList::AvNetAirplaneList(unsigned char *buf) : buf(buf), length(0), count(0)
{
    Clear();
}

void AvNetAirplaneList::Clear()
{
    AvPayloadWriter w(buf, 8, AVNETCMD_AIRPLANELIST);
    w.U8(1);
    // The 5 bytes written plus 3 make 8: the names start there, behind the count at buf[5] and two
    // more bytes.
    length = w.Length() + 3;
    count = 0;
}

int AvNetAirplaneList::Add(const char *name)
{
    size_t n = strnlen(name, AVNET_COMMANDLINE_MAX);
    memcpy(buf + length, name, n);
    buf[length + n] = 0;
    length += (int)n + 1;
    buf[5] = (unsigned char)++count;
    // The test comes after the name is stored, so the buffer needs room for one full name beyond
    // AVNET_AIRPLANELIST_BYTES. On 1 the list is due to be sent and cleared.
    return count >= AVNET_AIRPLANELIST_NAMES || length > AVNET_AIRPLANELIST_BYTES ? 1 : 0;
}

int AvNetAirplaneList::Length() const
{
    return length;
}

int AvDecodeAirplaneList(KwArray<KwString> &names, const unsigned char *payload, int length)
{
    AvPayloadReader r(payload, length, AVNETCMD_AIRPLANELIST);
    r.U8();
    int count = (int)r.U8();
    r.Skip(2);
    char name[AVNET_COMMANDLINE_MAX + 1];
    for (int i = 0; i < count && r.Ok() && r.Remaining() > 0; ++i) {
        r.Text(name, AVNET_COMMANDLINE_MAX);
        if (names.Append(KwString(name)) != KWOK) {
            return 0;
        }
    }
    return r.Ok();
}
