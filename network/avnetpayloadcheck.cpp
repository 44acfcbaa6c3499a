// Which payloads each side takes: per command, the check of what a client
// may send and of what a server may send (none: that side does not know the
// command).

#include "network/avnetcommand.h"
#include "network/avnetframe.h"
#include "network/avnetpayload.h"
#include "network/avpayloadio.h"
#include "network/avairplanestatecodec.h"
#include "network/avgroundstatecodec.h"
#include "network/avweaponlaunchcodec.h"

namespace {

// The common shape of the checks: payload and length in, 1 for well formed. Decoders with other
// parameters are wrapped below to fit it, so that the table can hold plain function pointers.
typedef int (*Check)(const unsigned char *, int);

// The command is a template parameter because a Check has no argument for it; each command named
// in the table gets a function of its own.
template <int Command>
int Bare(const unsigned char *p, int n)
{
    return AvPayloadReader(p, n, Command).Ok();
}

template <int Command>
int Word(const unsigned char *p, int n)
{
    unsigned v;
    return AvDecodeWordPayload(v, Command, p, n);
}

template <int Command>
int Event(const unsigned char *p, int n)
{
    AvNetObjectEvent r;
    return AvDecodeObjectEvent(r, Command, p, n);
}

// The static record belongs to one command's instance and is overwritten by each call. Nothing
// reads it afterwards, but two calls for the same command must not run at the same time.
template <int Command>
int Ids(const unsigned char *p, int n)
{
    static AvNetIdList r;  // too large for the stack of a check
    return AvDecodeIdList(r, Command, p, n);
}

template <int Command>
int View(const unsigned char *p, int n)
{
    AvNetServerView r;
    return AvDecodeServerView(r, Command, p, n);
}

// Decodes into a record of its own type and forgets it.
template <class Record, int (*Decode)(Record &, const unsigned char *, int)>
int Decoded(const unsigned char *p, int n)
{
    Record r;
    return Decode(r, p, n);
}

// Only the decoder's verdict counts here; the decoded state is dropped, and whoever applies the
// payload has to decode it again.
int AirState(const unsigned char *p, int n)
{
    AvAirplaneNetState s;
    return AvDecodeAirplaneState(s, p, n);
}

int TurretState(const unsigned char *p, int n)
{
    AvTurretNetEntry turrets[AVTURRETSTATE_MAX_TURRETS];
    int id;
    // The decoder's result is 0 or more for a good payload, so it is turned into 1 or 0. Passed on
    // as it is, a result of 3 would be taken for malformed, since Classify accepts 1 alone.
    return AvDecodeTurretState(turrets, AVTURRETSTATE_MAX_TURRETS, id, p, n) >= 0 ? 1 : 0;
}

// The airplane list is read name by name as it is used; here only its head.
int AirplaneListHead(const unsigned char *p, int n)
{
    // The head is the command and one 32-bit word, so 8 bytes are enough to pass. The names behind
    // it are not looked at.
    AvPayloadReader r(p, n, AVNETCMD_AIRPLANELIST);
    r.U32();
    return r.Ok();
}

// The two columns are named after the sender: fromClient is what a server looks up, fromServer
// what a client does. A null column gives AVPAYLOAD_UNKNOWN, which ends the connection, unless the
// command was ignored beforehand.
struct Rule {
    int command;
    Check fromClient;
    Check fromServer;
};

// A command needs a single row, because the search stops at the first match; the order of rows has
// no other effect. The same command can have a different layout each way: ENVIRONMENT and
// LISTPLAYERS are bare requests from a client and full records from a server.
// AvIsGroundStatePayload already has the shape of a Check and needs no wrapper.
const Rule kRules[] = {
    {AVNETCMD_LOGON, Decoded<AvNetLogOn, AvDecodeLogOn>, nullptr},
    {AVNETCMD_ERROR, Word<AVNETCMD_ERROR>, Word<AVNETCMD_ERROR>},
    {AVNETCMD_LOADFIELD, nullptr, Decoded<AvNetLoadField, AvDecodeLoadField>},
    {AVNETCMD_ADDOBJECT, nullptr, Decoded<AvNetAddObject, AvDecodeAddObject>},
    {AVNETCMD_JOINREQUEST, Decoded<AvNetJoinRequest, AvDecodeJoinRequest>, nullptr},
    {AVNETCMD_JOINAPPROVED, nullptr, Bare<AVNETCMD_JOINAPPROVED>},
    {AVNETCMD_JOINREJECTED, nullptr, Bare<AVNETCMD_JOINREJECTED>},
    {AVNETCMD_AIRSTATE, AirState, AirState},
    {AVNETCMD_LEAVEAIRPLANE, Event<AVNETCMD_LEAVEAIRPLANE>, nullptr},
    {AVNETCMD_AIRPLANEDEAD, Event<AVNETCMD_AIRPLANEDEAD>, Event<AVNETCMD_AIRPLANEDEAD>},
    {AVNETCMD_TESTAIRPLANE, Bare<AVNETCMD_TESTAIRPLANE>, nullptr},
    {AVNETCMD_KILLSERVER, Bare<AVNETCMD_KILLSERVER>, nullptr},
    {AVNETCMD_SCENERYDONE, nullptr, Bare<AVNETCMD_SCENERYDONE>},
    {AVNETCMD_TESTPACKET, Bare<AVNETCMD_TESTPACKET>, nullptr},
    {AVNETCMD_TARGET, Decoded<AvNetTarget, AvDecodeTarget>, Decoded<AvNetTarget, AvDecodeTarget>},
    {AVNETCMD_GROUNDDEAD, Event<AVNETCMD_GROUNDDEAD>, Event<AVNETCMD_GROUNDDEAD>},
    {AVNETCMD_WEAPONLAUNCH, Decoded<AvWeaponLaunch, AvDecodeWeaponLaunch>,
     Decoded<AvWeaponLaunch, AvDecodeWeaponLaunch>},
    {AVNETCMD_GNDSTATE, AvIsGroundStatePayload, AvIsGroundStatePayload},
    {AVNETCMD_DAMAGE, Decoded<AvNetDamage, AvDecodeDamage>, Decoded<AvNetDamage, AvDecodeDamage>},
    {AVNETCMD_YOURAIRPLANE, nullptr, Word<AVNETCMD_YOURAIRPLANE>},
    {AVNETCMD_DOGFIGHT, nullptr, Decoded<AvNetDogfight, AvDecodeDogfight>},
    {AVNETCMD_SERVERVIEWREQUEST, View<AVNETCMD_SERVERVIEWREQUEST>, nullptr},
    {AVNETCMD_SERVERVIEW, nullptr, View<AVNETCMD_SERVERVIEW>},
    {AVNETCMD_RESENDAIRPLANE, Word<AVNETCMD_RESENDAIRPLANE>, nullptr},
    {AVNETCMD_RESENDGROUND, Word<AVNETCMD_RESENDGROUND>, nullptr},
    {AVNETCMD_VERSION, nullptr, Word<AVNETCMD_VERSION>},
    {AVNETCMD_AIRPLANECOMMAND, Decoded<AvNetAirplaneCommand, AvDecodeAirplaneCommand>,
     Decoded<AvNetAirplaneCommand, AvDecodeAirplaneCommand>},
    {AVNETCMD_ALLOWAAMAGM, nullptr, Word<AVNETCMD_ALLOWAAMAGM>},
    {AVNETCMD_TEXTMESSAGE, Decoded<AvNetText, AvDecodeText>, Decoded<AvNetText, AvDecodeText>},
    {AVNETCMD_ENVIRONMENT, Bare<AVNETCMD_ENVIRONMENT>, Decoded<AvNetEnvironment, AvDecodeEnvironment>},
    {AVNETCMD_RESENDJOIN, Bare<AVNETCMD_RESENDJOIN>, nullptr},
    {AVNETCMD_REVIVEGROUND, nullptr, Bare<AVNETCMD_REVIVEGROUND>},
    {AVNETCMD_WEAPONLOAD, Decoded<AvNetWeaponLoad, AvDecodeWeaponLoad>,
     Decoded<AvNetWeaponLoad, AvDecodeWeaponLoad>},
    {AVNETCMD_LISTPLAYERS, Bare<AVNETCMD_LISTPLAYERS>, Decoded<AvNetPlayer, AvDecodePlayer>},
    {AVNETCMD_QUERYAIRSTATE, Ids<AVNETCMD_QUERYAIRSTATE>, nullptr},
    {AVNETCMD_ALLOWUNGUIDED, nullptr, Word<AVNETCMD_ALLOWUNGUIDED>},
    {AVNETCMD_TURRETSTATE, TurretState, TurretState},
    {AVNETCMD_SHOWUSERNAME, nullptr, Word<AVNETCMD_SHOWUSERNAME>},
    {AVNETCMD_GROUNDALIVE, nullptr, Ids<AVNETCMD_GROUNDALIVE>},
    {AVNETCMD_CONFIGLINE, nullptr, Decoded<AvNetConfigLine, AvDecodeConfigLine>},
    {AVNETCMD_AIRPLANELIST, nullptr, AirplaneListHead},
};

// Null for a command without a row; both callers treat that like a row whose column is null.
const Rule *FindRule(int command)
{
    for (const Rule &r : kRules) {
        if (r.command == command) {
            return &r;
        }
    }
    return nullptr;
}

// The null test comes before the call because null is an ordinary entry of the table. Unknown and
// malformed stay apart: the first means that this direction has no such command, the second that
// its payload failed the check.
AvPayloadClass Classify(Check check, const unsigned char *p, int n)
{
    if (check == nullptr) {
        return AVPAYLOAD_UNKNOWN;
    }
    return check(p, n) == 1 ? AVPAYLOAD_WELL_FORMED : AVPAYLOAD_MALFORMED;
}

// Used only for payloads from a server. The client side has a wider set of its own, which ends at
// the same last command.
bool IsIgnoredRange(int command)
{
    return command >= AVNETCMD_FIRST_IGNORED && command <= AVNETCMD_LAST_IGNORED;
}

}  // namespace

AvPayloadClass AvClassifyFromClient(const unsigned char *payload, int length)
{
    // The command is read only when its 4 bytes are there; a shorter payload is looked up as
    // command 0.
    int command = length >= 4 ? AvPayloadCommand(payload) : 0;
    // This must come before the lookup. These commands are sent by servers only, and those with a
    // row have a null client column, so the table alone would call them unknown and end the
    // connection. SHOWUSERNAME from a client, for example, is ignored here, while from a server it
    // goes to its Word check.
    if (command == AVNETCMD_REVIVEGROUND || command == AVNETCMD_ALLOWUNGUIDED ||
        (command >= AVNETCMD_SHOWUSERNAME && command <= AVNETCMD_LAST_IGNORED)) {
        return AVPAYLOAD_IGNORED;
    }
    const Rule *rule = FindRule(command);
    return Classify(rule != nullptr ? rule->fromClient : nullptr, payload, length);
}

AvPayloadClass AvClassifyFromServer(const unsigned char *payload, int length)
{
    int command = length >= 4 ? AvPayloadCommand(payload) : 0;
    // Tested first for the same reason: a command of this range without a row would otherwise come
    // out as unknown.
    if (IsIgnoredRange(command)) {
        return AVPAYLOAD_IGNORED;
    }
    const Rule *rule = FindRule(command);
    return Classify(rule != nullptr ? rule->fromServer : nullptr, payload, length);
}
