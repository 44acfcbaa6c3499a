/*
 * Checks the payload encoders against exact bytes and lengths, then gives cut or altered payloads
 * to the classifiers and decoders. Layouts() builds one good sample of each layout through
 * Encoded(); three tests shorten or change a copy of a sample, and Classify() asks the side that
 * would receive it. The remaining tests fill buffers by hand to check declared counts,
 * unterminated texts, list limits and which commands each side knows. Numbers go on the wire low
 * byte first, and the offsets in the tables count from the command word at 0.
 */
#include "network/avnetpayload.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "core/avpack.h"
#include "network/avnetcommand.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// The encoder returns the payload's length and must stay within AVNET_PAYLOAD_MAX bytes. Just that
// many bytes are copied out, so comparing the result checks length and content together.
Bytes Encoded(const std::function<int(unsigned char *)> &encode)
{
    unsigned char buf[AVNET_PAYLOAD_MAX];
    memset(buf, 0xcd, sizeof(buf));  // bytes the encoder leaves would show
    int n = encode(buf);
    return Bytes(buf, buf + n);
}

// The bytes a peer of this protocol expects, written out by hand.
TEST(AvNetPayload, LogOnAndTextGoOnTheWireAsPeersExpect)
{
    AvNetLogOn logOn = {"pilot", AVNET_VERSION};
    // The command word, a name field of 16 bytes filled up with zeros, and the version at 20 make
    // 24 bytes.
    const Bytes logOnBytes = {1, 0, 0, 0, 'p', 'i', 'l', 'o', 't', 0, 0, 0,    0,    0,    0,
                              0, 0, 0, 0, 0,   0x9c, 0x1a, 0x32, 0x01};
    EXPECT_EQ(logOnBytes, Encoded([&](unsigned char *b) { return AvEncodeLogOn(b, logOn); }));

    const Bytes text = {32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'h', 'i', '%', 0};
    EXPECT_EQ(text, Encoded([](unsigned char *b) { return AvEncodeText(b, "hi%"); }));
    // The text starts at 12, takes a closing zero and is rounded up to a multiple of 4: "a" needs
    // 14 bytes and gets 16, "abcd" needs 17 and gets 20. Lengths 243 and 300 both give 256, so a
    // longer text is cut and still ends in a zero.
    struct { std::string text; int length; } lengths[] = {
        {"", 16}, {"a", 16}, {"abcd", 20}, {std::string(243, 'x'), 256}, {std::string(300, 'x'), 256}};
    for (const auto &c : lengths) {
        Bytes b = Encoded([&](unsigned char *buf) { return AvEncodeText(buf, c.text.c_str()); });
        EXPECT_EQ((size_t)c.length, b.size()) << c.text.size();
        EXPECT_EQ(0, b.back()) << "the text ends inside its payload";
    }
}

TEST(AvNetPayload, AddObjectLaysItsFieldsAtTheirOffsets)
{
    AvNetAddObject o;
    memset(&o, 0, sizeof(o));
    o.kind = AVNETOBJECT_AIRPLANE;
    o.remote = 1;
    // Four different bytes, so that a wrong byte order shows.
    o.id = 0x01020304;
    o.iff = 2;
    o.position[0] = 1.5f;
    o.attitude[2] = -2.0f;
    strcpy(o.userName, "ACE");
    strcpy(o.templateName, "SAMPLE_JET");
    o.sceneryId = 9;
    Bytes b = Encoded([&](unsigned char *buf) { return AvEncodeAddObject(buf, o); });
    ASSERT_EQ(92u, b.size());
    // Kind is at 4 and the remote flag at 6, two bytes each; the id is at 8, iff at 12 and the
    // position at 16. 1.5f is 0x3fc00000, hence the closing 0, 0, 0xc0, 0x3f.
    EXPECT_EQ(Bytes({5, 0, 0, 0, 0, 0, 1, 0, 4, 3, 2, 1, 2, 0, 0, 0, 0, 0, 0xc0, 0x3f}), Bytes(b.begin(), b.begin() + 20));
    EXPECT_EQ(Bytes({0, 0, 0, 0xc0}), Bytes(b.begin() + 36, b.begin() + 40));
    EXPECT_EQ(std::string("ACE"), std::string((const char *)&b[40]));
    EXPECT_EQ(std::string("SAMPLE_JET"), std::string((const char *)&b[56]));
    EXPECT_EQ(Bytes({9, 0, 0, 0}), Bytes(b.begin() + 88, b.end()));
    o.hasTag = 1;
    strcpy(o.tag, "ACE");
    // The tag adds 48 bytes to the 92. A ground object adds 8 more at the end, giving 148 with a
    // tag and 100 without.
    EXPECT_EQ(140u, Encoded([&](unsigned char *buf) { return AvEncodeAddObject(buf, o); }).size());
    o.kind = AVNETOBJECT_GROUND;
    o.groundFlags = 6;
    Bytes ground = Encoded([&](unsigned char *buf) { return AvEncodeAddObject(buf, o); });
    ASSERT_EQ(148u, ground.size());
    EXPECT_EQ(Bytes({6, 0, 0, 0, 0, 0, 0, 0}), Bytes(ground.begin() + 140, ground.end()));
    o.hasTag = 0;
    EXPECT_EQ(100u, Encoded([&](unsigned char *buf) { return AvEncodeAddObject(buf, o); }).size());

    // A ground object of 100 bytes comes without tag, flags or mark.
    Bytes short100 = Encoded([&](unsigned char *buf) { return AvEncodeAddObject(buf, o); });
    AvNetAddObject back;
    ASSERT_EQ(1, AvDecodeAddObject(back, short100.data(), (int)short100.size()));
    EXPECT_EQ(0, back.hasTag);
    // o.groundFlags is still 6 here, so the 0 shows that the decoder takes no flags from the
    // 100-byte form.
    EXPECT_EQ(0u, back.groundFlags);
    EXPECT_EQ(9u, back.sceneryId);
}

// One well-formed payload of each layout and the least length its readers
// take; every shorter payload with the same command word is malformed.
struct Layout {
    // The tables of bad values find their layout by this text, so a renamed layout must be renamed
    // there too, or its rows check nothing.
    const char *name;
    Bytes payload;
    // Can be less than the sample's size: the tagged airplane below encodes to 140 bytes, yet 88
    // are enough, which ends just before the scenery id.
    size_t least;
    bool fromServer;  // the direction that sends it
};

std::vector<Layout> Layouts()
{
    std::vector<Layout> all;
    auto add = [&](const char *name, size_t least, bool fromServer, std::function<int(unsigned char *)> e) {
        all.push_back({name, Encoded(e), least, fromServer});
    };
    add("error", 8, true, [](unsigned char *b) { return AvEncodeWordPayload(b, AVNETCMD_ERROR, 4); });
    add("logon", 24, false, [](unsigned char *b) { return AvEncodeLogOn(b, AvNetLogOn{"a", 1}); });
    add("loadfield", 64, true, [](unsigned char *b) {
        return AvEncodeLoadField(b, AvNetLoadField{"FIELD", 1, {1, 2, 3}, {0.1f, 0.2f, 0.3f}});
    });
    add("addobject", 88, true, [](unsigned char *b) {
        AvNetAddObject o{};
        o.hasTag = 1;
        return AvEncodeAddObject(b, o);
    });
    add("join", 72, false, [](unsigned char *b) {
        return AvEncodeJoinRequest(b, AvNetJoinRequest{1, "SAMPLE_JET", "NORTH", 1, 80, 1});
    });
    add("dead", 12, true, [](unsigned char *b) {
        return AvEncodeObjectEvent(b, AVNETCMD_AIRPLANEDEAD, AvNetObjectEvent{4, 1});
    });
    add("target", 20, true, [](unsigned char *b) { return AvEncodeTarget(b, AvNetTarget{3, 1, -1, 0}); });
    add("damage", 24, false, [](unsigned char *b) { return AvEncodeDamage(b, AvNetDamage{1, 3, 1, 4, 5, 1}); });
    add("dogfight", 12, true, [](unsigned char *b) { return AvEncodeDogfight(b, AvNetDogfight{3, 2}); });
    add("viewrequest", 12, false, [](unsigned char *b) {
        return AvEncodeServerView(b, AVNETCMD_SERVERVIEWREQUEST, AvNetServerView{0, 1.0f, 0.5f});
    });
    add("view", 16, true, [](unsigned char *b) {
        return AvEncodeServerView(b, AVNETCMD_SERVERVIEW, AvNetServerView{7, 1.0f, 0.5f});
    });
    add("environment", 28, true, [](unsigned char *b) {
        return AvEncodeEnvironment(b, AvNetEnvironment{1, AVNETENV_FOG, {1, 0, 2}, 9000});
    });
    add("weaponload", 10, false, [](unsigned char *b) {
        AvNetWeaponLoad w{5, 4, {1, 2, 3, 4}};
        return AvEncodeWeaponLoad(b, w);
    });
    add("player", 16, true, [](unsigned char *b) { return AvEncodePlayer(b, AvNetPlayer{1, 5, "ACE"}); });
    add("query", 8, false, [](unsigned char *b) {
        static AvNetIdList l;
        l.count = 2;
        l.ids[0] = 1;
        l.ids[1] = 2;
        return AvEncodeIdList(b, AVNETCMD_QUERYAIRSTATE, l);
    });
    add("alive", 12, true, [](unsigned char *b) {
        // A static list starts zeroed, so the one id counted here is 0 without being set.
        static AvNetIdList l;
        l.kind = 1;
        l.count = 1;
        return AvEncodeIdList(b, AVNETCMD_GROUNDALIVE, l);
    });
    add("command", 8, true, [](unsigned char *b) {
        return AvEncodeAirplaneCommand(b, AvNetAirplaneCommand{3, "INITFUEL 50%"});
    });
    add("text", 12, false, [](unsigned char *b) { return AvEncodeText(b, "hello"); });
    add("configline", 8, true, [](unsigned char *b) { return AvEncodeConfigLine(b, "RADARALTI 304.80m"); });
    return all;
}

// What the server sends is judged as a client would judge it, and the other way round. The wrong
// side could answer unknown or ignored where a test expects malformed.
AvPayloadClass Classify(const Layout &l, const unsigned char *p, int n)
{
    return l.fromServer ? AvClassifyFromServer(p, n) : AvClassifyFromClient(p, n);
}

TEST(AvNetPayload, APayloadShorterThanItsLayoutIsMalformed)
{
    for (const Layout &l : Layouts()) {
        // If the whole sample were already refused, the refusals of its shorter forms would prove
        // nothing.
        ASSERT_EQ(AVPAYLOAD_WELL_FORMED, Classify(l, l.payload.data(), (int)l.payload.size())) << l.name;
        // Starts at 4 because the command word must be whole for the layout to be known. For the
        // log-on, lengths 4 to 23 must fail and 24 must pass.
        for (size_t n = 4; n < l.least; ++n) {
            EXPECT_EQ(AVPAYLOAD_MALFORMED, Classify(l, l.payload.data(), (int)n)) << l.name << " of " << n;
        }
        EXPECT_EQ(AVPAYLOAD_WELL_FORMED, Classify(l, l.payload.data(), (int)l.least)) << l.name;
    }
}

// Positions, angles, wind and visibility that are not finite would reach
// the simulation's grids and conversions.
TEST(AvNetPayload, ANonFiniteValueIsMalformed)
{
    struct Float {
        const char *name;
        int offset;
    };
    // Where a layout has two rows they are the first and last float of its run: in loadfield the
    // position starts at 40 and the last angle is at 60; in environment the wind starts at 12 and
    // the visibility is at 24.
    const Float floats[] = {{"loadfield", 40}, {"loadfield", 60}, {"addobject", 16}, {"addobject", 36},
                            {"environment", 12}, {"environment", 24}, {"viewrequest", 4}, {"view", 12}};
    std::vector<Layout> layouts = Layouts();
    for (const Float &f : floats) {
        for (float bad : {NAN, INFINITY, -INFINITY}) {
            for (Layout &l : layouts) {
                if (strcmp(l.name, f.name) != 0) {
                    continue;
                }
                // Works on a copy, so each bad value is the only one in its payload.
                Bytes p = l.payload;
                AvEncodeFloat(p.data() + f.offset, bad);
                EXPECT_EQ(AVPAYLOAD_MALFORMED, Classify(l, p.data(), (int)p.size())) << f.name << "@" << f.offset;
            }
        }
    }
}

TEST(AvNetPayload, KindsAndFlagsOutsideTheirValuesAreMalformed)
{
    struct Bad {
        const char *name;
        int offset;
        int value;
        int width;
    };
    const Bad bad[] = {
        {"addobject", 4, 2, 2},    // neither airplane nor ground object
        {"addobject", 6, 5, 2},    // remote flag
        {"target", 8, 2, 4},       // is-airplane
        {"damage", 12, -1, 4},
        {"damage", 22, 9, 2},      // weapon kind beyond the engine's
        {"damage", 22, -3, 2},
        {"alive", 4, 7, 4},        // alive list of neither kind
        {"environment", 6, 3, 2},  // neither day nor night
    };
    std::vector<Layout> layouts = Layouts();
    for (const Bad &b : bad) {
        for (Layout &l : layouts) {
            if (strcmp(l.name, b.name) != 0) {
                continue;
            }
            Bytes p = l.payload;
            // The width must match the field. Four bytes written at addobject's kind would spill
            // into the remote flag at 6, and the refusal could then come from the wrong field.
            if (b.width == 4) {
                AvEncodeInt(p.data() + b.offset, b.value);
            } else {
                AvEncodeShort(p.data() + b.offset, (short)b.value);
            }
            EXPECT_EQ(AVPAYLOAD_MALFORMED, Classify(l, p.data(), (int)p.size())) << b.name << "@" << b.offset;
        }
    }
}

// Counts a peer declares are cut to what the payload holds and to the
// layout's limit.
TEST(AvNetPayload, CountsAreBoundedByThePayload)
{
    unsigned char p[400];
    memset(p, 0, sizeof(p));
    AvEncodeInt(p, AVNETCMD_WEAPONLOAD);
    AvNetWeaponLoad w;
    // Values start at 10, take two bytes and are kept in pairs. In 18 bytes 4 fit; a declared 3
    // gives 2; 17 bytes hold 3 whole values, so 2 remain. A negative count gives 0, and 400 bytes
    // still stop at the limit of 120.
    struct { int declared, length, count; } loads[] = {
        {32766, 18, 4}, {-2, 18, 0}, {3, 18, 2}, {120, 250, 120}, {200, 400, 120}, {7, 17, 2}};
    for (const auto &c : loads) {
        AvEncodeShort(p + 8, (short)c.declared);
        ASSERT_EQ(1, AvDecodeWeaponLoad(w, p, c.length));
        EXPECT_EQ(c.count, w.count) << c.declared << " in " << c.length;
    }
    static AvNetIdList ids;
    AvEncodeInt(p, AVNETCMD_QUERYAIRSTATE);
    AvEncodeInt(p + 4, 1000000000);
    ASSERT_EQ(1, AvDecodeIdList(ids, AVNETCMD_QUERYAIRSTATE, p, 20));
    EXPECT_EQ(3, ids.count);
    AvEncodeInt(p, AVNETCMD_GROUNDALIVE);
    AvEncodeInt(p + 4, 1);
    // Unlike the weapon load's -2, a count of -1 does not give an empty list here but is cut to
    // the payload: the ids start at 12, and 23 - 12 = 11 bytes hold two whole ones.
    AvEncodeInt(p + 8, -1);
    ASSERT_EQ(1, AvDecodeIdList(ids, AVNETCMD_GROUNDALIVE, p, 23));
    EXPECT_EQ(2, ids.count);
}

// A text without its zero ends at its field or at the payload's end.
TEST(AvNetPayload, TextsStopAtTheirFieldAndAtThePayloadEnd)
{
    unsigned char p[AVNET_PAYLOAD_MAX];
    memset(p, 'A', sizeof(p));
    AvEncodeInt(p, AVNETCMD_LOGON);
    AvNetLogOn logOn;
    // The name field holds 16 bytes with no zero among them; the decoder keeps 15 and closes the
    // text itself.
    ASSERT_EQ(1, AvDecodeLogOn(logOn, p, 24));
    EXPECT_EQ(std::string(15, 'A'), logOn.userName);

    AvEncodeInt(p, AVNETCMD_TEXTMESSAGE);
    AvNetText text;
    ASSERT_EQ(1, AvDecodeText(text, p, AVNET_PAYLOAD_MAX));
    EXPECT_EQ(std::string(AVNET_CHAT_MAX, 'A'), text.text);
    // Here the payload ends before the text's own limit: 20 - 12 leaves 8 characters.
    ASSERT_EQ(1, AvDecodeText(text, p, 20));
    EXPECT_EQ(std::string(8, 'A'), text.text);

    AvEncodeInt(p, AVNETCMD_AIRPLANELIST);
    p[4] = 1;
    // The names start at 8, so 30 bytes leave 22 for the first. With no zero found, that name runs
    // to the end and the other 199 declared are not made up.
    p[5] = 200;  // names declared; one unterminated one is there
    KwArray<KwString> names;
    ASSERT_EQ(1, AvDecodeAirplaneList(names, p, 30));
    ASSERT_EQ(1, names.GetN());
    EXPECT_EQ(std::string(22, 'A'), names[0].GetArray());
}

TEST(AvNetPayload, AnAirplaneListGoesWhenItHoldsEnough)
{
    unsigned char buf[AVNET_PAYLOAD_MAX];
    AvNetAirplaneList list(buf);
    int added = 0;
    // Add stores the name even when it returns 1, which tells the caller to send the list now.
    // That is why the decoded list holds added + 1 names.
    while (list.Add("A_NAME_OF_TWENTY_CHRS") == 0) {
        ++added;
    }
    EXPECT_GT(list.Length(), AVNET_AIRPLANELIST_BYTES);
    KwArray<KwString> names;
    ASSERT_EQ(1, AvDecodeAirplaneList(names, buf, list.Length()));
    EXPECT_EQ(added + 1, names.GetN());
    list.Clear();
    // Names this short do not reach the byte limit first, so it is the count that fills the packet
    // at the 255th name, the most a one-byte count can tell.
    for (int i = 0; i < 254; ++i) {
        EXPECT_EQ(0, list.Add("X"));
    }
    EXPECT_EQ(1, list.Add("X")) << "255 names fill a packet";
}

TEST(AvNetPayload, PercentSignsAreDoubledWithoutSplittingAPair)
{
    char out[AVNET_CHAT_MAX + 1];
    AvDoublePercent(out, "100% sure %s%n");
    EXPECT_STREQ("100%% sure %%s%%n", out);
    // Doubling would give 400 signs. The output stops at 242, an even number, so no single sign is
    // left at the end to be read as a format.
    AvDoublePercent(out, std::string(200, '%').c_str());
    EXPECT_EQ(std::string(242, '%'), out);
}

TEST(AvNetPayload, EachSideKnowsOnlyWhatTheOtherSends)
{
    struct Case {
        int command;
        AvPayloadClass atServer, atClient;
    };
    // Each payload is a bare command word. Malformed therefore means the side knows the command
    // but needs more bytes, as the server does for a log-on; well formed means the word alone is
    // enough, as when a client asks for the environment.
    const Case cases[] = {
        {0, AVPAYLOAD_UNKNOWN, AVPAYLOAD_UNKNOWN},
        {2, AVPAYLOAD_UNKNOWN, AVPAYLOAD_UNKNOWN},
        {AVNETCMD_LOGON, AVPAYLOAD_MALFORMED, AVPAYLOAD_UNKNOWN},
        {AVNETCMD_LOADFIELD, AVPAYLOAD_UNKNOWN, AVPAYLOAD_MALFORMED},
        {AVNETCMD_KILLSERVER, AVPAYLOAD_WELL_FORMED, AVPAYLOAD_UNKNOWN},
        {AVNETCMD_REVIVEGROUND, AVPAYLOAD_IGNORED, AVPAYLOAD_WELL_FORMED},
        {AVNETCMD_ALLOWUNGUIDED, AVPAYLOAD_IGNORED, AVPAYLOAD_MALFORMED},
        {AVNETCMD_AIRPLANELIST, AVPAYLOAD_IGNORED, AVPAYLOAD_MALFORMED},
        {45, AVPAYLOAD_IGNORED, AVPAYLOAD_IGNORED},
        {52, AVPAYLOAD_IGNORED, AVPAYLOAD_IGNORED},
        {53, AVPAYLOAD_UNKNOWN, AVPAYLOAD_UNKNOWN},
        {AVNETCMD_LISTPLAYERS, AVPAYLOAD_WELL_FORMED, AVPAYLOAD_MALFORMED},
        {AVNETCMD_ENVIRONMENT, AVPAYLOAD_WELL_FORMED, AVPAYLOAD_MALFORMED},
    };
    for (const Case &c : cases) {
        unsigned char p[4];
        AvEncodeInt(p, c.command);
        // The names cross over: what the server makes of a command is asked with the classifier
        // for payloads from a client.
        EXPECT_EQ(c.atServer, AvClassifyFromClient(p, 4)) << c.command;
        EXPECT_EQ(c.atClient, AvClassifyFromServer(p, 4)) << c.command;
    }
}

}  // namespace
