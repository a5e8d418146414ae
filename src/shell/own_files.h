// The files the game itself reads and writes in its working folder (the data
// archive in use, Save.dat and its copies, the lock). A file the player names
// for the game to write (a recording, a sound track) must be none of them:
// writing over one would destroy it.
#pragma once

#include <string>

// False, with "PATH is WHAT; KEPT must be a file of its own" in `error`, when
// `path` leads to one of them (the same file, or the same place once links
// and dots are followed). `kept` names what the path is for ("a recording").
bool IsFileOfItsOwn(const std::string& path, const std::string& archivePath, const char* kept, std::string& error);
