// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/TextPool.h"

#include <limits>

namespace quarnel {

namespace {

constexpr std::size_t kFirstSlots = 64;

// FNV-1a: cheap for the short texts of cells.
std::uint32_t TextHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

}  // namespace

TextPool::TextPool() : bounds_{0, 0}, hashes_{TextHash({})} { Rehash(kFirstSlots); }

std::optional<std::uint32_t> TextPool::Intern(std::string_view utf8) {
    if (utf8.empty()) return kEmpty;
    const std::uint32_t hash = TextHash(utf8);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_[slot];
        if (hashes_[held] == hash && Text(held) == utf8) return held;
    }
    if (utf8.size() > std::numeric_limits<std::uint32_t>::max() - bytes_.size()) {
        return std::nullopt;
    }
    const auto id = static_cast<std::uint32_t>(Count());
    bytes_.append(utf8);
    bounds_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    hashes_.push_back(hash);
    slots_[slot] = id;
    // At most half full, so that probes stay short.
    if (2 * Count() > slots_.size()) Rehash(2 * slots_.size());
    return id;
}

void TextPool::Rehash(std::size_t size) {
    slots_.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::uint32_t id = 1; id < Count(); ++id) {
        std::size_t slot = hashes_[id] & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = id;
    }
}

}  // namespace quarnel
