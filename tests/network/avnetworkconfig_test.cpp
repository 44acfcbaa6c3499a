/*
 * Checks how the network options and the list of visited servers are read from and written to text
 * files. Most tests write a small file into a scratch folder, load it into a fresh AvNetworkConfig
 * and look at the return value, the fields and the error text. The saving tests go the other way:
 * they change options, save them, load the file into a second object and compare the two. The
 * history tests use the same kind of folder, but pass the file's path to free functions. Error
 * output must be captured before the call that prints it.
 */
#include "network/avnetworkconfig.h"

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>

#include "network/avserverhistory.h"
#include "tests/network/netconfigsame.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"

namespace {

using aerotest::CaptureErrorPrints;
using aerotest::ScratchFolder;

// Returns the result of Load, 1 or 0. The file name is the same on each call, so the loops below
// count on a write replacing the text of the one before.
int LoadText(AvNetworkConfig &c, const ScratchFolder &folder, const std::string &text)
{
    folder.Write("network.cfg", text);
    return c.Load(folder.File("network.cfg").c_str());
}

TEST(AvNetworkConfig, DefaultsAreThoseOfAFreshInstall)
{
    // Nothing is loaded here, so these are the values an option keeps when a file doesn't name it.
    AvNetworkConfig c;
    EXPECT_EQ(1, c.useMissile);
    EXPECT_EQ(1, c.useUnguidedWeapon);
    EXPECT_EQ(3, c.sendBlackOut);
    EXPECT_EQ(4000, c.showUserName);
    EXPECT_EQ(0, c.sameVersionOnly);
    EXPECT_STREQ("USERNAME", c.defaultUser);
    EXPECT_STREQ("", c.defaultField) << "no field of one folder: the server takes the folder's first";
    EXPECT_STREQ("SOUTH10000_01", c.clientStartPosition);
    EXPECT_STREQ("NORTH10000_01", c.serverStartPosition);
    EXPECT_EQ(1, c.clientIff);
    EXPECT_EQ(0, c.serverIff);
    EXPECT_EQ(7915, c.port);
    EXPECT_EQ(0, c.testAirplanes) << "no test airplanes unless the server asks for them";
    EXPECT_EQ(0, memcmp(AvEveryAddress().byte, c.bindAddress.byte, 4)) << "the server listens on every address";
}

// Turns the four bytes into text, so that a failed comparison prints a readable address.
std::string Dotted(const AvNetAddress &a)
{
    return std::to_string(a.byte[0]) + "." + std::to_string(a.byte[1]) + "." + std::to_string(a.byte[2]) + "." +
           std::to_string(a.byte[3]);
}

// The address the server listens on; a file without the keyword keeps
// every address.
TEST(AvNetworkConfig, ReadsTheBindAddress)
{
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"BINDADDR 192.168.0.2\n", "192.168.0.2"},
        {"BINDADDR 127.0.0.1\r\n", "127.0.0.1"},
        {"BINDADDR 0.0.0.0\n", "0.0.0.0"},
        {"BINDADDR 255.255.255.255\n", "255.255.255.255"},
        {"BINDADDR \"10.0.0.1\"\n", "10.0.0.1"},
        {"BINDADDR 10.0.0.1\nBINDADDR 10.0.0.2\n", "10.0.0.2"},  // the last line holds
        {"PORTNUMBER 8000\n", "0.0.0.0"},                         // a file of before
    };
    ScratchFolder folder("netconfig");
    for (const auto &c : cases) {
        AvNetworkConfig config;
        EXPECT_EQ(1, LoadText(config, folder, c.text)) << c.text;
        EXPECT_EQ(c.expected, Dotted(config.bindAddress)) << c.text;
    }
}

// One line of a file and the option it should change. The pointer to member lets a row name its
// option, so one loop can check them all, provided they are ints.
struct ReadCase {
    const char *line;
    int AvNetworkConfig::*field;
    int expected;
};

// Keywords match as a prefix of the first word; values by their kind.
TEST(AvNetworkConfig, ReadsEachKindOfValue)
{
    // TRUE and FALSE stand for 3 and 0 where an option also takes a number, as SENDBLKOUT does. A
    // unit after a number, as in 30min, is accepted. The last row is a keyword that loads without
    // error and leaves the port at its default.
    const ReadCase cases[] = {
        {"PORTNUMBER 8000", &AvNetworkConfig::port, 8000},
        {"PORTNUMBERS 8001", &AvNetworkConfig::port, 8001},
        {"SENDBLKOUT TRUE", &AvNetworkConfig::sendBlackOut, 3},
        {"SENDBLKOUT FALSE", &AvNetworkConfig::sendBlackOut, 0},
        {"SENDBLKOUT 2", &AvNetworkConfig::sendBlackOut, 2},
        {"USEMISSILE false", &AvNetworkConfig::useMissile, 0},
        {"SVRRESETTM 30min", &AvNetworkConfig::serverResetMinutes, 30},
        {"DEFIFFCLNT 3", &AvNetworkConfig::clientIff, 3},
        {"TESTAIRPLN 2", &AvNetworkConfig::testAirplanes, 2},
        {"IDLELOGOUT 45sec", &AvNetworkConfig::idleSeconds, 45},
        {"IDLELOGOUT 0", &AvNetworkConfig::idleSeconds, 0},
        {"usemissile FALSE", &AvNetworkConfig::useMissile, 1},  // keywords keep their case: skipped
        {"DFAIRPLANE SAMPLE_NAVYJET", &AvNetworkConfig::port, 7915},
    };
    ScratchFolder folder("netconfig");
    for (const ReadCase &c : cases) {
        AvNetworkConfig config;
        EXPECT_EQ(1, LoadText(config, folder, std::string(c.line) + "\n")) << c.line;
        EXPECT_EQ(c.expected, config.*c.field) << c.line;
    }
    AvNetworkConfig config;
    // The quotes keep both blanks inside the host name. The CR before the line end, the empty line
    // and the REM line must all pass without stopping the load.
    EXPECT_EQ(1, LoadText(config, folder, "DEFAULTHST \"my  host\"\r\nDEFAULTUSR pilot\n\nREM anything\n"));
    EXPECT_STREQ("my  host", config.defaultHost);
    EXPECT_STREQ("pilot", config.defaultUser);
}

// A line that cannot be taken stops the reading with one message naming
// the file and line; what came before it stays read.
TEST(AvNetworkConfig, RefusesALineItCannotTakeAndStopsThere)
{
    const char *const refused[] = {
        "USEMISSILE YES",          // neither TRUE nor FALSE
        "USEMISSILE",              // a keyword without its value
        "SENDMIDAIR MAYBE",
        "DEFIFFSRVR 4",            // an IFF is 0 to 3
        "PORTNUMBER 70000",        // a port has 16 bits
        "TESTAIRPLN 5",            // more than a client may have at once
        "IDLELOGOUT -1sec",        // a time is not negative
        "DEFAULTUSR ab\"c",        // a quote could not be saved back
        "BINDADDR",                // no address
        "BINDADDR 192.168.0",      // three numbers
        "BINDADDR 192.168.0.256",  // a byte above 255
        "BINDADDR 1.2.3.4.5",      // five numbers
        "BINDADDR 1..2.3",         // an empty number
        "BINDADDR localhost",      // a name would need a look-up
        "BINDADDR -1.0.0.1",
    };
    ScratchFolder folder("netconfig");
    for (const char *line : refused) {
        AvNetworkConfig config;
        // Has to exist before LoadText runs, or the message would not be caught.
        CaptureErrorPrints errors;
        // The refused line is the second of three. The good line before it and the good line after
        // it show where the reading stopped.
        EXPECT_EQ(0, LoadText(config, folder, std::string("PORTNUMBER 9000\n") + line + "\nSERVERWAIT FALSE\n"))
            << line;
        // The whole output is compared, so a second message, or one without the place, would fail.
        // The line is quoted in brackets just as it was written.
        EXPECT_EQ(aerotest::Place(folder.File("network.cfg"), 2) + "Unrecognized command [" + line + "]\n",
                  errors.Take());
        // 9000 comes from the first line and is kept. serverWait still being 1 shows that the
        // third line, which would clear it, was not reached.
        EXPECT_EQ(9000, config.port) << line;
        EXPECT_EQ(1, config.serverWait) << line;
        // These three are the targets of refused lines such as DEFAULTUSR, DEFIFFSRVR and
        // BINDADDR: a refused value must leave the option as it was.
        EXPECT_STREQ("USERNAME", config.defaultUser);
        EXPECT_EQ(0, config.serverIff);
        EXPECT_EQ("0.0.0.0", Dotted(config.bindAddress)) << line;
    }
}

TEST(AvNetworkConfig, AMissingFileLeavesTheOptionsAsTheyWere)
{
    ScratchFolder folder("netconfig");
    AvNetworkConfig config;
    // A value other than the default, so that a failed load that reset the options would be
    // noticed.
    config.port = 1234;
    CaptureErrorPrints errors;
    EXPECT_EQ(0, config.Load(folder.File("none.cfg").c_str()));
    EXPECT_NE(std::string::npos, errors.Take().find("Cannot open network config file."));
    EXPECT_EQ(1234, config.port);
}

TEST(AvNetworkConfig, WhatIsSavedReadsBackTheSame)
{
    AvNetworkConfig c;
    c.useMissile = 0;
    c.noGunSight = 1;
    // Texts that are easy to damage on the way: double blanks and a tab would be lost if words
    // were split at blanks, an empty text needs its quotes, and the percent signs further down
    // would be taken as conversions if the text were used as a format.
    ASSERT_EQ(1, AvSetNetworkConfigText(c.defaultHost, "host with  blanks\tand a tab"));
    ASSERT_EQ(1, AvSetNetworkConfigText(c.defaultUser, ""));
    ASSERT_EQ(1, AvSetNetworkConfigText(c.defaultField, "FIELD%s%n"));
    c.sendBlackOut = 1;
    c.sendLandAnywhere = 2;
    c.sendMidAir = 0;
    c.showUserName = 123;
    c.serverResetMinutes = 45;
    c.enterServerAfter = 7;
    c.clientIff = 2;
    c.serverIff = 3;
    // The highest port that fits in 16 bits; 70000 is refused above.
    c.port = 65535;
    c.notifyJoin = 0;
    c.bindAddress = AvNetAddress{{192, 168, 10, 254}};
    ScratchFolder folder("netconfig");
    const std::string file = folder.File("saved.cfg");
    ASSERT_EQ(1, c.Save(file.c_str()));
    EXPECT_EQ(std::string::npos, folder.Read("saved.cfg").find("DFAIRPLANE"));
    AvNetworkConfig back;
    // Differs from c, which still has the default 1. The two can only agree if the file also holds
    // options that were never changed.
    back.useUnguidedWeapon = 0;  // read back from the file
    ASSERT_EQ(1, back.Load(file.c_str()));
    EXPECT_TRUE(nettest::SameNetworkConfig(c, back)) << folder.Read("saved.cfg");
}

// The writer walks the reader's table: every option but the one only read
// has its line, in the table's order, in the form the reader takes.
TEST(AvNetworkConfig, TheDefaultFileHasEveryKeywordItReads)
{
    ScratchFolder folder("netconfig");
    // Saves an object that has just been made, so the text below is at once the list of keywords,
    // their order and their defaults.
    ASSERT_EQ(1, AvNetworkConfig().Save(folder.File("default.cfg").c_str()));
    std::string text = folder.Read("default.cfg");
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());  // text mode on Windows
    // Shows the form of each kind of value: flags as TRUE or FALSE, texts in quotes even when
    // empty, two of the times with their unit, and the address in dotted form. A new option needs
    // its line here, at its place in the table.
    EXPECT_EQ("USEMISSILE TRUE\nSERVERWAIT TRUE\nDEFAULTHST \"\"\nDEFAULTUSR \"USERNAME\"\n"
              "RECORDCLNT TRUE\nRECORDSRVR FALSE\nDEFLTFIELD \"\"\nDFSTPOSSVR \"NORTH10000_01\"\n"
              "DEFIFFSRVR 0\nDEFIFFCLNT 1\nDFSTPOSCLI \"SOUTH10000_01\"\nGROUNDFIRE TRUE\n"
              "PORTNUMBER 7915\nFREECLIENT FALSE\nFREESERVER FALSE\nSENDBLKOUT 3\nSENDLDAWHR 3\nSENDMIDAIR 3\n"
              "NOGUNSIGHT FALSE\nSAMEVERSIN FALSE\nSVRRESETTM 0min\nENTSVRAFTR 0\nUSEUGWEAPN TRUE\n"
              "DISABLCHAT FALSE\nSHWUSRNAME 4000\nSENDRDRALT TRUE\nNOEXTAIRVW FALSE\nNOTIFYJOIN TRUE\n"
              "TESTAIRPLN 0\nBINDADDR 0.0.0.0\nIDLELOGOUT 300sec\n",
              text);
}

// Every option moved away from its default is saved and read back, so no
// keyword of the reader is missing from the file.
TEST(AvNetworkConfig, EveryOptionChangedReadsBackTheSame)
{
    using C = AvNetworkConfig;
    C c;
    for (int C::*flag : {&C::useMissile, &C::useUnguidedWeapon, &C::noGunSight, &C::serverWait, &C::recordClient,
                         &C::freeClient, &C::recordServer, &C::freeServer, &C::sendRadarAltitude,
                         &C::noExternalAirplaneView, &C::notifyJoin, &C::sameVersionOnly, &C::disableChat,
                         &C::groundFire}) {
        // Swaps 0 and 1, so it works for flags that hold one of these two values.
        c.*flag = 1 - c.*flag;
    }
    int n = 0;
    for (int C::*number : {&C::sendBlackOut, &C::sendLandAnywhere, &C::sendMidAir, &C::clientIff, &C::serverIff}) {
        c.*number = (c.*number + 1 + n++) % 4;
    }
    // A negative number has to survive the file here, although IDLELOGOUT refuses one.
    c.showUserName = -12;
    c.serverResetMinutes = 90;
    c.enterServerAfter = 5;
    c.port = 0;
    c.testAirplanes = 2;
    // Zero is a value of its own for this option and must not come back as the default of 300.
    c.idleSeconds = 0;
    c.bindAddress = AvNetAddress{{10, 1, 2, 3}};
    for (char(C::*t)[AVNETCONFIG_TEXT_SIZE] :
         {&C::defaultHost, &C::defaultUser, &C::defaultField, &C::clientStartPosition, &C::serverStartPosition}) {
        // The texts that are empty by default become " changed", so the leading blank has to
        // survive as well. The temporary string lives until the call has returned.
        ASSERT_EQ(1, AvSetNetworkConfigText(c.*t, (std::string(c.*t) + " changed").c_str()));
    }
    ScratchFolder folder("netconfig");
    ASSERT_EQ(1, c.Save(folder.File("changed.cfg").c_str()));
    C back;
    ASSERT_EQ(1, back.Load(folder.File("changed.cfg").c_str()));
    EXPECT_TRUE(nettest::SameNetworkConfig(c, back)) << folder.Read("changed.cfg");
    // Makes sure the comparison can fail: an object with the defaults must not count as equal to
    // the changed one.
    EXPECT_FALSE(nettest::SameNetworkConfig(C(), back));
}

TEST(AvNetworkConfig, TextsRefuseWhatWouldEndAWordOrALine)
{
    // Filled beforehand, so that a refused text can be seen to leave the old one in place.
    char option[AVNETCONFIG_TEXT_SIZE] = "kept";
    for (const char *bad : {"a\"b", "a\nb", "a\rb"}) {
        EXPECT_EQ(0, AvSetNetworkConfigText(option, bad));
        EXPECT_STREQ("kept", option);
    }
    std::string longText(400, 'x');
    // Too long is not an error, unlike a quote or a line break: the call returns 1 and the text is
    // cut to its first 255 characters.
    EXPECT_EQ(1, AvSetNetworkConfigText(option, longText.c_str()));
    EXPECT_EQ(std::string(255, 'x'), option);
}

TEST(AvServerHistory, KeepsEachHostOnceInTheOrderReached)
{
    ScratchFolder folder("nethistory");
    const std::string file = folder.File("serverhistory.txt");
    KwArray<KwString> hosts;
    EXPECT_EQ(1, AvReadServerHistory(hosts, file.c_str()));  // no file: no hosts
    EXPECT_EQ(0, hosts.GetN());
    EXPECT_EQ(1, AvAddServerHistory("192.168.0.2", file.c_str()));
    EXPECT_EQ(1, AvAddServerHistory("flight.example", file.c_str()));
    // Adding a known host succeeds but writes no second line, and the host keeps its first place
    // instead of moving to the end.
    EXPECT_EQ(1, AvAddServerHistory("192.168.0.2", file.c_str()));
    EXPECT_EQ("192.168.0.2\nflight.example\n", folder.ReadText("serverhistory.txt"));
    // An empty name or one with a line break could not be read back as a single line, so it is
    // refused.
    for (const char *bad : {"", "two\nlines", "cr\r"}) {
        EXPECT_EQ(0, AvAddServerHistory(bad, file.c_str()));
    }
    // A file with mixed line ends and an empty line. Reading it must give two hosts, with neither
    // the CR nor the empty line among them.
    folder.Write("serverhistory.txt", "a.example\r\n\r\nb.example\n");
    EXPECT_EQ(1, AvAddServerHistory("a.example", file.c_str()));  // its CR is not part of it
    ASSERT_EQ(1, AvReadServerHistory(hosts, file.c_str()));
    ASSERT_EQ(2, hosts.GetN());
    EXPECT_STREQ("a.example", hosts[0].GetArray());
    EXPECT_STREQ("b.example", hosts[1].GetArray());
}

TEST(AvServerHistory, RefusesAFileOfOverlongLinesOrTooManyHosts)
{
    ScratchFolder folder("nethistory");
    const std::string file = folder.File("serverhistory.txt");
    KwArray<KwString> hosts;
    // 256 characters is one more than allowed, and it stands on the second line, after a good one.
    folder.Write("serverhistory.txt", "ok.example\n" + std::string(256, 'h') + "\n");
    {
        // The inner block ends this capture before the next one is set up further down.
        CaptureErrorPrints errors;
        EXPECT_EQ(0, AvReadServerHistory(hosts, file.c_str()));
        EXPECT_EQ(aerotest::Place(file, 2) + "A host name is longer than 255 characters.\n", errors.Take());
    }
    // The first line was good, but a refused file gives no hosts at all and not the part read so
    // far.
    EXPECT_EQ(0, hosts.GetN());
    std::string many;
    // The <= makes one host more than the limit, the smallest number that must be refused.
    for (int i = 0; i <= AVSERVERHISTORY_MAX_HOSTS; ++i) {
        many += "host" + std::to_string(i) + "\n";
    }
    folder.Write("serverhistory.txt", many);
    CaptureErrorPrints errors;
    EXPECT_EQ(0, AvReadServerHistory(hosts, file.c_str()));
    EXPECT_NE(std::string::npos, errors.Take().find("more than 1000 hosts"));
    EXPECT_EQ(0, hosts.GetN());
}

}  // namespace
