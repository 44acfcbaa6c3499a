#ifndef AVNETWORKCONFIG_H
#define AVNETWORKCONFIG_H

#include "world/seams/avsocketsystem.h"

// AvNetworkConfig: the options of network play (which weapons the server
// allows, what it forces on its clients, port, default names, IFFs and
// start positions, records, clean-up, chat, reset time and test airplanes), kept in a
// keyword file whose name the caller gives:
//
//   USEMISSILE TRUE
//   DEFAULTHST "192.168.0.2"
//   SENDBLKOUT 3
//   SVRRESETTM 30min
//   PORTNUMBER 7915
//   BINDADDR 192.168.0.2
//   IDLELOGOUT 300sec
//
// A line's first word is matched against the keywords as a prefix (the
// first keyword that begins the word wins), so "PORTNUMBERS 8000" sets the
// port; lines without words and lines of unknown words are skipped. A flag
// reads TRUE or FALSE in any letter case; a number the decimal value at the
// start of its word; a text its word (in double quotes it keeps its
// blanks). SENDBLKOUT, SENDLDAWHR and SENDMIDAIR take a number or TRUE (3)
// or FALSE (0). BINDADDR takes a dotted IPv4 address (no host name).
// DFAIRPLANE is read and ignored. A flag that is neither, a keyword without
// its value, an IFF outside 0 to 3, a port outside 0 to 65535, a BINDADDR
// that is not four numbers of 0 to 255 or a text with a double quote
// refuses the line: the read stops there with one message naming the file
// and line, and the options read before it keep their new values.
//
// Texts never hold a double quote, a line feed or a carriage return
// (AvSetNetworkConfigText refuses them), so every saved text reads back as it was.

enum {
    AVNETCONFIG_TEXT_SIZE = 256,
    AVNETCONFIG_MAX_TEST_AIRPLANES = 4
};

class AvNetworkConfig
{
public:
    int useMissile = 1;        // USEMISSILE: guided missiles allowed
    int useUnguidedWeapon = 1; // USEUGWEAPN: gun, rockets and bombs allowed
    int noGunSight = 0;        // NOGUNSIGHT
    int serverWait = 1;        // SERVERWAIT: kept, not used
    char defaultHost[AVNETCONFIG_TEXT_SIZE] = "";  // DEFAULTHST
    char defaultUser[AVNETCONFIG_TEXT_SIZE] = "USERNAME";  // DEFAULTUSR
    int recordClient = 1;      // RECORDCLNT
    int freeClient = 0;        // FREECLIENT
    int recordServer = 0;      // RECORDSRVR
    int freeServer = 0;        // FREESERVER
    int sendBlackOut = 3;      // SENDBLKOUT: 0 leave, 1 force on, 2 force off, 3 send the server's
    int sendLandAnywhere = 3;  // SENDLDAWHR
    int sendMidAir = 3;        // SENDMIDAIR
    int showUserName = 4000;      // SHWUSRNAME: distance (m)
    int sendRadarAltitude = 1; // SENDRDRALT
    int noExternalAirplaneView = 0;  // NOEXTAIRVW
    int notifyJoin = 1;        // NOTIFYJOIN
    int sameVersionOnly = 0;   // SAMEVERSIN
    int disableChat = 0;       // DISABLCHAT
    int serverResetMinutes = 0;  // SVRRESETTM; 0 never
    int enterServerAfter = 0;  // ENTSVRAFTR: kept, not used
    char defaultField[AVNETCONFIG_TEXT_SIZE] = "";  // DEFLTFIELD; empty: the data folder's first field
    char clientStartPosition[AVNETCONFIG_TEXT_SIZE] = "SOUTH10000_01";   // DFSTPOSCLI
    char serverStartPosition[AVNETCONFIG_TEXT_SIZE] = "NORTH10000_01";   // DFSTPOSSVR
    int clientIff = 1;         // DEFIFFCLNT, 0..3
    int serverIff = 0;         // DEFIFFSRVR, 0..3
    int groundFire = 1;        // GROUNDFIRE
    int port = 7915;              // PORTNUMBER
    // TESTAIRPLN: the computer-flown sparring airplanes a client may have
    // flying at once, 0..AVNETCONFIG_MAX_TEST_AIRPLANES; 0 (as a fresh
    // install has it) makes none, so no peer grows the world unasked.
    int testAirplanes = 0;
    // BINDADDR: the local address the server listens on; 0.0.0.0 (the
    // default) every one. A LAN address keeps the server off the machine's
    // other networks.
    AvNetAddress bindAddress = AvEveryAddress();
    // IDLELOGOUT: a logged-on client that sends nothing for this many
    // seconds gives its slot back (it is logged out); 0 never.
    int idleSeconds = 300;

    void SetDefault()  // every option as above
    {
        *this = AvNetworkConfig();
    }
    // 1 when the whole file was read; 0 when it cannot be opened ("Cannot
    // open network config file.", the options as they were) or a line was
    // refused (see above).
    int Load(const char *fileName);
    int Save(const char *fileName) const;  // 0 when the file cannot be written
};

// Copies a text into a text option of AvNetworkConfig (at most 255
// characters): 0, with the option unchanged, for a text with a double
// quote, line feed or carriage return.
int AvSetNetworkConfigText(char *option, const char *text);

#endif
