/*
 * Checks a file status for its owner first and then its write bits, and returns the first problem
 * as text. FolderProblem looks up the status by path and adds its own checks.
 */
#include "platform/trusted_paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

bool OwnedByUser(const struct stat& status) { return status.st_uid == geteuid(); }

std::string TrustProblem(const struct stat& status, OtherWriters allowed) {
    if (!OwnedByUser(status)) return "belongs to another user";
    const bool groupMayWrite = allowed == OtherWriters::OwnGroup && status.st_gid == getegid();
    // With mode 0775, a folder in the process's effective group passes under OwnGroup but fails
    // under None.
    const mode_t othersWrite = groupMayWrite ? S_IWOTH : S_IWGRP | S_IWOTH;
    if (status.st_mode & othersWrite) return "can be written by other users";
    return "";
}

std::string FolderProblem(const std::string& folder, OtherWriters allowed) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) return std::string("cannot be used (") + std::strerror(errno) + ")";
    if (!S_ISDIR(status.st_mode)) return "is not a folder";
    return TrustProblem(status, allowed);
}
