// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SettingsFile.h"

#include <algorithm>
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

// Copies lines [begin, end) unchanged, in one piece (they lie one after the other in the text
// they were read from); only a last line without a break gets one, and only the file's last
// line can lack one.
void CopyLines(std::string& out, const std::vector<IniLine>& lines, std::size_t begin,
               std::size_t end, std::string_view lineBreak) {
    if (begin >= end) return;
    const IniLine& last = lines[end - 1];
    const char* const from = lines[begin].raw.data();
    const char* const to = last.lineBreak.empty() ? last.raw.data() + last.raw.size()
                                                  : last.lineBreak.data() + last.lineBreak.size();
    out.append(from, static_cast<std::size_t>(to - from));
    if (last.lineBreak.empty()) out.append(lineBreak);
}

// Where a new key goes: after the section's last non-blank line.
std::size_t InsertionPoint(const std::vector<IniLine>& lines, IniSectionRange range) {
    std::size_t after = range.begin + 1;
    for (std::size_t i = range.begin + 1; i < range.end; ++i) {
        if (!TrimBlanks(lines[i].raw).empty()) after = i + 1;
    }
    return after;
}

}  // namespace

std::string ReadItem(const std::filesystem::path& file, std::string_view section,
                     std::string_view key) {
    key = TrimBlanks(key);
    if (key.empty()) return {};
    const std::optional<std::string> bytes = ReadWholeFile(file, kSizeLimit);
    if (!bytes) return {};
    section = TrimBlanks(section);
    const std::optional<std::string> gbkSection = ExactGbk(section);
    const std::optional<std::string> gbkKey = ExactGbk(key);
    // A name without an exact GBK form (say one holding U+FFFD) can only match converted text.
    if (!gbkSection || !gbkKey) return Snapshot::OfBytes(*bytes).Read(section, key);
    const std::optional<std::string_view> value = FindGbkIniValue(*bytes, *gbkSection, *gbkKey);
    return value ? GbkToUtf8Lenient(*value) : std::string();
}

namespace {

// The GBK form of a Set edit's section and line, when it can be stored on one line.
struct GbkEntry {
    std::string section;
    std::string line;
};
std::optional<GbkEntry> StorableEntry(std::string_view section, std::string_view key,
                                      std::string_view value) {
    if (HasLineBreak(section) || section.find(']') != std::string_view::npos) return std::nullopt;
    if (key.empty() || HasLineBreak(key) || key.find('=') != std::string_view::npos ||
        key.front() == '[') {
        return std::nullopt;
    }
    if (HasLineBreak(value)) return std::nullopt;
    std::optional<std::string> gbkSection = Utf8ToGbk(section);
    std::string entry(key);
    entry += '=';
    entry += value;
    std::optional<std::string> gbkLine = Utf8ToGbk(entry);
    if (!gbkSection || !gbkLine) return std::nullopt;
    return GbkEntry{std::move(*gbkSection), std::move(*gbkLine)};
}

std::string WithoutSection(const std::vector<IniLine>& lines, std::string_view section) {
    std::optional<IniSectionRange> range = FindIniSection(lines, section);
    const std::string_view lineBreak = LineBreakOf(lines);
    std::string out;
    std::size_t kept = 0;
    while (range) {
        CopyLines(out, lines, kept, range->begin, lineBreak);
        kept = range->end;
        range = FindIniSection(lines, section, kept);
    }
    CopyLines(out, lines, kept, lines.size(), lineBreak);
    return out;
}

}  // namespace

void Changes::Set(std::string_view section, std::string_view key, std::string_view value) {
    edits_.push_back({Edit::Kind::Set, std::string(section), std::string(key), std::string(value)});
}

void Changes::RemoveSection(std::string_view section) {
    edits_.push_back({Edit::Kind::RemoveSection, std::string(section), {}, {}});
}

namespace {

// The key writes of a run of Set edits, grouped by section in the order the sections and keys
// were first written; a key written twice keeps its first place and its last line.
struct PendingKey {
    std::string key;
    std::string line;  // GBK "key=value"
    bool written = false;
};
struct PendingSection {
    std::string name;
    std::string gbkName;
    std::vector<PendingKey> keys;
    bool found = false;
};

void AddPending(std::vector<PendingSection>& pending, std::string_view section,
                std::string_view key, GbkEntry entry) {
    auto found = std::find_if(pending.begin(), pending.end(), [&](const PendingSection& p) {
        return SameIniName(p.name, section);
    });
    if (found == pending.end()) {
        found = pending.insert(pending.end(), {std::string(section), entry.section, {}, false});
    }
    for (PendingKey& k : found->keys) {
        if (SameIniName(k.key, key)) {
            k.line = std::move(entry.line);
            return;
        }
    }
    found->keys.push_back({std::string(key), std::move(entry.line), false});
}

// The content with all the pending keys written in one pass, exactly as writing them one after
// the other would leave it: a key's line replaced in the first section of its name, a new key
// after the section's last non-blank line, a new section at the end.
std::string WithKeys(std::string_view content, std::vector<PendingSection>& pending) {
    const std::vector<IniLine> lines = ParseIniLines(content, IniDetail::Kinds);
    const std::string_view lineBreak = LineBreakOf(lines);
    std::vector<std::string> seenSections;
    std::string out;
    out.reserve(content.size() + 256);
    std::size_t i = 0;
    std::size_t unchangedFrom = 0;  // lines [unchangedFrom, i) are copied as they are
    while (i < lines.size()) {
        const IniLine& header = lines[i];
        const bool firstOfItsName =
            header.kind == IniLine::Kind::Section &&
            std::none_of(seenSections.begin(), seenSections.end(),
                         [&](const std::string& name) { return SameIniName(name, header.name); });
        if (header.kind == IniLine::Kind::Section) seenSections.push_back(header.name);
        const auto section = !firstOfItsName
                                 ? pending.end()
                                 : std::find_if(pending.begin(), pending.end(), [&](const auto& p) {
                                       return SameIniName(p.name, header.name);
                                   });
        if (section == pending.end()) {
            ++i;
            continue;
        }
        CopyLines(out, lines, unchangedFrom, i, lineBreak);
        section->found = true;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != IniLine::Kind::Section) ++end;
        const std::size_t insertAt = InsertionPoint(lines, {i, end});
        for (std::size_t at = i; at < end; ++at) {
            if (at == insertAt) {
                for (PendingKey& key : section->keys) {
                    if (!key.written) AppendLine(out, key.line, lineBreak);
                    key.written = true;
                }
            }
            const IniLine& line = lines[at];
            PendingKey* replaced = nullptr;
            if (line.kind == IniLine::Kind::Entry) {
                const std::string name = IniEntryName(line);
                for (PendingKey& key : section->keys) {
                    if (!key.written && SameIniName(key.key, name)) replaced = &key;
                }
            }
            if (replaced != nullptr) {
                AppendLine(out, replaced->line, lineBreak);
                replaced->written = true;
            } else {
                CopyLines(out, lines, at, at + 1, lineBreak);
            }
        }
        if (insertAt == end) {
            for (PendingKey& key : section->keys) {
                if (!key.written) AppendLine(out, key.line, lineBreak);
                key.written = true;
            }
        }
        i = end;
        unchangedFrom = end;
    }
    CopyLines(out, lines, unchangedFrom, lines.size(), lineBreak);
    for (const PendingSection& section : pending) {
        if (section.found) continue;
        out += '[';
        out += section.gbkName;
        AppendLine(out, "]", lineBreak);
        for (const PendingKey& key : section.keys) AppendLine(out, key.line, lineBreak);
    }
    return out;
}

}  // namespace

WriteResult Apply(const std::filesystem::path& file, const Changes& changes) {
    // Refusals that no system call made carry no errno, so their messages stay as they are.
    const WriteResult refused = WriteResult::Failed(0);
    bool setsKeys = false;
    for (const Changes::Edit& edit : changes.Edits()) {
        if (edit.kind != Changes::Edit::Kind::Set) continue;
        setsKeys = true;
        if (!StorableEntry(TrimBlanks(edit.section), TrimBlanks(edit.key), edit.value)) {
            return refused;
        }
    }
    if (setsKeys && !FolderExists(file)) return refused;
    const std::optional<std::string> original = ReadWholeFile(file, kSizeLimit);
    if (!original) return refused;

    // Each run of key writes is applied in one pass over the text the edits before it left;
    // the file is replaced once at the end.
    std::string content = *original;
    std::vector<PendingSection> pending;
    const auto writePending = [&] {
        if (pending.empty()) return;
        content = WithKeys(content, pending);
        pending.clear();
    };
    for (const Changes::Edit& edit : changes.Edits()) {
        const std::string_view section = TrimBlanks(edit.section);
        if (edit.kind == Changes::Edit::Kind::RemoveSection) {
            writePending();
            const std::vector<IniLine> lines = ParseIniLines(content, IniDetail::Kinds);
            if (FindIniSection(lines, section)) content = WithoutSection(lines, section);
            continue;
        }
        const std::string_view key = TrimBlanks(edit.key);
        AddPending(pending, section, key, *StorableEntry(section, key, edit.value));
    }
    writePending();
    if (content == *original) return WriteResult::Written();
    return ReplaceWholeFile(file, content);
}

WriteResult WriteItem(const std::filesystem::path& file, std::string_view section,
                      std::string_view key, std::string_view value) {
    Changes changes;
    changes.Set(section, key, value);
    return Apply(file, changes);
}

WriteResult RemoveSection(const std::filesystem::path& file, std::string_view section) {
    Changes changes;
    changes.RemoveSection(section);
    return Apply(file, changes);
}

}  // namespace quarnel::SettingsFile
