// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a GBK settings file as the Windows private profile functions see them. Each line
// keeps its raw bytes (so untouched lines are written back byte for byte) beside what it means.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

struct IniLine {
    enum class Kind { Other, Section, Entry };
    std::string_view raw;        // the line's bytes without its line break
    std::string_view lineBreak;  // "\r\n", "\n", "\r" or empty for a last line without one
    Kind kind = Kind::Other;
    std::string name;   // section name or key, trimmed, UTF-8
    std::string value;  // the entry's value, trimmed, UTF-8
};

// Splits bytes at CR, LF and CRLF (bytes that never occur inside a GBK character) and reads each
// line's decoded text as ReadIniText does. Bytes that are not GBK are read as U+FFFD; the views
// point into bytes. With IniDetail::Kinds an entry's name and value are left empty (for a writer
// that looks for a few sections and reads the names of their entries alone, with IniEntryName).
enum class IniDetail { NamesAndValues, Kinds };
std::vector<IniLine> ParseIniLines(std::string_view bytes,
                                   IniDetail detail = IniDetail::NamesAndValues);

// The line that starts at bytes[start], without its line break (lineBreak is set to it); start
// moves past both. The one split of bytes or of decoded text into lines.
std::string_view NextIniLine(std::string_view bytes, std::size_t& start,
                             std::string_view& lineBreak);

// What one line of decoded text means: "[name]" (up to the last "]") a section, a line with "="
// an entry, anything else nothing (Kind::Other). Views into text, trimmed.
struct IniText {
    IniLine::Kind kind = IniLine::Kind::Other;
    std::string_view name;
    std::string_view value;
};
IniText ReadIniText(std::string_view text);

// The name of an entry line, as ParseIniLines reads it with every detail.
std::string IniEntryName(const IniLine& line);

// The position of the first CR or LF at or after from; bytes.size() when there is none.
std::size_t FindLineBreak(std::string_view bytes, std::size_t from);

// Blanks trimmed as the Windows profile functions trim names and values.
std::string_view TrimBlanks(std::string_view text);

// ASCII case-insensitive equality, the way section and key names compare.
bool SameIniName(std::string_view a, std::string_view b);

// The index range [begin, end) of the lines of the first section named section, header included;
// nullopt when there is none. Search starts at line from.
struct IniSectionRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::optional<IniSectionRange> FindIniSection(const std::vector<IniLine>& lines,
                                              std::string_view section, std::size_t from = 0);

}  // namespace quarnel
