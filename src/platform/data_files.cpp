// Finding the game's "data\..." files: in the packed archive when archives are
// in use and the archive is present, otherwise in the loose data/ tree beside
// it. Lookups ignore letter case, like the file system the data was made on.
#include "platform/data_files.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/archive.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/regular_file.h"

namespace fs = std::filesystem;

namespace {

enum class ArchiveStatus { NotTried, Open, Unusable };

struct DataFiles {
    bool useArchives = false;
    std::string extension = "dat";
    std::string key;
    std::string archivePathOverride;
    ArchiveStatus status = ArchiveStatus::NotTried;
    std::shared_ptr<const ArchiveReader> archive;  // while open
};

// The loading workers read files too. The lock guards these settings only:
// an entry is read and inflated outside it, so that a worker of lowered
// priority, starved on a busy machine halfway through a large entry, never
// holds up a frame's own lookup.
std::mutex mutex_;
DataFiles files_;

std::string ArchiveFile() {
    if (!files_.archivePathOverride.empty()) return files_.archivePathOverride;
    return "data." + files_.extension;
}

fs::path LooseRoot() {
    const fs::path parent = fs::path(ArchiveFile()).parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

void ForgetArchive() {
    files_.archive = nullptr;
    files_.status = ArchiveStatus::NotTried;
}

// The archive, opened on first use; null for the loose tree. A missing
// archive silently means the loose tree; a damaged one is reported once (by
// the reader) and then also skipped.
std::shared_ptr<const ArchiveReader> ArchiveInUse() {
    if (!files_.useArchives) return nullptr;
    if (files_.status == ArchiveStatus::NotTried) {
        std::error_code error;
        auto reader = std::make_shared<ArchiveReader>();
        const bool open = fs::is_regular_file(ArchiveFile(), error) && reader->Open(ArchiveFile(), files_.key);
        files_.status = open ? ArchiveStatus::Open : ArchiveStatus::Unusable;
        if (open) files_.archive = std::move(reader);
    }
    return files_.archive;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One path component, matched exactly or else ignoring case.
std::optional<fs::path> FindEntry(const fs::path& directory, const std::string& name) {
    std::error_code error;
    if (fs::exists(directory / name, error)) return directory / name;
    const std::string wanted = Lower(name);
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        if (Lower(entry.path().filename().string()) == wanted) return entry.path();
    }
    return std::nullopt;
}

std::optional<fs::path> FindLooseFile(const std::string& gamePath) {
    fs::path at = LooseRoot();
    size_t start = 0;
    while (start <= gamePath.size()) {
        size_t end = gamePath.find_first_of("\\/", start);
        if (end == std::string::npos) end = gamePath.size();
        const std::string part = gamePath.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return std::nullopt;  // stay inside the data tree
        std::optional<fs::path> next = FindEntry(at, part);
        if (!next) return std::nullopt;
        at = *next;
    }
    std::error_code error;
    if (!fs::is_regular_file(at, error)) return std::nullopt;
    return at;
}

std::optional<std::vector<uint8_t>> ReadLooseFile(const std::string& gamePath) {
    const std::optional<fs::path> file = FindLooseFile(gamePath);
    if (!file) {
        std::fprintf(stderr, "data file %s: not found\n", gamePath.c_str());
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::vector<uint8_t>> bytes = ReadRegularFile(file->string(), problem);
    if (!bytes) std::fprintf(stderr, "data file %s: %s\n", gamePath.c_str(), problem.c_str());
    return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadDataFile(const std::string& gamePath) {
    std::shared_ptr<const ArchiveReader> archive;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        archive = ArchiveInUse();
        if (!archive) return ReadLooseFile(gamePath);
    }
    return archive->Read(gamePath);
}

bool HasDataFile(const std::string& gamePath) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const auto archive = ArchiveInUse()) return archive->Contains(gamePath);
    return FindLooseFile(gamePath).has_value();
}

std::optional<PictureSize> IndexedPictureSize(const std::string& gamePath) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto archive = ArchiveInUse();
    return archive ? archive->PictureSizeOf(gamePath) : std::nullopt;
}

size_t ArchiveIndexBytes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return files_.archive ? files_.archive->IndexBytes() : 0;
}

void UseArchives(int on) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.useArchives = on != 0;
}

void SetArchiveExtension(const char* extension) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.extension = extension ? extension : "";
    ForgetArchive();
}

void SetArchiveKey(const char* key) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.key = key ? key : "";
    ForgetArchive();
}

void SetArchivePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.archivePathOverride = path;
    ForgetArchive();
}

void ResetDataFiles() {
    std::lock_guard<std::mutex> lock(mutex_);
    files_ = DataFiles{};
}
