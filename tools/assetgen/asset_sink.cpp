/*
 * Appends files in call order; a repeated path stays twice.
 */
#include "asset_sink.h"

void AssetSink::Add(const std::string& path, std::vector<uint8_t> bytes) { files_.push_back({path, std::move(bytes)}); }
