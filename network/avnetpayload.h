#ifndef AVNETPAYLOAD_H
#define AVNETPAYLOAD_H

// The payloads of the network commands (avnetcommand.h), field by field.
// Integers are little-endian, floats IEEE singles, little-endian; ids are
// the objects' search keys; an is-airplane field is 1 for an airplane and 0
// for a ground object. The airplane and turret states, the ground state and
// the weapon launch have codecs of their own (avairplanestatecodec.h,
// avgroundstatecodec.h, avweaponlaunchcodec.h); every other payload is here.
// All of them write and read with avpayloadio.h.
//
// Encoders write every byte (texts zero-padded, reserved words 0) into a
// buffer of AVNET_PAYLOAD_BUFFER bytes (AVNET_PAYLOAD_MAX for the airplane
// list) and return the payload's length.
//
// Decoders take a peer's payload and its length, and return 1 with the
// record filled, or 0 when the payload is of another command, shorter than
// its layout, carries a float that is not finite, or a kind or flag outside
// its values; the record is then unspecified. Texts are copied at most up to
// their field (or the payload's end) and always terminated. A count is
// bounded by what the payload holds.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "network/avnetframe.h"

enum {
    AVNET_PAYLOAD_BUFFER = 272,  // the longest: an airplane command line
    AVNET_USERNAME_SIZE = 16,   // log-on and object names: 15 characters
    AVNET_NAME_SIZE = 32,       // templates, fields, start positions: 31
    AVNET_TAG_SIZE = 48,        // 47
    AVNET_CHAT_MAX = 243,
    AVNET_COMMANDLINE_MAX = 255,
    AVNET_CONFIGLINE_MAX = 247,
    AVNET_PLAYERNAME_MAX = 239,
    AVNET_WEAPONLOAD_MAX = 120,
    AVNET_IDLIST_MAX = 2045,    // as many ids as the largest payload holds
    AVNET_AIRPLANELIST_NAMES = 255,
    AVNET_AIRPLANELIST_BYTES = 1023
};

// ---- payloads of one word, or of the command alone ----
// ERROR, VERSION, YOURAIRPLANE, RESENDAIRPLANE, RESENDGROUND, ALLOWAAMAGM,
// ALLOWUNGUIDED, SHOWUSERNAME.
int AvEncodeWordPayload(unsigned char *buf, int command, unsigned value);
int AvDecodeWordPayload(unsigned &value, int command, const unsigned char *payload, int length);
// JOINAPPROVED, JOINREJECTED, TESTAIRPLANE, KILLSERVER, SCENERYDONE,
// RESENDJOIN, REVIVEGROUND, and the requests ENVIRONMENT and LISTPLAYERS.
int AvEncodeBarePayload(unsigned char *buf, int command);

struct AvNetLogOn
{
    char userName[AVNET_USERNAME_SIZE];
    unsigned version;
};
int AvEncodeLogOn(unsigned char *buf, const AvNetLogOn &r);
int AvDecodeLogOn(AvNetLogOn &r, const unsigned char *payload, int length);

// LEAVEAIRPLANE, AIRPLANEDEAD, GROUNDDEAD: an object and a flag (1 when
// its owner left or was disconnected).
struct AvNetObjectEvent
{
    unsigned id;
    int flag;
};
int AvEncodeObjectEvent(unsigned char *buf, int command, const AvNetObjectEvent &r);
int AvDecodeObjectEvent(AvNetObjectEvent &r, int command, const unsigned char *payload, int length);

struct AvNetLoadField
{
    char field[AVNET_NAME_SIZE];
    unsigned flags;  // bit 0: the client makes the field's ground objects
    float position[3];
    float attitude[3];  // heading, pitch, bank (rad)
};
int AvEncodeLoadField(unsigned char *buf, const AvNetLoadField &r);
int AvDecodeLoadField(AvNetLoadField &r, const unsigned char *payload, int length);

enum { AVNETOBJECT_AIRPLANE = 0, AVNETOBJECT_GROUND = 1 };

// ADDOBJECT: 92 bytes for an airplane without name, 140 with one, 100 or
// 148 for a ground object. The decoder takes 88 bytes or more: the scenery
// id when 92 are there, the tag with 140, the ground words with 148.
struct AvNetAddObject
{
    int kind;    // AVNETOBJECT_
    int remote;  // 0: the receiver controls the object
    unsigned id;
    int iff;
    float position[3];
    float attitude[3];
    char userName[AVNET_USERNAME_SIZE];
    char templateName[AVNET_NAME_SIZE];
    unsigned sceneryId;
    int hasTag;
    char tag[AVNET_TAG_SIZE];
    unsigned groundFlags;
    int primaryTarget;
};
int AvEncodeAddObject(unsigned char *buf, const AvNetAddObject &r);
int AvDecodeAddObject(AvNetAddObject &r, const unsigned char *payload, int length);

// JOINREQUEST: 78 bytes; 72 from peers that send no load (hasLoad 0).
struct AvNetJoinRequest
{
    int iff;
    char airplane[AVNET_NAME_SIZE];
    char startPosition[AVNET_NAME_SIZE];
    int hasLoad;
    int fuelPercent;
    int smoke;
};
int AvEncodeJoinRequest(unsigned char *buf, const AvNetJoinRequest &r);
int AvDecodeJoinRequest(AvNetJoinRequest &r, const unsigned char *payload, int length);

// TARGET: an object's missile target; target id -1 for none.
struct AvNetTarget
{
    int id;
    int isAirplane;
    int targetId;
    int targetIsAirplane;
};
int AvEncodeTarget(unsigned char *buf, const AvNetTarget &r);
int AvDecodeTarget(AvNetTarget &r, const unsigned char *payload, int length);

// DAMAGE: the attacker id is -1 for none; the weapon kind is one of the
// engine's (gun to smoke, avweapontype.h).
struct AvNetDamage
{
    int victimIsAirplane;
    int victimId;
    int attackerIsAirplane;
    int attackerId;
    int damage;
    int weaponKind;
};
int AvEncodeDamage(unsigned char *buf, const AvNetDamage &r);
int AvDecodeDamage(AvNetDamage &r, const unsigned char *payload, int length);

struct AvNetDogfight
{
    unsigned id;
    unsigned value;
};
int AvEncodeDogfight(unsigned char *buf, const AvNetDogfight &r);
int AvDecodeDogfight(AvNetDogfight &r, const unsigned char *payload, int length);

// SERVERVIEWREQUEST (id unused) and SERVERVIEW.
struct AvNetServerView
{
    unsigned id;
    float heading;  // relative to the airplane (rad)
    float pitch;
};
int AvEncodeServerView(unsigned char *buf, int command, const AvNetServerView &r);
int AvDecodeServerView(AvNetServerView &r, int command, const unsigned char *payload, int length);

// AIRPLANECOMMAND: one data-file line for an airplane.
struct AvNetAirplaneCommand
{
    unsigned id;
    char line[AVNET_COMMANDLINE_MAX + 1];
};
int AvEncodeAirplaneCommand(unsigned char *buf, const AvNetAirplaneCommand &r);
int AvDecodeAirplaneCommand(AvNetAirplaneCommand &r, const unsigned char *payload, int length);

// TEXTMESSAGE: the length is the text's plus 16, rounded down to a
// multiple of 4 (at most 256).
struct AvNetText
{
    char text[AVNET_CHAT_MAX + 1];
};
int AvEncodeText(unsigned char *buf, const char *text);
int AvDecodeText(AvNetText &r, const unsigned char *payload, int length);
// The text with every '%' doubled, for peers that print a text as a format,
// cut to the AVNET_CHAT_MAX characters of the payload (never between the
// two signs of a pair). out holds AVNET_CHAT_MAX + 1 bytes.
void AvDoublePercent(char *out, const char *text);

// ENVIRONMENT from the server; option bits below.
enum {
    AVNETENV_FOG = 1,
    AVNETENV_BLACKOUT = 4,
    AVNETENV_BLACKOUT_SENT = 8,
    AVNETENV_MIDAIR = 16,
    AVNETENV_MIDAIR_SENT = 32,
    AVNETENV_LANDANYWHERE = 64,
    AVNETENV_LANDANYWHERE_SENT = 128
};
struct AvNetEnvironment
{
    int night;
    unsigned options;
    float wind[3];  // m/s
    float visibility;  // m
};
int AvEncodeEnvironment(unsigned char *buf, const AvNetEnvironment &r);
int AvDecodeEnvironment(AvNetEnvironment &r, const unsigned char *payload, int length);

// WEAPONLOAD: (weapon kind, count) pairs; at most 120 values, an even count.
struct AvNetWeaponLoad
{
    unsigned id;
    int count;  // values
    short values[AVNET_WEAPONLOAD_MAX];
};
int AvEncodeWeaponLoad(unsigned char *buf, const AvNetWeaponLoad &r);
int AvDecodeWeaponLoad(AvNetWeaponLoad &r, const unsigned char *payload, int length);

// LISTPLAYERS from the server: one player.
enum { AVNETPLAYER_FLYING = 1, AVNETPLAYER_SERVER = 2 };
struct AvNetPlayer
{
    unsigned flags;  // AVNETPLAYER_, IFF in bits 16-23
    unsigned id;
    char name[AVNET_PLAYERNAME_MAX + 1];
};
int AvEncodePlayer(unsigned char *buf, const AvNetPlayer &r);
int AvDecodePlayer(AvNetPlayer &r, const unsigned char *payload, int length);

// QUERYAIRSTATE (kind unused) and GROUNDALIVE (kind 1 ground objects, 0
// airplanes): a count and as many ids.
struct AvNetIdList
{
    unsigned kind;
    int count;
    unsigned ids[AVNET_IDLIST_MAX];
};
// Writes at most 56 ids; the caller builds lists of that size.
int AvEncodeIdList(unsigned char *buf, int command, const AvNetIdList &r);
int AvDecodeIdList(AvNetIdList &r, int command, const unsigned char *payload, int length);

struct AvNetConfigLine
{
    char line[AVNET_CONFIGLINE_MAX + 1];
};
int AvEncodeConfigLine(unsigned char *buf, const char *line);
int AvDecodeConfigLine(AvNetConfigLine &r, const unsigned char *payload, int length);

// AIRPLANELIST: airplane template names, each zero-terminated.
class AvNetAirplaneList
{
public:
    explicit AvNetAirplaneList(unsigned char *buf);  // AVNET_PAYLOAD_MAX bytes
    // Adds a name (at most 255 characters): 1 when the packet is then full
    // (255 names, or more than 1023 bytes) and goes before the next name.
    int Add(const char *name);
    void Clear();  // an empty packet again
    int Count() const
    {
        return count;
    }
    int Length() const;  // the payload so far

private:
    unsigned char *buf;
    int length;
    int count;
};
// Appends each name to names, at most as many as the count byte says and
// never past the payload's end (a last name without its zero ends there);
// 0 for a payload too short for its head, or when memory runs out.
int AvDecodeAirplaneList(KwArray<KwString> &names, const unsigned char *payload, int length);

// What a peer makes of a payload from the other side: a command it does not
// know (which ends the connection), one it ignores, a known command whose
// payload is not well formed for that direction (the layouts above and the
// world's airplane state, turret state, ground state and weapon launch), or
// a well-formed one. A server ignores what only servers send (35, 39, 41 to
// 52); a client only 45 to 52.
enum AvPayloadClass {
    AVPAYLOAD_UNKNOWN,
    AVPAYLOAD_IGNORED,
    AVPAYLOAD_MALFORMED,
    AVPAYLOAD_WELL_FORMED
};
AvPayloadClass AvClassifyFromClient(const unsigned char *payload, int length);
AvPayloadClass AvClassifyFromServer(const unsigned char *payload, int length);

#endif
