// Where the game finds its data archive and keeps Save.dat and its lock.
//
// A working folder that holds data.VUZOdE (a build folder, an unpacked copy)
// is the game's folder, as it always was. An installed game reads the archive
// installed with it and keeps the player's files in the player's data home,
// which it makes its working folder, so the rest of the game is unchanged.
#pragma once

#include <string>

struct FileLocations {
    std::string archive;        // the data archive to read, absolute
    std::string lookedFor;      // the places tried for it, for the message when it is missing
    bool inGameFolder = false;  // the working folder holds the archive and keeps the files
    std::string home;           // otherwise the folder for Save.dat and the lock (empty: none found)
};

// <prefix>/share/games/osterwyn/data.VUZOdE for a binary installed as
// <prefix>/games/osterwyn: /usr/share/games/osterwyn/ for the package.
std::string InstalledArchivePathFor(const std::string& binary);
// The same for this binary, found through /proc/self/exe.
std::string InstalledArchivePath();
// $XDG_DATA_HOME/osterwyn, or ~/.local/share/osterwyn; empty when there is no home at all.
std::string PlayerDataHome();

// Decides where the files are; dataOption is --data's file or empty. Looks, changes nothing.
FileLocations ChooseFileLocations(const std::string& dataOption);
// Checks that the archive opens and makes the home (mode 0700) when missing;
// the folder for Save.dat must be the user's, and no one else may write in it.
// On failure prints one line naming the path and returns false.
bool PrepareFileLocations(const FileLocations& where);
// Points the game at them: the archive, the working folder and the lock
// (see ChooseInstanceLockPath; a runtime folder passed over is named in one
// line). False (with one line) when the home cannot be entered.
bool UseFileLocations(const FileLocations& where);

// The paragraph of --help that says where this copy keeps its files.
std::string FileLocationsHelp();
