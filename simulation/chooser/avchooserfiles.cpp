// The chooser as a file list: a folder's sub-folders and files, and the file
// name that follows the chosen entry.

#include <string.h>

#include "simulation/chooser/avchooser.h"
#include "world/data/avlistfilesandfolders.h"

namespace {

// The trailing space belongs to each mark, so what follows it is the bare name. DrawList tests for
// the same beginnings when it picks colors.
const char newFileMark[] = "*NEWFILE* ";
const char folderMark[] = "*DIR* ";

int StartsWith(const char *text, const char *mark)
{
    return strncmp(text, mark, strlen(mark)) == 0 ? 1 : 0;
}

}  // namespace

int AvChooser::SetFileList(const char *folder, const char *defaultFile, const char *extension, int existingOnly)
{
    file.on = 1;
    KwArray<KwString> files, folders;
    // A failed listing returns before Clear, so the earlier entries, folder and file name remain.
    if (AvListFilesAndFolders(files, folders, folder, extension) != KWOK) {
        return 0;
    }
    Clear();
    KwString entry;
    if (existingOnly != 1) {
        entry.Set(newFileMark);
        entry.Append(defaultFile);
        AddName(entry.GetArray());
    }
    for (int i = 0; i < folders.GetN(); i++) {
        entry.Set(folderMark);
        entry.Append(folders[i].GetArray());
        AddName(entry.GetArray());
    }
    for (int i = 0; i < files.GetN(); i++) {
        AddName(files[i].GetArray());
    }
    file.directory.Set(folder);
    file.fileName.Set(defaultFile);
    return 1;
}

// Strips the mark from the chosen entry: "*NEWFILE* a.txt" skips 10 characters and leaves "a.txt".
// Without a valid choice the last name stays.
void AvChooser::FollowFileName()
{
    if (file.on != 1 || airplaneMode == 1 || IsChosen() != 1) {
        return;
    }
    const char *chosenName = GetChosenName();
    if (StartsWith(chosenName, newFileMark) == 1) {
        file.fileName.Set(chosenName + strlen(newFileMark));
    } else if (StartsWith(chosenName, folderMark) == 1) {
        file.fileName.Set("");
    } else {
        file.fileName.Set(chosenName);
    }
}
