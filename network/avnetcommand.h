#ifndef AVNETCOMMAND_H
#define AVNETCOMMAND_H

// The commands of the network protocol and the net versions.
//
// Every payload starts with its command number. Numbers 2, 6, 7 and 53 and
// above name no command; 45 to 52 are commands both peers ignore.
//
// Net versions: this program speaks AVNET_VERSION. A peer of an older
// version gets what it understands; the rules by version are the functions
// below, so that sender and tests read the same rule.

enum {
    AVNETCMD_LOGON = 1,
    AVNETCMD_ERROR = 3,
    AVNETCMD_LOADFIELD = 4,
    AVNETCMD_ADDOBJECT = 5,
    AVNETCMD_JOINREQUEST = 8,
    AVNETCMD_JOINAPPROVED = 9,
    AVNETCMD_JOINREJECTED = 10,
    AVNETCMD_AIRSTATE = 11,
    AVNETCMD_LEAVEAIRPLANE = 12,
    AVNETCMD_AIRPLANEDEAD = 13,
    AVNETCMD_TESTAIRPLANE = 14,
    AVNETCMD_KILLSERVER = 15,
    AVNETCMD_SCENERYDONE = 16,
    AVNETCMD_TESTPACKET = 17,
    AVNETCMD_TARGET = 18,
    AVNETCMD_GROUNDDEAD = 19,
    AVNETCMD_WEAPONLAUNCH = 20,
    AVNETCMD_GNDSTATE = 21,
    AVNETCMD_DAMAGE = 22,
    AVNETCMD_YOURAIRPLANE = 23,
    AVNETCMD_DOGFIGHT = 24,
    AVNETCMD_SERVERVIEWREQUEST = 25,
    AVNETCMD_SERVERVIEW = 26,
    AVNETCMD_RESENDAIRPLANE = 27,
    AVNETCMD_RESENDGROUND = 28,
    AVNETCMD_VERSION = 29,
    AVNETCMD_AIRPLANECOMMAND = 30,
    AVNETCMD_ALLOWAAMAGM = 31,
    AVNETCMD_TEXTMESSAGE = 32,
    AVNETCMD_ENVIRONMENT = 33,
    AVNETCMD_RESENDJOIN = 34,
    AVNETCMD_REVIVEGROUND = 35,
    AVNETCMD_WEAPONLOAD = 36,
    AVNETCMD_LISTPLAYERS = 37,
    AVNETCMD_QUERYAIRSTATE = 38,
    AVNETCMD_ALLOWUNGUIDED = 39,
    AVNETCMD_TURRETSTATE = 40,
    AVNETCMD_SHOWUSERNAME = 41,
    AVNETCMD_GROUNDALIVE = 42,
    AVNETCMD_CONFIGLINE = 43,
    AVNETCMD_AIRPLANELIST = 44,
    AVNETCMD_FIRST_IGNORED = 45,
    AVNETCMD_LAST_IGNORED = 52
};

// Codes of AVNETCMD_ERROR.
enum {
    AVNETERR_VERSION_CONFLICT = 1,
    AVNETERR_CANNOT_ADD_OBJECT = 2,
    AVNETERR_REQUEST_REJECTED = 3,
    AVNETERR_FATAL = 4
};

const unsigned AVNET_VERSION = 20060828u;

// Frames a full queue may lose: errors, ground deaths and states, ground
// re-send requests, and the unused numbers 7 and 53 that old peers listed.
int AvIsDroppableCommand(int command);

// 1 when a server accepts a client of that version: its own always, the
// older versions it still serves unless it accepts only its own.
int AvIsAcceptedClientVersion(unsigned version, int sameVersionOnly);

// What a peer of version v understands (the sender's choices by version).
enum AvNetFeature {
    AVNETFEATURE_VERSION,          // AVNETCMD_VERSION
    AVNETFEATURE_AIRPLANECOMMAND,  // AVNETCMD_ALLOWAAMAGM, AVNETCMD_AIRPLANECOMMAND
    AVNETFEATURE_ALLOWUNGUIDED,    // AVNETCMD_ALLOWUNGUIDED
    AVNETFEATURE_UNGUIDEDTEXT,     // the text that replaces it for older clients
    AVNETFEATURE_SHOWUSERNAME,     // AVNETCMD_SHOWUSERNAME
    AVNETFEATURE_CONFIGLINE,       // AVNETCMD_CONFIGLINE, AVNETCMD_AIRPLANELIST, log-on config lines
    AVNETFEATURE_REVIVEGROUND,
    AVNETFEATURE_GROUNDALIVE,
    AVNETFEATURE_TURRETSTATE,
    AVNETFEATURE_SHORTSTATES,      // short AVNETCMD_AIRSTATE and compact AVNETCMD_GNDSTATE
    AVNETFEATURE_PLAINTEXT,        // text messages whose '%' travel single
    AVNETFEATURE_TEXTBROADCAST,    // chat broadcasts at all
    AVNETFEATURE_NEWWEAPONKINDS,   // weapon kinds 6 and 7 as they are
    AVNETFEATURE_WEAPONLOAD,       // AVNETCMD_WEAPONLOAD instead of command lines
    AVNETFEATURE_GUNSIGHTLINE      // the gun-sight line after an airplane
};
int AvNetVersionHas(unsigned version, AvNetFeature feature);

// The kind a peer without the newer weapon kinds knows in place of a kind:
// the mid-range missile as the short-range one, the 250 lb bomb as the
// 500 lb bomb; other kinds as they are.
int AvNetOlderWeaponKind(int kind);

#endif
