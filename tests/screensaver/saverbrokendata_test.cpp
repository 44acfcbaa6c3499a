// The landings of a broken copy of the sample folder: an airplane type whose
// data file is refused is never flown, and a runway that cannot be landed
// on is refused with a message naming it, where either used to be flown to
// a crash.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/avrandom.h"
#include "platform/avscreenmessage.h"
#include "screensaver/saverdemo.h"
#include "screensaver/saverworker.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "tests/support/testoutput.h"

namespace {

// Replaces the first occurrence of a text in a file of the copy.
void Edit(const aerotest::ScratchFolder &copy, const char *file, const std::string &from, const std::string &to)
{
    std::string text = copy.Read(file);
    const size_t at = text.find(from);
    ASSERT_NE(std::string::npos, at) << file << ": " << from;
    copy.Write(file, text.replace(at, from.size(), to));
}

struct Case
{
    const char *what;
    std::function<void(const aerotest::ScratchFolder &)> breakCopy;
    int kind;
    int result;                          // of the demonstration's set-up
    std::vector<std::string> errors;     // each text begins one error, in order
    const char *flown;                   // the landing airplane's type; null: none
};

TEST(SaverBrokenData, ABrokenTypeIsNotFlownAndARunwayWithoutLengthIsRefused)
{
    const std::string runway = "ARE -30.000000 -1500.000000  30.000000 1500.000000";
    const Case cases[] = {
        {"the team jet's data file refused",
         [](const aerotest::ScratchFolder &c) { Edit(c, "aircraft/teamjet.dat", "\n", "\nNOSUCHLINE 1\n"); },
         SCREENSAVER_LANDING_NORMAL, 1, {"Error in keyword:NOSUCHLINE", "Load Error :aircraft/teamjet.dat"},
         "SAMPLE_NAVYJET"},
        {"the runway region of no length",
         [&runway](const aerotest::ScratchFolder &c) {
             Edit(c, "scenery/sample_field.fld", runway, "ARE -30.000000 0.000000  30.000000 0.000000");
         },
         SCREENSAVER_LANDING_NORMAL, 0, {"The ILS ILS36 leads to no runway", "The ILS ILS18 leads to no runway"},
         nullptr},
        {"the carrier beside the runway of no length",
         [&runway](const aerotest::ScratchFolder &c) {
             Edit(c, "scenery/sample_field.fld", runway, "ARE -30.000000 0.000000  30.000000 0.000000");
         },
         SCREENSAVER_LANDING_CARRIER, 1, {}, "SAMPLE_NAVYJET"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        aerotest::ScratchFolder copy("brokensample");
        std::filesystem::copy(AERO_SAMPLE_DATA, copy.Path(), std::filesystem::copy_options::recursive);
        c.breakCopy(copy);
        aerotest::InFolder inData(copy.Path());
        // The saver's world on the copy, ended and put away however the
        // case ends.
        struct Saver
        {
            unsigned seed = AvRandState();
            ScreenSaverConfig settings;
            AvDemoSetting demo{AVDEMO_LANDING};
            AvWorld *world = nullptr;
            ~Saver()
            {
                aerotest::CaptureStdout quiet;
                ScreenSaverTerminateDemo(*world);
                delete world;
                avScreenMessage.Clear();
                AvSrand(seed);
            }
        } saver;
        AvSrand(1);
        aerotest::CaptureLog log;
        saver.settings.normalAirplanes.Resize(0);
        saver.settings.normalAirplanes.Append(KwString("SAMPLE_TEAMJET"));
        saver.settings.carrierAirplanes.Resize(0);
        saver.settings.carrierAirplanes.Append(KwString("SAMPLE_NAVYJET"));
        saver.settings.normal = c.kind == SCREENSAVER_LANDING_NORMAL ? 1 : 0;
        saver.settings.formation = 0;
        saver.settings.carrier = c.kind == SCREENSAVER_LANDING_CARRIER ? 1 : 0;
        int result;
        {
            aerotest::CaptureStdout quiet;
            saver.world = ScreenSaverCreateWorld();
            result = ScreenSaverPrepareDemo(*saver.world, saver.settings, saver.demo);
        }
        EXPECT_EQ(c.result, result);
        std::vector<std::string> errors;
        for (const auto &e : log.Entries()) {
            if (e.level >= KWLOG_ERROR) {
                errors.push_back(e.text);
            }
        }
        ASSERT_EQ(c.errors.size(), errors.size()) << log.AllText();
        for (size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(0u, errors[i].find(c.errors[i])) << errors[i];
        }
        const AvAirplane *flown = saver.world->GetSimulation()->FindNextAirplane(nullptr);
        if (c.flown == nullptr) {
            EXPECT_EQ(nullptr, flown);
        } else {
            ASSERT_NE(nullptr, flown);
            EXPECT_STREQ(c.flown, flown->GetProperty().GetIdentifier());
        }
    }
}

}  // namespace
