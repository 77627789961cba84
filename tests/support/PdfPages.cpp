// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PdfPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "support/ExternalTools.h"

namespace quarnel::test {
namespace {

constexpr const char* kWordPattern =
    "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>";

std::string Run(const std::vector<std::string>& argv) {
    const SeparateOutputs run = RunCommandApart(argv);
    EXPECT_EQ(run.exitCode, 0) << argv[0] << ": " << run.err;
    return run.out;
}

// pdftotext -bbox writes the few entities of XHTML.
std::string Unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string_view(entity).size(), character);
        }
    }
    return text;
}

}  // namespace

InkSpan PdfPage::InkBetween(double top, double bottom) const {
    InkSpan all;
    const int last = std::min(static_cast<int>(bottom), static_cast<int>(ink.size()) - 1);
    for (int row = std::max(0, static_cast<int>(top)); row <= last; ++row) {
        const InkSpan& span = ink[row];
        if (span.empty()) continue;
        all.first = all.empty() ? span.first : std::min(all.first, span.first);
        all.last = std::max(all.last, span.last);
    }
    return all;
}

std::vector<PdfWord> PdfPage::WordsReading(const std::string& wanted) const {
    std::vector<PdfWord> found;
    std::copy_if(words.begin(), words.end(), std::back_inserter(found),
                 [&](const PdfWord& w) { return w.text == wanted; });
    return found;
}

std::vector<PdfPage> ReadPdfPages(const std::filesystem::path& pdf) {
    std::vector<PdfPage> pages;
    const std::string info = Run({"pdfinfo", "-f", "1", "-l", "1000000", pdf.string()});
    const std::regex size(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+))");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), size);
         it != std::sregex_iterator(); ++it) {
        PdfPage& page = pages.emplace_back();
        page.width = std::stod((*it)[1]);
        page.height = std::stod((*it)[2]);
    }
    // Pages of the text end in a form feed.
    std::istringstream text(Run({"pdftotext", "-layout", pdf.string(), "-"}));
    for (PdfPage& page : pages) std::getline(text, page.text, '\f');

    const std::string boxes = Run({"pdftotext", "-bbox", pdf.string(), "-"});
    // <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>
    const std::regex word(kWordPattern);
    std::size_t at = boxes.find("<page ");
    for (PdfPage& page : pages) {
        if (at == std::string::npos) break;
        const std::size_t next = boxes.find("<page ", at + 1);
        const std::string one = boxes.substr(at, next == std::string::npos ? next : next - at);
        for (auto it = std::sregex_iterator(one.begin(), one.end(), word);
             it != std::sregex_iterator(); ++it) {
            page.words.push_back({Unescaped((*it)[5]), std::stod((*it)[1]), std::stod((*it)[3]),
                                  std::stod((*it)[2]), std::stod((*it)[4])});
        }
        at = next;
    }
    return pages;
}

std::vector<PdfFont> ReadPdfFonts(const std::filesystem::path& pdf) {
    std::vector<PdfFont> fonts;
    std::istringstream lines(Run({"pdffonts", pdf.string()}));
    std::string line;
    for (int skipped = 0; skipped < 2 && std::getline(lines, line); ++skipped) {
    }  // the heading and its rule
    while (std::getline(lines, line)) {
        // name type... encoding emb sub uni object ID: the last six columns are single words.
        std::istringstream columns(line);
        std::vector<std::string> words;
        for (std::string w; columns >> w;) words.push_back(w);
        if (words.size() < 8) continue;
        const std::size_t n = words.size();
        PdfFont font;
        font.name = words[0];
        for (std::size_t i = 1; i + 6 < n; ++i) font.type += (i > 1 ? " " : "") + words[i];
        font.embedded = words[n - 5] == "yes";
        font.subset = words[n - 4] == "yes";
        fonts.push_back(font);
    }
    return fonts;
}

}  // namespace quarnel::test
