#include "store/SettingsSnapshot.h"

#include <optional>

#include "base/WholeFile.h"
#include "store/IniLines.h"
#include "store/SettingsFile.h"

namespace quarnel::SettingsFile {
namespace {

// UTF-8 bytes of non-ASCII characters are all >= 0x80, so only ASCII letters change.
std::string AsciiLowerCase(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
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
    for (const IniLine& line : ParseIniLines(bytes)) {
        if (line.kind == IniLine::Kind::Section) {
            const auto [found, first] = snapshot.sections_.try_emplace(AsciiLowerCase(line.name));
            section = first ? &found->second : nullptr;
        } else if (line.kind == IniLine::Kind::Entry && section != nullptr) {
            section->try_emplace(AsciiLowerCase(line.name), line.value);
        }
    }
    return snapshot;
}

std::string Snapshot::Read(std::string_view section, std::string_view key) const {
    key = TrimBlanks(key);
    if (key.empty()) return {};
    const auto found = sections_.find(AsciiLowerCase(TrimBlanks(section)));
    if (found == sections_.end()) return {};
    const auto entry = found->second.find(AsciiLowerCase(key));
    return entry != found->second.end() ? entry->second : std::string();
}

std::vector<std::string> Snapshot::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    const auto found = sections_.find(AsciiLowerCase(TrimBlanks(section)));
    if (found == sections_.end()) return keys;
    for (const auto& [key, value] : found->second) keys.push_back(key);
    return keys;
}

}  // namespace quarnel::SettingsFile
