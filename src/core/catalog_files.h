// The PO catalogs built into the game from po/*.po, one a language: a
// third language is one more PO file, with no code to change.
#pragma once

#include <string_view>
#include <vector>

struct CatalogFile {
    std::string_view language;  // the file's name: "ja" for po/ja.po
    std::string_view text;      // the whole PO file
};

const std::vector<CatalogFile>& CatalogFiles();
