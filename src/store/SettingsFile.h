// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// INI-style settings files ("[section]" and "key=value" lines) stored in GBK, read and written
// like the Windows private profile functions: keys and sections compare ASCII case-insensitively,
// an absent file, section or key reads as the empty text. Every write replaces the whole file
// atomically (temporary file in the same folder, then rename), so a crash never leaves half a file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/WriteResult.h"

namespace quarnel::SettingsFile {

// A settings file larger than this is damaged (the program writes a few hundred kilobytes for
// the largest exams): it reads as unreadable instead of being read until memory runs out.
inline constexpr std::size_t kSizeLimit = 16u << 20;

// The value, or the empty text when the file, section or key is absent or the key is empty.
std::string ReadItem(const std::filesystem::path& file, std::string_view section,
                     std::string_view key);

// Sets section/key to value, creating file and section when absent. Writes nothing when the
// file's folder does not exist, or when section, key or value cannot be stored on one line
// (a line break anywhere, "]" in a section, "=" in a key or a key starting with "[", a character
// GBK cannot encode). Written when the file now holds it; failed with the errno of the write
// that failed (0 when the entry cannot be stored or the file cannot be read).
WriteResult WriteItem(const std::filesystem::path& file, std::string_view section,
                      std::string_view key, std::string_view value);

// Removes the section with all its keys; no effect when absent. Failed, with the cause, on a
// write error.
WriteResult RemoveSection(const std::filesystem::path& file, std::string_view section);

// Several key writes and section removals that belong together (one operation's change of an
// exam), applied in order and stored with one replacement of the file: all of them or none.
class Changes {
  public:
    struct Edit {
        enum class Kind { Set, RemoveSection };
        Kind kind;
        std::string section;
        std::string key;
        std::string value;
    };
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void RemoveSection(std::string_view section);
    bool Empty() const { return edits_.empty(); }
    const std::vector<Edit>& Edits() const { return edits_; }

  private:
    std::vector<Edit> edits_;
};

// Applies every edit or none, under the rules of WriteItem and RemoveSection; written when the
// file now holds them all (also when nothing had to change), else failed as WriteItem says.
WriteResult Apply(const std::filesystem::path& file, const Changes& changes);

}  // namespace quarnel::SettingsFile
