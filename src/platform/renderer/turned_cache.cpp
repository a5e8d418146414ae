#include "platform/renderer/turned_cache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

namespace {

// Far more than a frame's stains and marks: beyond it, new draws are walked as usual.
constexpr size_t kMostPixelsKept = size_t(8) << 20;
// Far more draws than a frame makes; a picture drawn without ever being
// presented is not let to pile them up.
constexpr size_t kMostDrawsRemembered = 16384;

// Everything that decides a turned draw's pixels but its blend value, bit for bit.
using Key = std::array<uint64_t, 10>;

uint64_t Pair(uint32_t high, uint32_t low) { return uint64_t(high) << 32 | low; }
uint64_t Pair(float high, float low) { return Pair(std::bit_cast<uint32_t>(high), std::bit_cast<uint32_t>(low)); }
uint64_t Pair(int high, int low) { return Pair(uint32_t(high), uint32_t(low)); }

Key KeyOf(const SoftBlit& blit) {
    const SDL_Rect &s = blit.source, &seen = blit.visible;
    const SDL_FRect& d = blit.destination;
    return Key{reinterpret_cast<uintptr_t>(blit.pixels),
               Pair(blit.stride, int(blit.mirror) | int(blit.useAlpha) << 1),
               Pair(s.x, s.y),
               Pair(s.w, s.h),
               Pair(d.x, d.y),
               Pair(d.w, d.h),
               std::bit_cast<uint64_t>(blit.angle),
               Pair(blit.centre.x, blit.centre.y),
               Pair(seen.x, seen.y),
               Pair(seen.w, seen.h)};
}

uint64_t HashOf(const Key& key) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (const uint64_t word : key) hash = (hash ^ word) * 0x100000001b3u ^ (hash >> 29);
    return hash != 0 ? hash : 1;  // never 0, the empty place below
}

struct KeyHash {
    size_t operator()(const Key& key) const { return size_t(HashOf(key)); }
};

struct Entry {
    uint64_t lastSeen;  // the frame
    Resampled picture;
};

std::unordered_map<Key, Entry, KeyHash> made_;
size_t pixelsKept_ = 0;
size_t bytesKept_ = 0, mostBytesKept_ = 0;
uint64_t frame_ = 0;
// Every turned draw of this frame and of the one before, by their keys'
// hashes: the one before as an open-addressing table (0: empty place). A
// hash shared by two draws at most makes one resampled picture needlessly.
std::vector<uint64_t> seenNow_, seenBefore_;

bool SeenBefore(uint64_t hash) {
    if (seenBefore_.empty()) return false;
    const size_t mask = seenBefore_.size() - 1;
    for (size_t place = hash & mask;; place = (place + 1) & mask) {
        if (seenBefore_[place] == hash) return true;
        if (seenBefore_[place] == 0) return false;
    }
}

size_t BytesOf(const Resampled& picture) {
    return picture.pixels.capacity() * sizeof(uint32_t) + picture.rows.capacity() * sizeof(Resampled::Row);
}

void RememberAsBefore(const std::vector<uint64_t>& hashes) {
    size_t size = 64;
    while (size < 2 * hashes.size()) size *= 2;
    seenBefore_.assign(size, 0);
    for (const uint64_t hash : hashes) {
        size_t place = hash & (size - 1);
        while (seenBefore_[place] != 0 && seenBefore_[place] != hash) place = (place + 1) & (size - 1);
        seenBefore_[place] = hash;
    }
}

// The pixels each row's walk meets, less the fully transparent ones at its
// ends when alpha counts (they mix into nothing, whatever the blend value).
void Resample(const SoftBlit& blit, int width, int height, Resampled& picture) {
    std::vector<TurnedRow> rows;
    ListTurnedRows(width, height, blit, rows);
    const uint32_t* frame = blit.pixels + size_t(blit.source.y) * blit.stride + blit.source.x;
    picture.useAlpha = blit.useAlpha;
    std::vector<uint32_t> walked;
    for (TurnedRow& row : rows) {
        walked.clear();
        for (int step = 0; step < row.count; ++step, row.walk.u += row.walk.stepU, row.walk.v += row.walk.stepV) {
            walked.push_back(frame[size_t(row.walk.v >> 16) * blit.stride + size_t(row.walk.u >> 16)]);
        }
        auto begin = walked.begin(), end = walked.end();
        if (blit.useAlpha) {
            auto clear = [](uint32_t pixel) { return pixel >> 24 == 0; };
            begin = std::find_if_not(begin, end, clear);
            end = std::find_if_not(walked.rbegin(), std::make_reverse_iterator(begin), clear).base();
        }
        if (begin == end) continue;
        picture.rows.push_back({row.y, row.x + int(begin - walked.begin()), int(end - begin), picture.pixels.size()});
        picture.pixels.insert(picture.pixels.end(), begin, end);
    }
}

}  // namespace

RowRange Resampled::Rows() const { return rows.empty() ? RowRange{0, 0} : RowRange{rows.front().y, rows.back().y + 1}; }

const Resampled* FindResampled(const SoftBlit& blit, int width, int height) {
    if (blit.bilinear || blit.alpha == 0) return nullptr;
    const Key key = KeyOf(blit);
    const uint64_t hash = HashOf(key);
    if (seenNow_.size() < kMostDrawsRemembered) seenNow_.push_back(hash);
    if (const auto found = made_.find(key); found != made_.end()) {
        found->second.lastSeen = frame_;
        return &found->second.picture;
    }
    if (!SeenBefore(hash) || pixelsKept_ >= kMostPixelsKept) return nullptr;
    Entry& entry = made_.try_emplace(key, Entry{.lastSeen = frame_, .picture = {}}).first->second;
    Resample(blit, width, height, entry.picture);
    pixelsKept_ += entry.picture.pixels.size();
    bytesKept_ += BytesOf(entry.picture);
    mostBytesKept_ = std::max(mostBytesKept_, bytesKept_);
    return &entry.picture;
}

void DrawResampled(SDL_Surface* target, const Resampled& picture, uint8_t alpha, const RowRange& rows) {
    if (alpha == 0) return;
    const RowBlend blend{BlendRule::Exact, alpha, picture.useAlpha};
    auto row = std::lower_bound(picture.rows.begin(), picture.rows.end(), rows.top,
                                [](const Resampled::Row& row, int y) { return row.y < y; });
    for (; row != picture.rows.end() && row->y < std::min(rows.bottom, target->h); ++row) {
        auto* line =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(row->y) * target->pitch);
        BlendRow(line + row->x, &picture.pixels[row->first], row->count, blend);
    }
}

void EndResampledFrame() {
    std::erase_if(made_, [](const auto& entry) {
        if (entry.second.lastSeen == frame_) return false;
        pixelsKept_ -= entry.second.picture.pixels.size();
        bytesKept_ -= BytesOf(entry.second.picture);
        return true;
    });
    RememberAsBefore(seenNow_);
    seenNow_.clear();
    ++frame_;
}

size_t MostResampledBytes() { return mostBytesKept_; }

void ForgetResampled() {
    made_.clear();
    pixelsKept_ = 0;
    bytesKept_ = 0;
    seenNow_.clear();
    seenBefore_.clear();
}
