#include "store/SettingsSnapshot.h"

#include <algorithm>
#include <optional>

#include "base/WholeFile.h"
#include "store/IniLines.h"
#include "store/SettingsFile.h"

namespace quarnel::SettingsFile {
namespace {

// UTF-8 bytes of non-ASCII characters are all >= 0x80, so only ASCII letters change.
std::string AsciiLowerCase(std::string lower) {
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string AsciiLowerCase(std::string_view name) { return AsciiLowerCase(std::string(name)); }

bool HasUpperCase(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The entry of name in map, compared the way names compare; a name without capitals (every name
// the program uses) is looked up as it is.
template <typename Map>
auto FindByName(const Map& map, std::string_view name) {
    return HasUpperCase(name) ? map.find(AsciiLowerCase(name)) : map.find(name);
}

}  // namespace

Snapshot::Snapshot(const std::filesystem::path& file) {
    if (const std::optional<std::string> bytes = ReadWholeFile(file, kSizeLimit)) {
        *this = OfBytes(*bytes);
    } else {
        unreadable_ = true;
    }
}

void Snapshot::Apply(const Changes& changes) {
    for (const Changes::Edit& edit : changes.Edits()) {
        const std::string section = AsciiLowerCase(TrimBlanks(edit.section));
        if (edit.kind == Changes::Edit::Kind::RemoveSection) {
            sections_.erase(section);
        } else {
            sections_[section][AsciiLowerCase(TrimBlanks(edit.key))] = edit.value;
        }
    }
}

Snapshot Snapshot::OfBytes(std::string_view bytes) {
    Snapshot snapshot;
    Entries* section = nullptr;  // the section being read, when it is its name's first
    for (std::size_t start = 0; start < bytes.size();) {
        IniLine line = ReadIniLine(bytes, start);
        if (line.kind == IniLine::Kind::Section) {
            const auto [found, first] =
                snapshot.sections_.try_emplace(AsciiLowerCase(std::move(line.name)));
            section = first ? &found->second : nullptr;
        } else if (line.kind == IniLine::Kind::Entry && section != nullptr) {
            section->try_emplace(AsciiLowerCase(std::move(line.name)), std::move(line.value));
        }
    }
    return snapshot;
}

std::string Snapshot::Read(std::string_view section, std::string_view key) const {
    return std::string(View(section, key));
}

std::string_view Snapshot::View(std::string_view section, std::string_view key) const {
    key = TrimBlanks(key);
    if (key.empty()) return {};
    const auto found = FindByName(sections_, TrimBlanks(section));
    if (found == sections_.end()) return {};
    const auto entry = FindByName(found->second, key);
    return entry != found->second.end() ? std::string_view(entry->second) : std::string_view();
}

std::vector<std::string> Snapshot::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    const auto found = FindByName(sections_, TrimBlanks(section));
    if (found == sections_.end()) return keys;
    for (const auto& [key, value] : found->second) keys.push_back(key);
    return keys;
}

}  // namespace quarnel::SettingsFile
