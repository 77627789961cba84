#pragma once
// One reading of a settings file, for operations that look up many keys in one go and write no
// settings meanwhile: the file is converted and parsed once, and every Read answers as
// SettingsFile::ReadItem would have at that moment.
#include <filesystem>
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
    // Looked up by a view of the name, without making a text of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };
    template <typename Value>
    using ByName = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
    using Entries = ByName<std::string>;
    // The first section of each name and in it the first entry of each key, names in ASCII
    // lower case (the way they compare).
    ByName<Entries> sections_;
    bool unreadable_ = false;
};

}  // namespace quarnel::SettingsFile
