#ifndef DIALOGFIXTURE_H
#define DIALOGFIXTURE_H

// What the dialog tests under Wine share: a copy of the sample data folder
// (its options and scenery) as the current folder (the dialogs read and write its "config" files), a
// catalog of two fields and the sample's airplanes standing in for the
// world, and the engine's main window when a dialog needs its owner.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win32/avwindow.h"
#include "tests/support/testcatalog.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/seams/avwindow.h"

namespace aerotest {

// SAMPLE_FIELD has the sample's scenery and seven start positions,
// OTHER_FIELD two and no scenery; the sample's three airplanes.
inline TestCatalog DialogCatalog()
{
    TestCatalog c;
    c.airplanes = {"SAMPLE_TEAMJET", "SAMPLE_NAVYJET", "SAMPLE_BIZJET"};
    c.fields = {{"SAMPLE_FIELD",
                 {"RW18", "RW36", "APRON", "FINAL18_10KM", "NORTH10000_01", "NORTH10000_02", "SOUTH10000_01"},
                 "scenery/sample_field.fld"},
                {"OTHER_FIELD", {"A1", "A2"}, ""}};
    return c;
}

class DialogTest : public ::testing::Test
{
protected:
    DialogTest() : folder("dialogs"), data(Copy(folder)), inData(data)
    {
    }
    ~DialogTest() override
    {
        if (AvGetMainWindow() != nullptr) {
            AvCloseWindow();
        }
        AvSetWindowClosedHandler(nullptr);
    }
    // The engine's window, which owns the dialogs and shows the previews.
    HWND OpenMainWindow(int width = 800, int height = 600)
    {
        AvSetWindowClosedHandler(IgnoreClose);
        AvOpenWindow(0, 0, width, height);
        return AvGetMainWindow();
    }
    std::string Config(const char *name) const
    {
        return folder.Read((std::string("aerodriftscsv/config/") + name).c_str());
    }

    ScratchFolder folder;
    std::filesystem::path data;
    InFolder inData;
    CaptureLog log;
    TestCatalog catalog = DialogCatalog();

private:
    // The options and the field's scenery are all the dialogs read.
    static std::filesystem::path Copy(const ScratchFolder &f)
    {
        const std::filesystem::path from = std::filesystem::path("Z:" AERO_BINARY_DIR) / "aerodriftscsv";
        const std::filesystem::path to = f.Path() / "aerodriftscsv";
        for (const char *part : {"config", "scenery"}) {
            std::filesystem::create_directories(to / part);
            std::filesystem::copy(from / part, to / part, std::filesystem::copy_options::recursive);
        }
        return to;
    }
    static void IgnoreClose(int)
    {
    }
};

}  // namespace aerotest

#endif
