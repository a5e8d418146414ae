/*
 * Draws a picture once per language and looks its words up in translation catalogs. Loading comes
 * first: it fills the shared language list and keeps ja.po apart as the list of known texts. For
 * each language the caller's drawing function gets a fresh canvas and can fetch words by their
 * Japanese text, which also serves as the fallback. A text missing from ja.po does not stop the
 * run but raises a flag that is never lowered here.
 */
#include "picture_words.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/archive.h"
#include "platform/catalog.h"

namespace {

constexpr const char* kContext = "picture";

// Japanese stays at index 0 with no catalog, which is how Japanese() knows it; the check for
// missing words starts at 1 for that reason.
std::vector<PictureLanguage> languages_ = {{"ja", nullptr}};
std::shared_ptr<const Catalog> listed_;  // ja.po: every picture's words, as drawn
std::atomic<bool> unlisted_{false};

std::shared_ptr<const Catalog> ReadCatalog(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string error = "cannot be read";
    std::optional<Catalog> catalog;
    if (in) catalog = Catalog::Parse(std::string(std::istreambuf_iterator<char>(in), {}), error);
    if (!catalog) {
        std::fprintf(stderr, "assetgen: %s: %s\n", file.string().c_str(), error.c_str());
        return nullptr;
    }
    return std::make_shared<const Catalog>(std::move(*catalog));
}

// A translator's catalog that leaves a picture's words out leaves them Japanese.
void ReportMissingWords(const PictureLanguage& language) {
    // Runs after every file is read, since it needs ja.po's list and languages that sort before it
    // are loaded earlier.
    for (const CatalogEntry& entry : listed_->Entries()) {
        if (entry.context == kContext && !language.catalog->Find(kContext, entry.id))
            std::fprintf(stderr, "assetgen: %s.po has no words for the picture text \"%s\"; it stays Japanese\n",
                         language.code.c_str(), entry.id.c_str());
    }
}

}  // namespace

bool LoadPictureLanguages(const std::string& poFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing,
    // and ends as the missing ja.po below.
    for (const auto& entry : std::filesystem::directory_iterator(poFolder, error))
        if (entry.path().extension() == ".po") files.push_back(entry.path());
    // Directory order is unspecified; sorting fixes the order of the forms.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::shared_ptr<const Catalog> catalog = ReadCatalog(file);
        if (!catalog) return false;
        const std::string code = file.stem().string();
        if (code == "ja")
            listed_ = std::move(catalog);
        else
            languages_.push_back({code, std::move(catalog)});
    }
    if (!listed_) {
        std::fprintf(stderr, "assetgen: no ja.po in %s\n", poFolder.c_str());
        return false;
    }
    for (size_t i = 1; i < languages_.size(); ++i) ReportMissingWords(languages_[i]);
    return true;
}

void AddPictureForms(AssetSink& sink, const std::string& path, PictureShape shape,
                     const std::function<void(Canvas& canvas, const PictureLanguage& language)>& draw,
                     Prompts prompts) {
    for (const PictureLanguage& language : languages_) {
        Canvas canvas(shape.width, shape.height);
        draw(canvas, language);
        const std::string form =
            PromptsPath(language.Japanese() ? path : PictureFormPath(path, language.code), prompts);
        if (shape.columns * shape.rows > 1)
            AddGridImage(sink, form, canvas, shape.columns, shape.rows);
        else
            AddImage(sink, form, canvas);
    }
}

std::string PictureWords(const PictureLanguage& language, const std::string& japanese) {
    // Without a loaded ja.po there is nothing to check against, so no complaint is made.
    if (listed_ && !listed_->Find(kContext, japanese)) {
        std::fprintf(stderr, "assetgen: ja.po does not list the picture text \"%s\"\n", japanese.c_str());
        unlisted_ = true;
    }
    const char* words = language.Japanese() ? nullptr : language.catalog->Find(kContext, japanese);
    return words ? words : japanese;
}

double DrawWords(cairo_t* cr, const PictureLanguage& language, const std::string& japanese, double x, double y,
                 TextStyle style, double maxWidth) {
    const std::string words = PictureWords(language, japanese);
    if (!language.Japanese()) {
        style.prose = true;
        style.tracking = 0;
        const double width = TextWidth(cr, words, style);
        // Width is taken to follow the size: words 120 px wide with 100 px to fill go from size 12
        // to 10.
        if (width > maxWidth) style.size *= maxWidth / width;
    }
    return DrawText(cr, words, x, y, style);
}

bool UnlistedPictureWords() { return unlisted_; }
