// What the game trusts with the player's files: what the running user owns
// and no one else can change. Run by root in a folder, or through a link,
// that another user made, the game would otherwise write over whatever file
// that user chose, or copy it where they can read it.
#pragma once

#include <sys/stat.h>

#include <string>

bool OwnedByUser(const struct stat& status);

// Who besides the user may write in a folder the game trusts: no one, or also
// the user's own primary group (a group of the user alone on most systems).
enum class OtherWriters { None, OwnGroup };

// Why a folder's status makes it unfit for the player's files ("belongs to
// another user", "can be written by other users"); empty when it is fit.
std::string TrustProblem(const struct stat& status, OtherWriters allowed = OtherWriters::OwnGroup);
// The same for a folder by its path (a link to one is followed), which may
// also be "is not a folder" or cannot be examined.
std::string FolderProblem(const std::string& folder, OtherWriters allowed = OtherWriters::OwnGroup);
