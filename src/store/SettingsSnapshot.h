// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One reading of a settings file, for operations that look up many keys in one go and write no
// settings meanwhile: the file is converted and parsed once, and every Read answers as
// SettingsFile::ReadItem would have at that moment.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quarnel::SettingsFile {

class Changes;

class Snapshot {
  public:
    Snapshot() = default;  // as an absent file
    // The file as it is; one that cannot be read (or is over kSizeLimit) reads as empty and is
    // Unreadable().
    explicit Snapshot(const std::filesystem::path& file);
    static Snapshot OfBytes(std::string_view bytes);

    bool Unreadable() const { return unreadable_; }
    // The snapshot as the file would read after Apply(file, changes), without writing it.
    void Apply(const Changes& changes);

    // The value, or the empty text when the section or key is absent or the key is empty.
    std::string Read(std::string_view section, std::string_view key) const;
    // The same without a copy, for loops over many keys: valid while the snapshot lives unchanged.
    std::string_view View(std::string_view section, std::string_view key) const;
    // The keys of the section, ASCII letters in lower case (the way they compare), in no order.
    std::vector<std::string> Keys(std::string_view section) const;

  private:
    // Texts that views point into, made whole and then never changed: the file's decoded text,
    // names put in lower case, and what Apply added. Shared by copies of the snapshot.
    using Texts = std::deque<std::string>;
    static std::string_view Keep(Texts& texts, std::string text) {
        return texts.emplace_back(std::move(text));
    }

    using Entries = std::unordered_map<std::string_view, std::string_view>;
    // The first section of each name and in it the first entry of each key, names in ASCII
    // lower case (the way they compare); views into texts_.
    std::unordered_map<std::string_view, Entries> sections_;
    std::vector<std::shared_ptr<const Texts>> texts_;
    bool unreadable_ = false;
};

}  // namespace quarnel::SettingsFile
