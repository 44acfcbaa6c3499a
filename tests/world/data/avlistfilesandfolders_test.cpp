// What a file chooser sees of a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/testfolder.h"
#include "world/data/avlistfilesandfolders.h"

namespace {

// Copies the list into a standard vector, so that one comparison checks count, order and spelling
// together.
std::vector<std::string> Names(const KwArray<KwString> &list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetN(); i++) {
        names.push_back(list[i].GetArray());
    }
    return names;
}

TEST(AvListFilesAndFolders, FilesOfTheTypeAndFoldersEachSortedWithoutCase)
{
    aerotest::ScratchFolder folder("listfolders");
    // A.FLY must match the type "fly" although its case differs, while d.flyx must not, because
    // the type has to be the whole extension.
    for (const char *f : {"b.fly", "A.FLY", "c.txt", "d.flyx"}) {
        folder.Write(f, "x");
    }
    // beta.fly carries the wanted extension but is a folder, so it belongs in the folder list.
    for (const char *d : {"zeta", "Alpha", "beta.fly"}) {
        std::filesystem::create_directory(folder.Path() / d);
    }
    KwArray<KwString> files, folders;
    ASSERT_EQ(1, AvListFilesAndFolders(files, folders, folder.Path().string().c_str(), "fly"));
    EXPECT_EQ((std::vector<std::string>{"A.FLY", "b.fly"}), Names(files));
    EXPECT_EQ((std::vector<std::string>{".", "..", "Alpha", "beta.fly", "zeta"}), Names(folders));
}

TEST(AvListFilesAndFolders, AFolderThatCannotBeReadGivesEmptyListsAndFails)
{
    KwArray<KwString> files, folders;
    // Both lists start with an entry, so the zero counts below show that a failed call empties
    // them too.
    KwString stale("stale");
    files.Append(stale);
    folders.Append(stale);
    EXPECT_EQ(0, AvListFilesAndFolders(files, folders, "no/such/folder", "fly"));
    EXPECT_EQ(0, files.GetN());
    EXPECT_EQ(0, folders.GetN());
}

}  // namespace
