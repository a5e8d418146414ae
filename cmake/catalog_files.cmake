# Writes OUT, a C++ source that holds each PO file of PO_DIR as bytes, named
# by its language (po/en.po is "en"): the game carries its catalogs inside it
# and needs no locale of the system.
file(GLOB CATALOGS ${PO_DIR}/*.po)
set(source "// Made by cmake/catalog_files.cmake from po/*.po; not to be edited.\n")
string(APPEND source "#include \"core/catalog_files.h\"\n\nnamespace {\n\n")
set(table "")
set(index 0)
foreach(file ${CATALOGS})
  get_filename_component(language ${file} NAME_WE)
  file(READ ${file} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${bytes}")
  string(APPEND source "constexpr char kCatalog${index}[] = \"${bytes}\";\n")
  string(APPEND table "        {\"${language}\", {kCatalog${index}, sizeof kCatalog${index} - 1}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND source "\n}  // namespace\n\nconst std::vector<CatalogFile>& CatalogFiles() {\n")
string(APPEND source "    static const std::vector<CatalogFile> files = {\n${table}    };\n    return files;\n}\n")
file(WRITE ${OUT} "${source}")
