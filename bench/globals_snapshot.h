// A copy of chosen game globals, taken once and put back before each measured
// frame, so that every frame starts from the same worst case. The globals are
// plain records and arrays of them, copied byte for byte.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

class GlobalsSnapshot {
public:
    // Adds globals to the copy; their bytes are taken as they stand now.
    template <typename... Globals>
    GlobalsSnapshot& Keep(Globals&... globals) {
        (Add(globals), ...);
        return *this;
    }

    void Restore() const {
        for (const Kept& kept : kept_) std::memcpy(kept.global, kept.bytes.data(), kept.bytes.size());
    }

private:
    struct Kept {
        void* global;
        std::vector<std::byte> bytes;
    };

    template <typename T>
    void Add(T& global) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain records can be copied byte for byte");
        const auto* first = reinterpret_cast<const std::byte*>(&global);
        kept_.push_back(Kept{&global, std::vector<std::byte>(first, first + sizeof global)});
    }

    std::vector<Kept> kept_;
};
