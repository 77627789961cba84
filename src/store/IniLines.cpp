// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/IniLines.h"

#include <algorithm>

#include "base/Gbk.h"

namespace quarnel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The line's meaning from its decoded text. With IniDetail::Kinds an entry needs no decoding:
// "=" (0x3D) is below every GBK trail byte, so the raw line holds "=" exactly where its text does.
void Classify(IniLine& line, IniDetail detail) {
    const std::string_view raw = TrimBlanks(line.raw);
    if (detail == IniDetail::Kinds && (raw.empty() || raw.front() != '[')) {
        if (raw.find('=') != std::string_view::npos) line.kind = IniLine::Kind::Entry;
        return;
    }
    thread_local std::string decoded;  // one buffer for every line: no allocation per line
    GbkToUtf8Lenient(line.raw, decoded);
    const IniText text = ReadIniText(decoded);
    line.kind = text.kind;
    line.name = text.name;
    line.value = text.value;
}

}  // namespace

// A plain loop: find_first_of("\r\n") searches the two characters anew for every byte.
std::size_t FindLineBreak(std::string_view bytes, std::size_t from) {
    const auto found = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                                    [](char c) { return c == '\r' || c == '\n'; });
    return static_cast<std::size_t>(found - bytes.begin());
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameIniName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

IniText ReadIniText(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.rfind(']');
        if (close == std::string_view::npos) return {};
        return {IniLine::Kind::Section, TrimBlanks(text.substr(1, close - 1)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    return {IniLine::Kind::Entry, TrimBlanks(text.substr(0, equals)),
            TrimBlanks(text.substr(equals + 1))};
}

std::string IniEntryName(const IniLine& line) {
    return std::string(ReadIniText(GbkToUtf8Lenient(line.raw)).name);
}

std::string_view NextIniLine(std::string_view bytes, std::size_t& start,
                             std::string_view& lineBreak) {
    const std::size_t stop = FindLineBreak(bytes, start);
    const std::string_view line = bytes.substr(start, stop - start);
    const std::size_t breakLength =
        stop == bytes.size()                                                        ? 0
        : bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n' ? 2
                                                                                    : 1;
    lineBreak = bytes.substr(stop, breakLength);
    start = stop + breakLength;
    return line;
}

std::vector<IniLine> ParseIniLines(std::string_view bytes, IniDetail detail) {
    std::vector<IniLine> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    for (std::size_t start = 0; start < bytes.size();) {
        IniLine line;
        line.raw = NextIniLine(bytes, start, line.lineBreak);
        Classify(line, detail);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<IniSectionRange> FindIniSection(const std::vector<IniLine>& lines,
                                              std::string_view section, std::size_t from) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].kind != IniLine::Kind::Section || !SameIniName(lines[i].name, section)) {
            continue;
        }
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != IniLine::Kind::Section) ++end;
        return IniSectionRange{i, end};
    }
    return std::nullopt;
}

}  // namespace quarnel
