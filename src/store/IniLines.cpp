#include "store/IniLines.h"

#include <algorithm>

#include "base/Gbk.h"

namespace quarnel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "=" (0x3D) is below every GBK trail byte, so the first "=" of the raw line is the first of its
// text: name and value are decoded apart, or not at all when not asked for.
void Classify(IniLine& line, IniDetail detail) {
    thread_local std::string decoded;  // one buffer for every line: no allocation per line
    const std::string_view raw = TrimBlanks(line.raw);
    if (!raw.empty() && raw.front() == '[') {
        // A trail byte may look like "]": the section's text is decoded before it is searched.
        GbkToUtf8Lenient(raw, decoded);
        const std::size_t close = decoded.rfind(']');
        if (close == std::string::npos) return;
        line.kind = IniLine::Kind::Section;
        line.name = TrimBlanks(std::string_view(decoded).substr(1, close - 1));
        return;
    }
    const std::size_t equals = raw.find('=');
    if (equals == std::string_view::npos) return;
    line.kind = IniLine::Kind::Entry;
    if (detail == IniDetail::Kinds) return;
    GbkToUtf8Lenient(raw.substr(0, equals), decoded);
    line.name = TrimBlanks(decoded);
    GbkToUtf8Lenient(raw.substr(equals + 1), decoded);
    line.value = TrimBlanks(decoded);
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

std::string IniEntryName(const IniLine& line) {
    const std::string_view raw = TrimBlanks(line.raw);
    return std::string(TrimBlanks(GbkToUtf8Lenient(raw.substr(0, raw.find('=')))));
}

IniLine ReadIniLine(std::string_view bytes, std::size_t& start, IniDetail detail) {
    const std::size_t stop = FindLineBreak(bytes, start);
    IniLine line;
    if (stop == bytes.size()) {
        line.raw = bytes.substr(start);
        start = bytes.size();
    } else {
        const std::size_t breakLength =
            bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n' ? 2 : 1;
        line.raw = bytes.substr(start, stop - start);
        line.lineBreak = bytes.substr(stop, breakLength);
        start = stop + breakLength;
    }
    Classify(line, detail);
    return line;
}

std::vector<IniLine> ParseIniLines(std::string_view bytes, IniDetail detail) {
    std::vector<IniLine> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    for (std::size_t start = 0; start < bytes.size();) {
        lines.push_back(ReadIniLine(bytes, start, detail));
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
