/*
 * Finding the game's files takes three calls in a fixed order, with a FileLocations value carrying
 * the result from one to the next. ChooseFileLocations only looks, PrepareFileLocations tries the
 * archive and makes and checks the folder for Save.dat, and UseFileLocations then changes the
 * process: archive path, working folder, lock path. The archive's path is made absolute in the
 * first step because the last one may change the working folder, after which a relative path would
 * name another place.
 */
#include "platform/file_locations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/archive.h"
#include "platform/data_files.h"
#include "platform/single_instance.h"
#include "platform/trusted_paths.h"

// Set by the install rules from where they put the binary and the archive.
#ifndef OSTERWYN_DATA_FROM_BIN
#define OSTERWYN_DATA_FROM_BIN "../share/games/osterwyn"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kArchiveName = "data.VUZOdE";

// Returns false so that a check can report and fail in one statement; UseFileLocations ignores the
// result to print a mere warning.
bool Fail(const std::string& line) {
    std::fprintf(stderr, "osterwyn: %s\n", line.c_str());
    return false;
}

std::string Reason() { return std::strerror(errno); }

// Tidies the path as text only, so links are not resolved. When the working folder cannot be
// found, the path comes back tidied but still relative.
std::string Absolute(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return (error ? fs::path(path) : absolute).lexically_normal().string();
}

bool CheckArchive(const FileLocations& where) {
    std::error_code error;
    const fs::file_status status = fs::status(where.archive, error);
    // Tested before existence, because a folder exists too and would otherwise go on to the
    // reader.
    if (fs::is_directory(status)) return Fail(where.archive + " is a folder, not the data archive " + kArchiveName);
    if (!fs::exists(status)) return Fail("no data archive: looked for " + where.lookedFor);
    ArchiveReader reader;
    // A trial only: the reader goes away on return, and the game is later given just the path.
    return reader.Open(where.archive, OSTERWYN_ARCHIVE_KEY);  // a damaged one is named by the reader
}

// Every missing folder on the way is made private, as the XDG rules ask.
bool MakeFolders(const std::string& folder) {
    fs::path made;
    for (const fs::path& part : fs::path(folder)) {
        made /= part;
        std::error_code error;
        if (fs::exists(made, error)) continue;
        // EEXIST is no failure, as another process may make the folder between the check and this
        // call. A plain file as the last part also gets past this loop; PrepareHome catches it.
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return Fail("cannot make " + made.string() + ": " + Reason());
    }
    return true;
}

std::string WorkingFolder() {
    std::error_code error;
    return fs::current_path(error).string();
}

// Another user who owns the folder of Save.dat, or may write in it, could
// link Save.dat to any file: run by root, the game would write over that file
// and copy it into their hands as Save.dat.old.
bool CheckOwnFolder(const std::string& folder) {
    const std::string problem = FolderProblem(folder);
    return problem.empty() ||
           Fail(folder + " " + problem + "; Save.dat is kept only in a folder of yours that no one else can write");
}

bool PrepareHome(const std::string& home) {
    // PlayerDataHome gives an empty string when it finds no home, and that must stop here, before
    // any folder is made.
    if (home.empty()) return Fail("no folder for Save.dat: neither XDG_DATA_HOME nor HOME is set");
    if (!MakeFolders(home)) return false;
    std::error_code error;
    if (!fs::is_directory(home, error)) return Fail(home + " is not a folder; Save.dat cannot be kept there");
    if (!CheckOwnFolder(home)) return false;
    // Entering needs the X right, since UseFileLocations makes this the working folder; W is for
    // the files created in it.
    if (access(home.c_str(), W_OK | X_OK) != 0) return Fail("cannot write in " + home + ": " + Reason());
    return true;
}

}  // namespace

// With the default setting, /usr/games/osterwyn gives /usr/games/../share/games/osterwyn, which
// the tidying turns into /usr/share/games/osterwyn.
std::string InstalledArchivePathFor(const std::string& binary) {
    return (fs::path(binary).parent_path() / OSTERWYN_DATA_FROM_BIN / kArchiveName).lexically_normal().string();
}

std::string InstalledArchivePath() {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (error) return Absolute(std::string(OSTERWYN_DATA_FROM_BIN) + "/" + kArchiveName);
    return InstalledArchivePathFor(binary.string());
}

std::string PlayerDataHome() {
    // A relative XDG_DATA_HOME is to be ignored, like an empty one.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Testing the first character for a slash turns down empty and relative values at once.
    if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / "osterwyn").lexically_normal().string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "";
    return (fs::path(home) / ".local/share/osterwyn").lexically_normal().string();
}

FileLocations ChooseFileLocations(const std::string& dataOption) {
    FileLocations where;
    std::error_code error;
    where.inGameFolder = fs::exists(kArchiveName, error);
    if (!where.inGameFolder) where.home = PlayerDataHome();
    // The option moves only the archive. Where Save.dat goes was settled above by the working
    // folder alone.
    if (!dataOption.empty()) {
        where.archive = Absolute(dataOption);
        where.lookedFor = where.archive;
    } else if (where.inGameFolder) {
        where.archive = Absolute(kArchiveName);
        where.lookedFor = where.archive;
    } else {
        where.archive = InstalledArchivePath();
        where.lookedFor = Absolute(kArchiveName) + " and " + where.archive;
    }
    return where;
}

bool PrepareFileLocations(const FileLocations& where) {
    // The archive comes first, so a run without one leaves no new folder behind in the player's
    // home.
    if (!CheckArchive(where)) return false;
    return where.inGameFolder ? CheckOwnFolder(WorkingFolder()) : PrepareHome(where.home);
}

bool UseFileLocations(const FileLocations& where) {
    SetArchivePath(where.archive);
    // From here on relative file names land in the home, which PrepareFileLocations must have made
    // already.
    if (!where.inGameFolder && chdir(where.home.c_str()) != 0)
        return Fail("cannot enter " + where.home + ": " + Reason());
    std::string warning;
    SetInstanceLockPath(ChooseInstanceLockPath(where.inGameFolder ? WorkingFolder() : where.home, warning));
    if (!warning.empty()) Fail(warning);  // the game goes on with the lock beside Save.dat
    return true;
}

std::string FileLocationsHelp() {
    // Worked out afresh, so the help shows the paths that this environment gives.
    const std::string home = PlayerDataHome();
    return std::string("files:\n") + "  A working folder that holds " + kArchiveName +
           " is the game's folder: the game\n"
           "  reads that archive and keeps Save.dat (options and records) there.\n"
           "  Otherwise it reads " +
           InstalledArchivePath() +
           "\n"
           "  and keeps Save.dat in $XDG_DATA_HOME/osterwyn\n"
           "  (here: " +
           (home.empty() ? std::string("none, as neither XDG_DATA_HOME nor HOME is set") : home) +
           ").\n"
           "  A folder for Save.dat that another user owns or can write is refused.\n"
           "  The lock against a second copy is $XDG_RUNTIME_DIR/osterwyn.lock,\n"
           "  or beside Save.dat when that is not a folder of yours alone.\n";
}
