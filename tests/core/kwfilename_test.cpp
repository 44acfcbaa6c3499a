/*
 * Checks the path helpers: splitting a path into folder and file, adding, replacing and deleting
 * extensions, telling a file type from its extension, and asking for existence and size. Most
 * tests are tables of rows run through one loop, with the path streamed into the failure message.
 * Much of the care goes to output buffers: the exact size that still fits, the size one byte
 * short, and what the buffers hold after a refusal.
 */
#include "core/kwfilename.h"

#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/core/textfixture.h"

namespace {

TEST(KwSeparatePathFile, Splits)
{
    struct Row {
        const char *path;
        const char *folder;
        const char *file;
    } rows[] = {
        {"C:\\data\\model.srf", "C:\\data\\", "model.srf"},
        {"C:model.srf", "C:", "model.srf"},
        {"model.srf", "", "model.srf"},
        {"a/b/", "a/b/", ""},
        {"a:b:c", "a:b:", "c"},
        {"", "", ""},
    };
    // The folder keeps its closing separator, and a colon separates just as a slash does, so
    // folder and file joined together give the path back.
    for (const Row &r : rows) {
        char folder[32], file[32];
        EXPECT_EQ(KWOK, KwSeparatePathFile(folder, file, r.path));
        EXPECT_STREQ(r.folder, folder) << r.path;
        EXPECT_STREQ(r.file, file) << r.path;
    }
}

TEST(KwSeparatePathFile, BoundsBothOutputs)
{
    std::string longPath = std::string(300, 'd') + "/" + std::string(300, 'f');
    char folder[400], file[400];
    ASSERT_EQ(KWOK, KwSeparatePathFile(folder, file, longPath.c_str()));  // no 256 limit
    EXPECT_EQ(301u, strlen(folder));
    EXPECT_EQ(300u, strlen(file));

    // The terminator counts: "dir/" takes 4 + 1 = 5 bytes, while "dirx/" takes 6. When either part
    // does not fit, the call fails; the checks after the first refusal expect both outputs to be
    // empty strings.
    char small[5];  // "dir/" fits, "dirx/" does not
    EXPECT_EQ(KWOK, KwSeparatePathFile(small, file, "dir/x"));
    EXPECT_EQ(KWERR, KwSeparatePathFile(small, file, "dirx/x"));
    EXPECT_STREQ("", small);
    EXPECT_STREQ("", file);
    EXPECT_EQ(KWERR, KwSeparatePathFile(folder, small, "d/model"));

    char inPlace[32] = "dir/name";
    // The input may be the folder buffer itself. The sizes are passed explicitly in this form.
    ASSERT_EQ(KWOK, KwSeparatePathFile(inPlace, sizeof(inPlace), file, sizeof(file), inPlace));
    EXPECT_STREQ("dir/", inPlace);
    EXPECT_STREQ("name", file);
}

struct ExtensionRow {
    const char *path;
    const char *extension;
    size_t size;  // of the path buffer
    KWRESULT result;
    const char *expect;
};

// Appending and replacing share this signature, which lets one function check the rows of both.
typedef KWRESULT (*ExtensionFunction)(char *, size_t, const char *);

void CheckExtensionRows(ExtensionFunction f, const ExtensionRow *rows, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const ExtensionRow &r = rows[i];
        char buf[64];
        // The filler makes an overrun visible: the byte just past the stated size must still be
        // '#'. This needs a size below 64 and a path that fits within it, as "model.srf" with its
        // terminator exactly fills 10.
        memset(buf, '#', sizeof(buf));
        strcpy(buf, r.path);
        EXPECT_EQ(r.result, f(buf, r.size, r.extension)) << r.path << " " << r.extension;
        EXPECT_STREQ(r.expect, buf) << r.path << " " << r.extension;
        EXPECT_EQ('#', buf[r.size]) << "written past the size";
    }
}

TEST(KwFileExtension, AppendDefault)
{
    // The extension may come as "*.srf", ".srf" or "srf". A dot in a folder name is enough for
    // nothing to be added, so "my.dir\plane" stays as it is. "plane.srf" needs 9 + 1 = 10 bytes.
    ExtensionRow rows[] = {
        {"plane", "*.srf", 32, KWOK, "plane.srf"},
        {"plane", ".srf", 32, KWOK, "plane.srf"},
        {"plane", "srf", 32, KWOK, "plane.srf"},
        {"my.dir\\plane", "srf", 32, KWOK, "my.dir\\plane"},
        {"plane", "srf", 10, KWOK, "plane.srf"},
        {"plane", "srf", 9, KWERR, "plane"},  // one byte short: unchanged
    };
    CheckExtensionRows(KwAppendDefaultExtension, rows, sizeof(rows) / sizeof(rows[0]));
}

TEST(KwFileExtension, Replace)
{
    // Here a dot in a folder name does not count, so "a.b\c" gains ".x". A name that is nothing
    // but an extension comes out empty instead of turning into ".dnm".
    ExtensionRow rows[] = {
        {"model.srf", ".dnm", 32, KWOK, "model.dnm"},
        {"model", "*.dnm", 32, KWOK, "model.dnm"},
        {".srf", "dnm", 32, KWOK, ""},
        {"a.b\\c", "x", 32, KWOK, "a.b\\c.x"},
        {"model.srf", "dnmx", 11, KWOK, "model.dnmx"},
        {"model.srf", "dnmx", 10, KWERR, "model.srf"},
    };
    CheckExtensionRows(KwReplaceExtension, rows, sizeof(rows) / sizeof(rows[0]));
}

TEST(KwFileExtension, Delete)
{
    // The cut is made at the last dot of the file name, so "c.tar.gz" loses ".gz" alone and
    // "dir/.hidden" keeps just its folder.
    struct Row {
        const char *path;
        const char *expect;
    } rows[] = {
        {"a.b\\c", "a.b\\c"}, {"c.tar.gz", "c.tar"}, {"noext", "noext"}, {"dir/.hidden", "dir/"},
        {"C:a.b", "C:a"},
    };
    for (const Row &r : rows) {
        char buf[32];
        strcpy(buf, r.path);
        KwDeleteExtension(buf);
        EXPECT_STREQ(r.expect, buf) << r.path;
    }
}

TEST(KwGetFileType, ByUpperCasedExtension)
{
    // Case is ignored, but the extension must match in full and belong to the file name: "a.srfx",
    // a bare "srf" and "a.srf/" are all unknown.
    struct Row {
        const char *path;
        KWFILETYPE type;
    } rows[] = {
        {"x\\model.Srf", KWFILETYPE_SRF}, {"a.zav", KWFILETYPE_ZAV}, {"b.srm", KWFILETYPE_SRM},
        {"c.DNM", KWFILETYPE_DNM},        {"f.fld", KWFILETYPE_FLD}, {"s.stp", KWFILETYPE_STP},
        {"m.msh", KWFILETYPE_MSH},        {"m.ms3", KWFILETYPE_MS3}, {"s.stl", KWFILETYPE_STL},
        {"i.bmp", KWFILETYPE_BMP},        {"C:i.png", KWFILETYPE_PNG}, {"d.s2d", KWFILETYPE_S2D},
        {"p.par", KWFILETYPE_PAR},        {"a.srfx", KWFILETYPE_UNKNOWN},
        {"a.b\\c", KWFILETYPE_UNKNOWN},   {"srf", KWFILETYPE_UNKNOWN},
        {"a.srf/", KWFILETYPE_UNKNOWN},   {"", KWFILETYPE_UNKNOWN},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.type, KwGetFileType(r.path)) << r.path;
    }
}

TEST(KwFileQueries, ExistsAndSize)
{
    aerotest::TempFile file("kwfilename_size.tmp", "12345");
    EXPECT_EQ(KWTRUE, KwFileExists(file.Path()));
    EXPECT_EQ(5, KwGetFileSize(file.Path()));
    // Made without contents, so there is a name but no file on disk. The size of a missing file
    // reads as 0, the same as for an empty one.
    aerotest::TempFile missing("kwfilename_missing.tmp");
    EXPECT_EQ(KWFALSE, KwFileExists(missing.Path()));
    EXPECT_EQ(0, KwGetFileSize(missing.Path()));
}

}  // namespace
