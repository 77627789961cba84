// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/IniLines.h"

#include <gtest/gtest.h>

#include <random>

#include "base/Gbk.h"

namespace quarnel {
namespace {

// The meaning of one line as the profile functions give it: the whole line read as text first,
// then split.
IniLine AsText(std::string_view raw) {
    IniLine line;
    const std::string decoded = GbkToUtf8Lenient(raw);
    const std::string_view text = TrimBlanks(decoded);
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.rfind(']');
        if (close == std::string_view::npos) return line;
        line.kind = IniLine::Kind::Section;
        line.name = TrimBlanks(text.substr(1, close - 1));
        return line;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return line;
    line.kind = IniLine::Kind::Entry;
    line.name = TrimBlanks(text.substr(0, equals));
    line.value = TrimBlanks(text.substr(equals + 1));
    return line;
}

// Lines of GBK characters whose trail bytes look like "[", "]" or letters, bytes that are no
// GBK, lead bytes before "=", blanks and brackets: each line's name and value are those of its
// text.
TEST(IniLines, ReadRawLinesAsTheirText) {
    const std::string pieces[] = {"=",        "[",    "]",        " ",        "\t",
                                  "班",       "a",    "\xB0\x5D", "\xB0\x5B", "\xB0",
                                  "\xB0\x41", "\xFF", "\x80",     "考场",     "\xA1"};
    std::mt19937 random(2026);
    for (int i = 0; i < 20000; ++i) {
        std::string raw;
        for (int n = static_cast<int>(random() % 9); n > 0; --n) {
            const std::string& piece = pieces[random() % std::size(pieces)];
            raw += piece == "班" || piece == "考场" ? *Utf8ToGbk(piece) : piece;
        }
        const IniLine expected = AsText(raw);
        const std::vector<IniLine> lines = ParseIniLines(raw);
        const std::vector<IniLine> kinds = ParseIniLines(raw, IniDetail::Kinds);
        ASSERT_LE(lines.size(), 1u);
        const IniLine parsed = lines.empty() ? IniLine{} : lines.front();
        SCOPED_TRACE(testing::PrintToString(raw));
        ASSERT_EQ(parsed.kind, expected.kind);
        ASSERT_EQ(parsed.name, expected.name);
        ASSERT_EQ(parsed.value, expected.value);
        ASSERT_EQ(kinds.size(), lines.size());
        if (!kinds.empty()) {
            ASSERT_EQ(kinds.front().kind, expected.kind);
            if (expected.kind == IniLine::Kind::Entry) {
                ASSERT_EQ(IniEntryName(kinds.front()), expected.name);
            }
        }
    }
}

}  // namespace
}  // namespace quarnel
