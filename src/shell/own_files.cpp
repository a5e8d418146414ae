#include "shell/own_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "platform/single_instance.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFile = "Save.dat";
constexpr const char* kSaveCopyFile = "Save.dat.old";  // a short Save.dat as it was
constexpr const char* kSaveTempSuffix = ".tmp";        // a save being written

// Where two names lead to one file: the same file when both are there, or
// the same place once links and dots are followed.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    if (stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    std::error_code ignored;
    return fs::weakly_canonical(a, ignored) == fs::weakly_canonical(b, ignored);
}

}  // namespace

bool IsFileOfItsOwn(const std::string& path, const std::string& archivePath, const char* kept, std::string& error) {
    struct OwnFile {
        std::string path;
        const char* what;
    };
    std::vector<OwnFile> own = {{archivePath, "the data archive in use"}, {InstanceLockPath(), "the game's lock"}};
    for (const char* name : {kSaveFile, kSaveCopyFile}) {
        std::error_code ignored;
        const std::string target = fs::weakly_canonical(name, ignored).string();  // a linked Save.dat is saved there
        for (const std::string& file : {std::string(name), target, target + kSaveTempSuffix})
            own.push_back({file, "one of the game's Save.dat files"});
    }
    for (const OwnFile& file : own) {
        if (!SameFile(path, file.path)) continue;
        error = path + " is " + file.what + "; " + kept + " must be a file of its own";
        return false;
    }
    return true;
}
