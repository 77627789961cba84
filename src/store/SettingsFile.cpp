#include "store/SettingsFile.h"

#include <optional>
#include <system_error>
#include <vector>

#include "base/Gbk.h"
#include "base/WholeFile.h"
#include "store/GbkIniScan.h"
#include "store/IniLines.h"
#include "store/SettingsSnapshot.h"

namespace quarnel::SettingsFile {
namespace {

// The GBK form of a name, when it converts back to the same text.
std::optional<std::string> ExactGbk(std::string_view name) {
    std::optional<std::string> gbk = Utf8ToGbk(name);
    if (!gbk || GbkToUtf8(*gbk) != name) return std::nullopt;
    return gbk;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool FolderExists(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    return std::filesystem::is_directory(folder, ec);
}

// The line break new lines get: the file's own, or CRLF as Windows tools write it.
std::string_view LineBreakOf(const std::vector<IniLine>& lines) {
    for (const IniLine& line : lines) {
        if (!line.lineBreak.empty()) return line.lineBreak;
    }
    return "\r\n";
}

void AppendLine(std::string& out, std::string_view text, std::string_view lineBreak) {
    out.append(text);
    out.append(lineBreak);
}

// Copies lines [begin, end) unchanged; only a last line without a break gets one.
void CopyLines(std::string& out, const std::vector<IniLine>& lines, std::size_t begin,
               std::size_t end, std::string_view lineBreak) {
    for (std::size_t i = begin; i < end; ++i) {
        out.append(lines[i].raw);
        out.append(lines[i].lineBreak.empty() ? lineBreak : lines[i].lineBreak);
    }
}

std::optional<std::size_t> FindKey(const std::vector<IniLine>& lines, IniSectionRange range,
                                   std::string_view key) {
    for (std::size_t i = range.begin + 1; i < range.end; ++i) {
        if (lines[i].kind == IniLine::Kind::Entry && SameIniName(lines[i].name, key)) return i;
    }
    return std::nullopt;
}

// Where a new key goes: after the section's last non-blank line.
std::size_t InsertionPoint(const std::vector<IniLine>& lines, IniSectionRange range) {
    std::size_t after = range.begin + 1;
    for (std::size_t i = range.begin + 1; i < range.end; ++i) {
        if (!TrimBlanks(lines[i].raw).empty()) after = i + 1;
    }
    return after;
}

// The file with section/key set: the key's line replaced, or a line added to the section, or the
// section added at the end. Section and key are UTF-8; the new lines come already in GBK.
std::string ReplaceContent(const std::vector<IniLine>& lines, std::string_view section,
                           std::string_view key, std::string_view gbkSection,
                           std::string_view gbkEntry) {
    const std::string_view lineBreak = LineBreakOf(lines);
    std::string out;
    const std::optional<IniSectionRange> range = FindIniSection(lines, section);
    if (!range) {
        CopyLines(out, lines, 0, lines.size(), lineBreak);
        out += '[';
        out += gbkSection;
        AppendLine(out, "]", lineBreak);
        AppendLine(out, gbkEntry, lineBreak);
        return out;
    }
    const std::optional<std::size_t> keyLine = FindKey(lines, *range, key);
    const std::size_t split = keyLine ? *keyLine : InsertionPoint(lines, *range);
    CopyLines(out, lines, 0, split, lineBreak);
    AppendLine(out, gbkEntry, lineBreak);
    CopyLines(out, lines, keyLine ? *keyLine + 1 : split, lines.size(), lineBreak);
    return out;
}

}  // namespace

std::string ReadItem(const std::filesystem::path& file, std::string_view section,
                     std::string_view key) {
    key = TrimBlanks(key);
    if (key.empty()) return {};
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return {};
    section = TrimBlanks(section);
    const std::optional<std::string> gbkSection = ExactGbk(section);
    const std::optional<std::string> gbkKey = ExactGbk(key);
    // A name without an exact GBK form (say one holding U+FFFD) can only match converted text.
    if (!gbkSection || !gbkKey) return Snapshot::OfBytes(*bytes).Read(section, key);
    const std::optional<std::string_view> value = FindGbkIniValue(*bytes, *gbkSection, *gbkKey);
    return value ? GbkToUtf8Lenient(*value) : std::string();
}

bool WriteItem(const std::filesystem::path& file, std::string_view section, std::string_view key,
               std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (HasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
    if (key.empty() || HasLineBreak(key) || key.find('=') != std::string_view::npos ||
        key.front() == '[') {
        return false;
    }
    if (HasLineBreak(value)) return false;
    const std::optional<std::string> gbkSection = Utf8ToGbk(section);
    std::string entry(key);
    entry += '=';
    entry += value;
    const std::optional<std::string> gbkEntry = Utf8ToGbk(entry);
    if (!gbkSection || !gbkEntry || !FolderExists(file)) return false;

    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return false;
    const std::vector<IniLine> lines = ParseIniLines(*bytes);
    if (const auto range = FindIniSection(lines, section)) {
        const std::optional<std::size_t> keyLine = FindKey(lines, *range, key);
        if (keyLine && lines[*keyLine].raw == *gbkEntry) return true;
    }
    return ReplaceWholeFile(file, ReplaceContent(lines, section, key, *gbkSection, *gbkEntry));
}

bool RemoveSection(const std::filesystem::path& file, std::string_view section) {
    section = TrimBlanks(section);
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return false;
    const std::vector<IniLine> lines = ParseIniLines(*bytes);
    std::optional<IniSectionRange> range = FindIniSection(lines, section);
    if (!range) return true;
    const std::string_view lineBreak = LineBreakOf(lines);
    std::string out;
    std::size_t kept = 0;
    while (range) {
        CopyLines(out, lines, kept, range->begin, lineBreak);
        kept = range->end;
        range = FindIniSection(lines, section, kept);
    }
    CopyLines(out, lines, kept, lines.size(), lineBreak);
    return ReplaceWholeFile(file, out);
}

}  // namespace quarnel::SettingsFile
