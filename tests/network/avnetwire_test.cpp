// The messages of network play as a peer built from the protocol's tables
// sends them: each layout written out byte by byte (little-endian words,
// IEEE singles by their bit patterns, zero-padded texts), decoded field by
// field and encoded back from the same values byte for byte. A round trip
// cannot see two fields swapped in both the encoder and the decoder; these
// bytes can.

#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "network/avnetcommand.h"
#include "network/avnetframe.h"
#include "network/avnetpayload.h"

namespace {

// Comparing two of these with == checks length and content together, so an encoder that writes a
// byte too few or too many fails as surely as one that writes a wrong byte.
typedef std::vector<unsigned char> Bytes;

// A payload as the protocol's tables lay it out, field after field.
class Wire
{
public:
    // The command goes in first as a u32, so a payload built here has four bytes before its first
    // field. The totals worked out below count those four.
    explicit Wire(unsigned command)
    {
        U32(command);
    }
    // The low half goes first, and U16 puts the low byte first in turn: 0x01020304 comes out as 04
    // 03 02 01.
    Wire &U32(unsigned v)
    {
        return U16(v & 0xffffu).U16(v >> 16);
    }
    Wire &U16(unsigned v)
    {
        return U8(v & 0xffu).U8((v >> 8) & 0xffu);
    }
    // The cast keeps the low eight bits. Returning the object itself is what lets a layout be
    // written as one chain of calls.
    Wire &U8(unsigned v)
    {
        bytes.push_back((unsigned char)v);
        return *this;
    }
    // Taking bits instead of a float keeps the expected bytes apart from the conversion under
    // test: 1.5 is given as 0x3fc00000 and written 00 00 c0 3f.
    Wire &F32(unsigned bits)  // the single's bit pattern, written like a u32
    {
        return U32(bits);
    }
    // A fixed field: the text, then zeros up to its size.
    Wire &Field(const char *text, size_t size)
    {
        // The text is measured once. A text of exactly `size` characters would fill the field and
        // leave no zero, and a longer one would be cut, so the samples stay shorter than their
        // fields.
        const size_t n = strlen(text);
        for (size_t i = 0; i < size; ++i) {
            U8(i < n ? (unsigned char)text[i] : 0u);
        }
        return *this;
    }
    // The size is the length plus one, which leaves room for just one zero: "ACE" takes four
    // bytes, with no padding to a word boundary.
    Wire &Text(const char *text)  // a text and its zero
    {
        return Field(text, strlen(text) + 1);
    }
    // Public, so that a chain can end in .bytes. The Wire in such a chain is a temporary, and the
    // bytes have to be copied out before the statement ends.
    Bytes bytes;
};

// Bit patterns of the singles the fixtures carry.
const unsigned kOneAndAHalf = 0x3fc00000u, kHundred = 0x42c80000u, kMinusQuarter = 0xbe800000u;
// A single holds these values exactly, so the decoded fields can be compared with == and need no
// tolerance.
const unsigned kHalf = 0x3f000000u, kTwo = 0x40000000u, kThree = 0x40400000u, kMinusTwo = 0xc0000000u;
// 9000 is 1.0986328125 times 2 to the 13th: the exponent field is 127 + 13 = 140 and the fraction
// bits are 0x0ca000, which together give 0x460ca000.
const unsigned kThousand = 0x447a0000u, kNineThousand = 0x460ca000u, kMinusOne = 0xbf800000u;

// Runs an encoder on a prefilled buffer of the largest payload size and returns as many bytes as
// it reports to have written.
Bytes Encoded(const std::function<int(unsigned char *)> &encode)
{
    unsigned char buf[AVNET_PAYLOAD_MAX];
    memset(buf, 0xcd, sizeof(buf));  // a byte the encoder leaves would show
    const int n = encode(buf);
    // A result of zero or less gives an empty vector. Without the check a negative count would put
    // the end of the range before its start.
    return Bytes(buf, buf + (n > 0 ? n : 0));
}

// One layout: its bytes, the encoder fed the values they stand for, and the
// decoder's record checked field by field against the same values.
struct Layout {
    // Printed when a check fails. Names may repeat, as "bare", "log-on" and "environment" do, so
    // it is a label and not a key.
    const char *name;
    Bytes wire;
    // Written as a number of its own and not taken from wire.size(), so that a slip in the
    // hand-written bytes is caught before the encoder or decoder is blamed.
    size_t length;  // the total the table gives
    // May be null for a form that is only received; the encoding test passes over such an entry.
    std::function<int(unsigned char *)> encode;
    // Returns nothing because the ASSERT macros leave a function by a plain return. A failed
    // ASSERT therefore ends this one check and the loop over the layouts goes on.
    std::function<void(const Bytes &)> decode;  // asserts every field
};

// Builds the shortest messages: a command with one u32, a command alone, and the log-on. The
// stored functions outlive this call, so they capture by value.
std::vector<Layout> WordAndBareLayouts()
{
    struct Word {
        const char *name;
        int command;
        unsigned value;
    };
    // Several values tell byte orders apart: 0x0a0b0c0d has four different bytes, and 0x00010002
    // has different halves, so a swap of bytes or words changes the result.
    const Word words[] = {{"error", AVNETCMD_ERROR, 4u},
                          {"version", AVNETCMD_VERSION, 20060828u},
                          {"your airplane", AVNETCMD_YOURAIRPLANE, 0x0a0b0c0du},
                          {"resend airplane", AVNETCMD_RESENDAIRPLANE, 77u},
                          {"resend ground", AVNETCMD_RESENDGROUND, 0x00010002u},
                          {"allow missiles", AVNETCMD_ALLOWAAMAGM, 1u},
                          {"allow unguided", AVNETCMD_ALLOWUNGUIDED, 0u},
                          {"show user name", AVNETCMD_SHOWUSERNAME, 4000u}};
    std::vector<Layout> all;
    for (const Word &w : words) {
        // The total is 4 bytes of command and 4 of value. The lambdas copy w, since the array it
        // refers to is gone once this function returns.
        all.push_back({w.name, Wire(w.command).U32(w.value).bytes, 8,
                       [w](unsigned char *b) { return AvEncodeWordPayload(b, w.command, w.value); },
                       [w](const Bytes &p) {
                           unsigned value = 0;
                           // The command is passed in as well as the bytes, because the same
                           // decoder serves all the one-word messages.
                           ASSERT_EQ(1, AvDecodeWordPayload(value, w.command, p.data(), (int)p.size()));
                           EXPECT_EQ(w.value, value);
                       }});
    }
    // Two of these, ENVIRONMENT and LISTPLAYERS, also have a longer form with fields, which
    // TextAndListLayouts covers. Here they are the command alone.
    for (int command : {AVNETCMD_JOINAPPROVED, AVNETCMD_JOINREJECTED, AVNETCMD_TESTAIRPLANE, AVNETCMD_KILLSERVER,
                        AVNETCMD_SCENERYDONE, AVNETCMD_RESENDJOIN, AVNETCMD_REVIVEGROUND, AVNETCMD_ENVIRONMENT,
                        AVNETCMD_LISTPLAYERS}) {
        // With nothing after the command there is no field to check, so the decode function is
        // empty and the entry counts for its length and its encoding.
        all.push_back({"bare", Wire((unsigned)command).bytes, 4,
                       [command](unsigned char *b) { return AvEncodeBarePayload(b, command); },
                       [](const Bytes &) {}});
    }
    // The version this program speaks, and an older one the server accepts.
    for (unsigned version : {20060828u, 20040618u}) {
        const AvNetLogOn logOn = {"ACE_PILOT", version};
        // 4 bytes of command, 16 of name and 4 of version make 24. The nine letters of the name
        // are followed by seven zeros.
        all.push_back({"log-on", Wire(AVNETCMD_LOGON).Field("ACE_PILOT", 16).U32(version).bytes, 24,
                       [logOn](unsigned char *b) { return AvEncodeLogOn(b, logOn); },
                       [version](const Bytes &p) {
                           AvNetLogOn r;
                           ASSERT_EQ(1, AvDecodeLogOn(r, p.data(), (int)p.size()));
                           EXPECT_STREQ("ACE_PILOT", r.userName);
                           EXPECT_EQ(version, r.version);
                       }});
    }
    return all;
}

// Builds the messages about one object or airplane, most of them of fixed size. Where a field may
// be absent or mean "none", the layout appears in more than one form.
std::vector<Layout> ObjectLayouts()
{
    std::vector<Layout> all;
    // The field's name, its flags, then position and attitude.
    const AvNetLoadField field = {"SAMPLE_FIELD", 1u, {1.5f, 100.0f, -0.25f}, {0.5f, 2.0f, 3.0f}};
    // The total is 4 + 32 + 4 + 12 + 12 = 64. All six floats differ, so two swapped axes, or
    // position taken for attitude, would show.
    all.push_back({"load field",
                   Wire(AVNETCMD_LOADFIELD)
                       .Field("SAMPLE_FIELD", 32)
                       .U32(1)
                       .F32(kOneAndAHalf).F32(kHundred).F32(kMinusQuarter)
                       .F32(kHalf).F32(kTwo).F32(kThree)
                       .bytes,
                   64, [field](unsigned char *b) { return AvEncodeLoadField(b, field); },
                   [](const Bytes &p) {
                       AvNetLoadField r;
                       ASSERT_EQ(1, AvDecodeLoadField(r, p.data(), (int)p.size()));
                       EXPECT_STREQ("SAMPLE_FIELD", r.field);
                       EXPECT_EQ(1u, r.flags);
                       EXPECT_EQ(1.5f, r.position[0]);
                       EXPECT_EQ(100.0f, r.position[1]);
                       EXPECT_EQ(-0.25f, r.position[2]);
                       EXPECT_EQ(0.5f, r.attitude[0]);
                       EXPECT_EQ(2.0f, r.attitude[1]);
                       EXPECT_EQ(3.0f, r.attitude[2]);
                   }});

    // IFF, a reserved word, the two names, then the load words.
    const AvNetJoinRequest join = {2, "SAMPLE_JET", "RW18", 1, 80, 1};
    // The part common to both forms of the request: 4 + 2 + 2 + 32 + 32 = 72 bytes. It is kept
    // apart so that the form without a load can use the same bytes.
    const Bytes joinHead = Wire(AVNETCMD_JOINREQUEST).U16(2).U16(0).Field("SAMPLE_JET", 32).Field("RW18", 32).bytes;
    Bytes joinWire = joinHead;
    // Three little-endian 16-bit words, 1, 80 and 1, written as single bytes. They bring the 72
    // bytes of the head to 78.
    for (unsigned char c : {1, 0, 80, 0, 1, 0}) {
        joinWire.push_back(c);
    }
    all.push_back({"join request", joinWire, 78, [join](unsigned char *b) { return AvEncodeJoinRequest(b, join); },
                   [](const Bytes &p) {
                       AvNetJoinRequest r;
                       ASSERT_EQ(1, AvDecodeJoinRequest(r, p.data(), (int)p.size()));
                       EXPECT_EQ(2, r.iff);
                       EXPECT_STREQ("SAMPLE_JET", r.airplane);
                       EXPECT_STREQ("RW18", r.startPosition);
                       EXPECT_EQ(1, r.hasLoad);
                       EXPECT_EQ(80, r.fuelPercent);
                       EXPECT_EQ(1, r.smoke);
                   }});
    // A peer that sends no load stops at byte 72.
    all.push_back({"join request without load", joinHead, 72, nullptr, [](const Bytes &p) {
                       AvNetJoinRequest r;
                       ASSERT_EQ(1, AvDecodeJoinRequest(r, p.data(), (int)p.size()));
                       EXPECT_EQ(2, r.iff);
                       EXPECT_STREQ("RW18", r.startPosition);
                       EXPECT_EQ(0, r.hasLoad);
                   }});

    struct Event {
        const char *name;
        int command;
    };
    // The three messages differ in their command alone, so one layout of 4 + 4 + 2 + 2 = 12 bytes
    // serves them all.
    for (const Event &e : {Event{"leave airplane", AVNETCMD_LEAVEAIRPLANE}, Event{"airplane dead", AVNETCMD_AIRPLANEDEAD},
                           Event{"ground dead", AVNETCMD_GROUNDDEAD}}) {
        const int command = e.command;
        // The id 0x0102 is written 02 01 00 00. Its two low bytes differ, so a reversed order
        // would be seen; the 16-bit flag is followed by a zero word.
        all.push_back({e.name, Wire((unsigned)command).U32(0x00000102u).U16(1).U16(0).bytes, 12,
                       [command](unsigned char *b) {
                           // The command is captured by value because it is a local of the loop
                           // body, which has ended by the time a test calls this.
                           return AvEncodeObjectEvent(b, command, AvNetObjectEvent{0x102u, 1});
                       },
                       [command](const Bytes &p) {
                           AvNetObjectEvent r;
                           ASSERT_EQ(1, AvDecodeObjectEvent(r, command, p.data(), (int)p.size()));
                           EXPECT_EQ(0x102u, r.id);
                           EXPECT_EQ(1, r.flag);
                       }});
    }

    // The object, then its target: none is -1.
    all.push_back({"target", Wire(AVNETCMD_TARGET).U32(7).U32(1).U32(0xffffffffu).U32(0).bytes, 20,
                   [](unsigned char *b) { return AvEncodeTarget(b, AvNetTarget{7, 1, -1, 0}); },
                   [](const Bytes &p) {
                       // The record is filled by the decoder alone. Its -1 has to come from the
                       // four 0xff bytes, so the id must be read as signed.
                       AvNetTarget r;
                       ASSERT_EQ(1, AvDecodeTarget(r, p.data(), (int)p.size()));
                       EXPECT_EQ(7, r.id);
                       EXPECT_EQ(1, r.isAirplane);
                       EXPECT_EQ(-1, r.targetId);
                       EXPECT_EQ(0, r.targetIsAirplane);
                   }});
    // Here the two airplane flags are the other way round from the case before, 0 and then 1. A
    // decoder that took one flag for the other could not pass both.
    all.push_back({"target a ground object", Wire(AVNETCMD_TARGET).U32(3).U32(0).U32(12).U32(1).bytes, 20,
                   [](unsigned char *b) { return AvEncodeTarget(b, AvNetTarget{3, 0, 12, 1}); },
                   [](const Bytes &p) {
                       AvNetTarget r;
                       ASSERT_EQ(1, AvDecodeTarget(r, p.data(), (int)p.size()));
                       EXPECT_EQ(3, r.id);
                       EXPECT_EQ(0, r.isAirplane);
                       EXPECT_EQ(12, r.targetId);
                       EXPECT_EQ(1, r.targetIsAirplane);
                   }});

    // Victim, attacker (none: -1), damage and weapon kind.
    all.push_back({"damage", Wire(AVNETCMD_DAMAGE).U32(1).U32(9).U32(0).U32(0xffffffffu).U16(35).U16(3).bytes, 24,
                   [](unsigned char *b) { return AvEncodeDamage(b, AvNetDamage{1, 9, 0, -1, 35, 3}); },
                   [](const Bytes &p) {
                       // The order within a pair is the reverse of the target message: the
                       // airplane flag comes first and the id second, for victim and attacker
                       // alike.
                       AvNetDamage r;
                       ASSERT_EQ(1, AvDecodeDamage(r, p.data(), (int)p.size()));
                       EXPECT_EQ(1, r.victimIsAirplane);
                       EXPECT_EQ(9, r.victimId);
                       EXPECT_EQ(0, r.attackerIsAirplane);
                       EXPECT_EQ(-1, r.attackerId);
                       EXPECT_EQ(35, r.damage);
                       EXPECT_EQ(3, r.weaponKind);
                   }});
    // The total is 4 + 4 + 2 + 2 = 12. The value 5 stands right after the id and two zero bytes
    // close the payload.
    all.push_back({"dogfight", Wire(AVNETCMD_DOGFIGHT).U32(0x0a0bu).U16(5).U16(0).bytes, 12,
                   [](unsigned char *b) { return AvEncodeDogfight(b, AvNetDogfight{0x0a0bu, 5}); },
                   [](const Bytes &p) {
                       AvNetDogfight r;
                       ASSERT_EQ(1, AvDecodeDogfight(r, p.data(), (int)p.size()));
                       EXPECT_EQ(0x0a0bu, r.id);
                       EXPECT_EQ(5u, r.value);
                   }});
    // The request has the two angles alone, the answer the airplane first.
    all.push_back({"server view request", Wire(AVNETCMD_SERVERVIEWREQUEST).F32(kHalf).F32(kMinusQuarter).bytes, 12,
                   [](unsigned char *b) {
                       // The id in the record has no place in the request and does not reach the
                       // bytes, which end after two floats: 4 + 4 + 4 = 12.
                       return AvEncodeServerView(b, AVNETCMD_SERVERVIEWREQUEST, AvNetServerView{0, 0.5f, -0.25f});
                   },
                   [](const Bytes &p) {
                       // Only the angles are checked, because the request carries no id from which
                       // r.id could be filled.
                       AvNetServerView r;
                       ASSERT_EQ(1, AvDecodeServerView(r, AVNETCMD_SERVERVIEWREQUEST, p.data(), (int)p.size()));
                       EXPECT_EQ(0.5f, r.heading);
                       EXPECT_EQ(-0.25f, r.pitch);
                   }});
    // The same encoder and decoder as for the request, told by the command to put the id before
    // the angles, which makes 16 bytes in place of 12.
    all.push_back({"server view", Wire(AVNETCMD_SERVERVIEW).U32(21).F32(kHalf).F32(kMinusQuarter).bytes, 16,
                   [](unsigned char *b) {
                       return AvEncodeServerView(b, AVNETCMD_SERVERVIEW, AvNetServerView{21, 0.5f, -0.25f});
                   },
                   [](const Bytes &p) {
                       AvNetServerView r;
                       ASSERT_EQ(1, AvDecodeServerView(r, AVNETCMD_SERVERVIEW, p.data(), (int)p.size()));
                       EXPECT_EQ(21u, r.id);
                       EXPECT_EQ(0.5f, r.heading);
                       EXPECT_EQ(-0.25f, r.pitch);
                   }});
    return all;
}

// ADDOBJECT of an airplane without and with a name text, and of a ground
// object with and without its tag: 92, 140, 148 and 100 bytes.
std::vector<Layout> AddObjectLayouts()
{
    // Gives the part that all four forms begin with. It returns a Wire by value, so a caller can
    // go on appending the tag and the ground words to its own copy.
    auto head = [](unsigned kind, unsigned remote, unsigned id, unsigned iff, const char *user, const char *name) {
        // Up to the attitude it is 4 + 2 + 2 + 4 + 2 + 2 + 12 + 12 = 40 bytes; the names add 16 +
        // 32 and the scenery id 4, which gives 92.
        return Wire(AVNETCMD_ADDOBJECT)
            .U16(kind).U16(remote).U32(id).U16(iff).U16(0)
            .F32(kOneAndAHalf).F32(kHundred).F32(kMinusQuarter)
            .F32(kHalf).F32(kTwo).F32(kThree)
            .Field(user, 16)
            .Field(name, 32)
            .U32(9);
    };
    // The counterpart of head: it fills a record with the values those bytes stand for. The
    // position, the attitude and the 9 of the scenery id are written in both places and must be
    // changed together.
    auto record = [](int kind, int remote, unsigned id, int iff, const char *user, const char *name) {
        AvNetAddObject o{};
        o.kind = kind;
        // The braces give the members not set below their initial values. The forms without a tag
        // rely on this, as nothing else sets hasTag, tag, groundFlags or primaryTarget for them.
        o.remote = remote;
        o.id = id;
        o.iff = iff;
        const float position[3] = {1.5f, 100.0f, -0.25f}, attitude[3] = {0.5f, 2.0f, 3.0f};
        memcpy(o.position, position, sizeof(position));
        memcpy(o.attitude, attitude, sizeof(attitude));
        // strcpy checks no size, so the sample names must fit the record's arrays together with
        // their zero.
        strcpy(o.userName, user);
        strcpy(o.templateName, name);
        o.sceneryId = 9;
        return o;
    };
    // Makes a decode function for a given record. The record is captured by value, since the
    // callers' records are locals of this function.
    auto check = [](const AvNetAddObject &want) {
        return [want](const Bytes &p) {
            AvNetAddObject r;
            ASSERT_EQ(1, AvDecodeAddObject(r, p.data(), (int)p.size()));
            EXPECT_EQ(want.kind, r.kind);
            EXPECT_EQ(want.remote, r.remote);
            EXPECT_EQ(want.id, r.id);
            EXPECT_EQ(want.iff, r.iff);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(want.position[i], r.position[i]) << i;
                EXPECT_EQ(want.attitude[i], r.attitude[i]) << i;
            }
            EXPECT_STREQ(want.userName, r.userName);
            EXPECT_STREQ(want.templateName, r.templateName);
            EXPECT_EQ(want.sceneryId, r.sceneryId);
            // The tag and the ground words are compared for the forms that lack them too, so a
            // decoder that left them unset would be found out.
            EXPECT_EQ(want.hasTag, r.hasTag);
            EXPECT_STREQ(want.tag, r.tag);
            EXPECT_EQ(want.groundFlags, r.groundFlags);
            EXPECT_EQ(want.primaryTarget, r.primaryTarget);
        };
    };
    std::vector<Layout> all;
    const AvNetAddObject plain = record(AVNETOBJECT_AIRPLANE, 1, 0x01020304u, 2, "", "SAMPLE_JET");
    // On the wire an airplane is kind 0 and a ground object kind 1. The literals in head state
    // that independently of the AVNETOBJECT names used in the record.
    all.push_back({"add airplane", head(0, 1, 0x01020304u, 2, "", "SAMPLE_JET").bytes, 92,
                   [plain](unsigned char *b) { return AvEncodeAddObject(b, plain); }, check(plain)});
    AvNetAddObject named = record(AVNETOBJECT_AIRPLANE, 0, 5u, 3, "ACE", "SAMPLE_JET");
    named.hasTag = 1;
    strcpy(named.tag, "ACE");
    // The name text adds a field of 48 bytes to the 92. The user name thus appears twice, once in
    // its 16-byte field and once in the tag.
    all.push_back({"add named airplane", head(0, 0, 5u, 3, "ACE", "SAMPLE_JET").Field("ACE", 48).bytes, 140,
                   [named](unsigned char *b) { return AvEncodeAddObject(b, named); }, check(named)});
    AvNetAddObject target = record(AVNETOBJECT_GROUND, 1, 0x0100u, 1, "", "SAMPLE_TANK");
    target.hasTag = 1;
    strcpy(target.tag, "TANK_1");
    target.groundFlags = 6;
    target.primaryTarget = 1;
    // 92 + 48 for the tag + 4 + 4 for the flags and the primary target = 148.
    all.push_back({"add ground object", head(1, 1, 0x0100u, 1, "", "SAMPLE_TANK").Field("TANK_1", 48).U32(6).U32(1).bytes,
                   148, [target](unsigned char *b) { return AvEncodeAddObject(b, target); }, check(target)});
    const AvNetAddObject bare = record(AVNETOBJECT_GROUND, 1, 0x0100u, 1, "", "SAMPLE_TANK");
    // The two ground words stay even when the tag is absent: 92 + 8 = 100. The head is the same as
    // in the case before, so only the total length can tell a receiver whether a tag follows.
    all.push_back({"add ground object without tag", head(1, 1, 0x0100u, 1, "", "SAMPLE_TANK").U32(0).U32(0).bytes, 100,
                   [bare](unsigned char *b) { return AvEncodeAddObject(b, bare); }, check(bare)});
    return all;
}

// Builds the messages whose size depends on their content: texts, lists of ids, pairs and names.
// The environment, of fixed size, is here too.
std::vector<Layout> TextAndListLayouts()
{
    std::vector<Layout> all;
    // The line has 12 characters and its zero, so the total is 4 + 4 + 13 = 21. The length is not
    // rounded to a multiple of four.
    all.push_back({"airplane command", Wire(AVNETCMD_AIRPLANECOMMAND).U32(0x0203u).Text("INITFUEL 50%").bytes, 21,
                   [](unsigned char *b) { return AvEncodeAirplaneCommand(b, AvNetAirplaneCommand{0x0203u, "INITFUEL 50%"}); },
                   [](const Bytes &p) {
                       AvNetAirplaneCommand r;
                       ASSERT_EQ(1, AvDecodeAirplaneCommand(r, p.data(), (int)p.size()));
                       EXPECT_EQ(0x0203u, r.id);
                       EXPECT_STREQ("INITFUEL 50%", r.line);
                   }});
    // (text length + 16) rounded down to a multiple of 4: 15 gives 28.
    all.push_back({"text", Wire(AVNETCMD_TEXTMESSAGE).U32(0).U32(0).Text("pilot: on final").bytes, 28,
                   [](unsigned char *b) { return AvEncodeText(b, "pilot: on final"); },
                   [](const Bytes &p) {
                       AvNetText r;
                       ASSERT_EQ(1, AvDecodeText(r, p.data(), (int)p.size()));
                       EXPECT_STREQ("pilot: on final", r.text);
                   }});
    // 4 + 4 + 14 characters + 1 = 23, again without rounding, unlike the text message above.
    all.push_back({"config line", Wire(AVNETCMD_CONFIGLINE).U32(0).Text("NOEXAIRVW TRUE").bytes, 23,
                   [](unsigned char *b) { return AvEncodeConfigLine(b, "NOEXAIRVW TRUE"); },
                   [](const Bytes &p) {
                       AvNetConfigLine r;
                       ASSERT_EQ(1, AvDecodeConfigLine(r, p.data(), (int)p.size()));
                       EXPECT_STREQ("NOEXAIRVW TRUE", r.line);
                   }});
    // Flying (bit 0) with IFF 2 in bits 16-23; a name length + 17 bytes.
    all.push_back({"player", Wire(AVNETCMD_LISTPLAYERS).U32(0x00020001u).U32(44).U32(0).Text("ACE").bytes, 20,
                   [](unsigned char *b) { return AvEncodePlayer(b, AvNetPlayer{0x00020001u, 44, "ACE"}); },
                   [](const Bytes &p) {
                       AvNetPlayer r;
                       ASSERT_EQ(1, AvDecodePlayer(r, p.data(), (int)p.size()));
                       EXPECT_EQ(0x00020001u, r.flags);
                       EXPECT_EQ(44u, r.id);
                       EXPECT_STREQ("ACE", r.name);
                   }});
    // The S>C environment: 1, day (0) or night (1), the option bits, wind
    // and visibility.
    for (int night : {0, 1}) {
        // The record is built from the names and the bytes below hold 0xc9 as a number, so giving
        // one of these flags another bit would fail here. As a constant it can be used in the
        // lambda without being captured.
        const unsigned options = AVNETENV_FOG | AVNETENV_BLACKOUT_SENT | AVNETENV_LANDANYWHERE | AVNETENV_LANDANYWHERE_SENT;
        // 4 + 2 + 2 + 4 + 12 + 4 = 28 bytes. Running it for day and night makes sure the second
        // word follows the record and is not a fixed value.
        all.push_back({"environment",
                       Wire(AVNETCMD_ENVIRONMENT)
                           .U16(1).U16((unsigned)night).U32(0xc9)
                           .F32(kMinusOne).F32(kHalf).F32(kTwo)
                           .F32(kNineThousand)
                           .bytes,
                       28,
                       [night](unsigned char *b) {
                           return AvEncodeEnvironment(b, AvNetEnvironment{night, options, {-1.0f, 0.5f, 2.0f}, 9000.0f});
                       },
                       [night](const Bytes &p) {
                           AvNetEnvironment r;
                           ASSERT_EQ(1, AvDecodeEnvironment(r, p.data(), (int)p.size()));
                           EXPECT_EQ(night, r.night);
                           EXPECT_EQ(0xc9u, r.options);
                           EXPECT_EQ(-1.0f, r.wind[0]);
                           EXPECT_EQ(0.5f, r.wind[1]);
                           EXPECT_EQ(2.0f, r.wind[2]);
                           EXPECT_EQ(9000.0f, r.visibility);
                       }});
    }
    // (kind, count) pairs: four AIM9 (kind 1) and 20 rockets (kind 4).
    all.push_back({"weapon load", Wire(AVNETCMD_WEAPONLOAD).U32(6).U16(4).U16(1).U16(4).U16(4).U16(20).bytes, 18,
                   [](unsigned char *b) {
                       // The count is the number of 16-bit values and not of pairs: two pairs give
                       // 4, and the payload is 4 + 4 + 2 + 8 = 18 bytes.
                       AvNetWeaponLoad w{6, 4, {1, 4, 4, 20}};
                       return AvEncodeWeaponLoad(b, w);
                   },
                   [](const Bytes &p) {
                       AvNetWeaponLoad r;
                       ASSERT_EQ(1, AvDecodeWeaponLoad(r, p.data(), (int)p.size()));
                       EXPECT_EQ(6u, r.id);
                       // An ASSERT, so that a wrong count ends the check before the values are
                       // indexed.
                       ASSERT_EQ(4, r.count);
                       EXPECT_EQ(1, r.values[0]);
                       EXPECT_EQ(4, r.values[1]);
                       EXPECT_EQ(4, r.values[2]);
                       EXPECT_EQ(20, r.values[3]);
                   }});
    // This list has no kind: the count follows the command directly, so two ids make 4 + 4 + 8 =
    // 16 bytes.
    all.push_back({"query air state", Wire(AVNETCMD_QUERYAIRSTATE).U32(2).U32(11).U32(0x1000u).bytes, 16,
                   [](unsigned char *b) {
                       static AvNetIdList l;
                       // A static list keeps its content from one call to the next, so the count
                       // and the ids are set anew on each call.
                       l.count = 2;
                       l.ids[0] = 11;
                       l.ids[1] = 0x1000u;
                       return AvEncodeIdList(b, AVNETCMD_QUERYAIRSTATE, l);
                   },
                   [](const Bytes &p) {
                       static AvNetIdList r;
                       ASSERT_EQ(1, AvDecodeIdList(r, AVNETCMD_QUERYAIRSTATE, p.data(), (int)p.size()));
                       ASSERT_EQ(2, r.count);
                       EXPECT_EQ(11u, r.ids[0]);
                       EXPECT_EQ(0x1000u, r.ids[1]);
                   }});
    // The kind (1 ground objects), the count, the ids.
    all.push_back({"ground alive", Wire(AVNETCMD_GROUNDALIVE).U32(1).U32(1).U32(0x30u).bytes, 16,
                   [](unsigned char *b) {
                       // The same list type and encoder as for the query, but for this command the
                       // kind is written before the count, so it has to be set as well.
                       static AvNetIdList l;
                       l.kind = 1;
                       l.count = 1;
                       l.ids[0] = 0x30u;
                       return AvEncodeIdList(b, AVNETCMD_GROUNDALIVE, l);
                   },
                   [](const Bytes &p) {
                       static AvNetIdList r;
                       ASSERT_EQ(1, AvDecodeIdList(r, AVNETCMD_GROUNDALIVE, p.data(), (int)p.size()));
                       EXPECT_EQ(1u, r.kind);
                       ASSERT_EQ(1, r.count);
                       EXPECT_EQ(0x30u, r.ids[0]);
                   }});
    // 1, the number of names, two zeros, the names.
    all.push_back({"airplane list", Wire(AVNETCMD_AIRPLANELIST).U8(1).U8(2).U8(0).U8(0).Text("SAMPLE_JET").Text("SAMPLE_TANKER").bytes,
                   33,
                   [](unsigned char *b) {
                       // The list is written straight into the buffer as names are added, and
                       // Length gives the total: 4 + 4 + 11 + 14 = 33, with one zero after each
                       // name.
                       AvNetAirplaneList list(b);
                       list.Add("SAMPLE_JET");
                       list.Add("SAMPLE_TANKER");
                       return list.Length();
                   },
                   [](const Bytes &p) {
                       KwArray<KwString> names;
                       ASSERT_EQ(1, AvDecodeAirplaneList(names, p.data(), (int)p.size()));
                       // Checked with ASSERT because the lines after it index two names.
                       ASSERT_EQ(2, names.GetN());
                       EXPECT_STREQ("SAMPLE_JET", names[0].GetArray());
                       EXPECT_STREQ("SAMPLE_TANKER", names[1].GetArray());
                   }});
    return all;
}

// Joins the four groups in one list. A new group of layouts has to be added to the loop below, or
// none of the tests will see it.
std::vector<Layout> AllLayouts()
{
    std::vector<Layout> all;
    for (auto part : {WordAndBareLayouts, ObjectLayouts, AddObjectLayouts, TextAndListLayouts}) {
        // The vector returned by part() lives until the loop ends, so the references into it hold
        // while the elements are copied.
        for (Layout &l : part()) {
            all.push_back(l);
        }
    }
    return all;
}

// Calls neither encoder nor decoder: it holds the hand-written bytes against the hand-written
// totals, so that the other two tests start from sound fixtures.
TEST(AvNetWire, EveryLayoutHasTheLengthOfItsTable)
{
    for (const Layout &l : AllLayouts()) {
        EXPECT_EQ(l.length, l.wire.size()) << l.name;
    }
}

TEST(AvNetWire, PeersBytesDecodeFieldByField)
{
    for (const Layout &l : AllLayouts()) {
        // The checks sit in lambdas that don't know which layout they belong to; the trace adds
        // its name to their failure messages.
        SCOPED_TRACE(l.name);
        l.decode(l.wire);
    }
}

TEST(AvNetWire, TheSameValuesEncodeToThePeersBytes)
{
    for (const Layout &l : AllLayouts()) {
        // A layout without an encoder is only received; calling the empty function would throw.
        if (l.encode) {
            EXPECT_EQ(l.wire, Encoded(l.encode)) << l.name;
        }
    }
}

// What a server reads on its connection: each frame's length word, then the
// payload; the decoders take the payloads as the frames hand them out.
TEST(AvNetWire, FramesCarryTheLengthWordBeforeThePayload)
{
    const Bytes error = Wire(AVNETCMD_ERROR).U32(1).bytes;
    const Bytes dead = Wire(AVNETCMD_AIRPLANEDEAD).U32(4).U16(0).U16(0).bytes;
    // The length word counts the payload alone: 8 for the error message, not 12 with the word
    // itself.
    Bytes stream = {8, 0, 0, 0};
    stream.insert(stream.end(), error.begin(), error.end());
    stream.insert(stream.end(), {12, 0, 0, 0});
    stream.insert(stream.end(), dead.begin(), dead.end());

    Bytes written(4 + error.size());
    AvWriteFrame(written.data(), error.data(), (int)error.size());
    // The first frame is 4 + 8 = 12 bytes, so this compares the writer's output with just that
    // part of the stream.
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 12), written);

    AvFrameAssembler in;
    unsigned declared = 0;
    std::vector<Bytes> payloads;
    // Both frames arrive in a single call, so the assembler has to go on to the second after
    // handing out the first. The callback copies the bytes, and the test needs no pointer after it
    // returns.
    ASSERT_EQ(1, in.Feed(stream.data(), (int)stream.size(), declared, [&](const unsigned char *p, int n) {
        payloads.emplace_back(p, p + n);
        return true;
    }));
    ASSERT_EQ(2u, payloads.size());
    EXPECT_EQ(error, payloads[0]);
    EXPECT_EQ(dead, payloads[1]);
    AvNetObjectEvent e;
    // The frame's payload goes to the decoder unchanged, which shows that the length word has been
    // taken off and the command comes first.
    ASSERT_EQ(1, AvDecodeObjectEvent(e, AVNETCMD_AIRPLANEDEAD, payloads[1].data(), (int)payloads[1].size()));
    EXPECT_EQ(4u, e.id);
}

}  // namespace
