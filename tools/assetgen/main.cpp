// osterwyn-assetgen --out FILE --tree DIR [--po DIR] [--contact-sheet FILE.png] [--icons DIR]
// Draws every image, synthesises every sound, writes them as a loose data/
// tree under DIR and packs them into the archive FILE. --po names the folder
// of translation catalogs: each language but Japanese gets its own form of
// every picture with words. --icons (also alone) writes the desktop icons into
// an icon-theme folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app_icon.h"
#include "asset_sink.h"
#include "contact_sheet.h"
#include "picture_words.h"
#include "platform/archive.h"

namespace {

struct Options {
    std::string out, tree, po, contactSheet, icons;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        if (arg == "--out")
            options.out = argv[++i];
        else if (arg == "--tree")
            options.tree = argv[++i];
        else if (arg == "--po")
            options.po = argv[++i];
        else if (arg == "--contact-sheet")
            options.contactSheet = argv[++i];
        else if (arg == "--icons")
            options.icons = argv[++i];
        else
            return false;
    }
    const bool packing =
        !options.out.empty() || !options.tree.empty() || !options.po.empty() || !options.contactSheet.empty();
    return packing ? !options.out.empty() && !options.tree.empty() : !options.icons.empty();
}

// The game names files "data\Image\..."; DIR is the loose data/ tree itself, so
// "data\Image\sys\Black.png" goes to DIR/Image/sys/Black.png, '/' separated, case kept.
std::filesystem::path TreePath(const std::string& root, const std::string& gamePath) {
    std::string relative = gamePath;
    for (char& c : relative)
        if (c == '\\') c = '/';
    if (relative.compare(0, 5, "data/") == 0) relative.erase(0, 5);
    return std::filesystem::path(root) / relative;
}

bool WriteTree(const std::string& root, const std::vector<GeneratedFile>& files) {
    for (const GeneratedFile& file : files) {
        const std::filesystem::path path = TreePath(root, file.path);
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: osterwyn-assetgen --out FILE --tree DIR [--po DIR] [--contact-sheet FILE.png] [--icons DIR]\n"
            "       osterwyn-assetgen --icons DIR\n");
        return 2;
    }
    if (!options.icons.empty() && !WriteAppIcons(options.icons)) return 1;
    if (options.out.empty()) return 0;
    if (!options.po.empty() && !LoadPictureLanguages(options.po)) return 1;
    AssetSink sink;
    GenerateImages(sink);
    if (UnlistedPictureWords()) return 1;
    GenerateSounds(sink);

    std::vector<ArchiveInput> entries;
    entries.reserve(sink.Files().size());
    for (const GeneratedFile& file : sink.Files()) entries.push_back({file.path, file.bytes});
    if (!WriteTree(options.tree, sink.Files())) return 1;
    if (!WriteArchive(options.out, entries, OSTERWYN_ARCHIVE_KEY)) return 1;
    if (!options.contactSheet.empty() && !WriteContactSheet(sink.Files(), options.contactSheet)) return 1;
    std::printf("assetgen: %zu files packed into %s\n", entries.size(), options.out.c_str());
    return 0;
}
