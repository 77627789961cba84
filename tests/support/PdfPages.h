// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PDF pages as poppler-utils (tools we did not write) read them: pdfinfo's page sizes,
// pdftotext's text with the layout kept and its words with their boxes, pdffonts' fonts.
#include <filesystem>
#include <string>
#include <vector>

namespace quarnel::test {

// Positions in points from the page's top left corner.
struct PdfWord {
    std::string text;
    double left = 0, right = 0, top = 0, bottom = 0;
};

// The columns of points that show ink, first to last; empty when none does.
struct InkSpan {
    int first = -1, last = -1;
    bool empty() const { return first < 0; }
};

struct PdfPage {
    double width = 0, height = 0;
    std::string text;            // pdftotext, layout kept
    std::vector<PdfWord> words;  // in pdftotext's reading order, clipped text included
    std::vector<InkSpan> ink;    // per row of points, what a print shows (when read)

    // The ink of the rows from `top` up to `bottom`.
    InkSpan InkBetween(double top, double bottom) const;
    // The words that read exactly `text`.
    std::vector<PdfWord> WordsReading(const std::string& text) const;
};

// The pages of a PDF: sizes, text and words, without the ink. Fails the current test when the
// tools do not run.
std::vector<PdfPage> ReadPdfPages(const std::filesystem::path& pdf);

struct PdfFont {
    std::string name;  // e.g. ABCDEF+NotoSansCJKsc-Regular
    std::string type;
    bool embedded = false;
    bool subset = false;
};
// pdffonts' list.
std::vector<PdfFont> ReadPdfFonts(const std::filesystem::path& pdf);

}  // namespace quarnel::test
