// SPDX-License-Identifier: GPL-3.0-or-later
// Pages drawn into a PDF, read back through poppler-utils: the sizes, the text as the characters
// drawn, the font embedded as a subset, texts shrunk into their boxes, and a file written whole
// or not at all.
#include "print/PdfFile.h"

#include <gtest/gtest.h>

#include "base/WholeFile.h"
#include "support/FullDisk.h"
#include "support/PdfPages.h"
#include "support/TempFolder.h"

namespace quarnel {
namespace {

using test::PdfPage;
using test::PdfWord;
using test::TempFolder;

PageText TextIn(PageBox box, std::string text, double size = 12, bool bold = false) {
    return {box, std::move(text), size, TextAlign::Centre, bold};
}

bool Inside(const PdfWord& word, const PageBox& box) {
    constexpr double kSlack = 0.05;  // pdftotext rounds to a tenth of a point or so
    return word.left >= box.left - kSlack && word.right <= box.Right() + kSlack &&
           word.top >= box.top - kSlack && word.bottom <= box.Bottom() + kSlack;
}

std::size_t EntryCount(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(PdfFile, PagesKeepTheirSizesAndTextReadsBackAsDrawn) {
    TempFolder folder;
    PageDocument document{"期末 考务材料", {Page::A4Portrait(), Page::A4Landscape()}};
    Page& portrait = document.pages[0];
    portrait.texts.push_back(TextIn({50, 50, 300, 30}, "高一(3)班 第3考场", 14, true));
    // A character beyond the basic plane must not take the text after it along.
    portrait.texts.push_back(TextIn({50, 100, 300, 30}, "张𬌗伟 2026101001 之后"));
    portrait.frames.push_back({{50, 50, 300, 80}, 1, false});
    Page& landscape = document.pages[1];
    landscape.texts.push_back(TextIn({40, 40, 700, 200}, "第12考场", 150, true));
    landscape.lines.push_back({40, 250, 740, 250, 0.5, true});
    const auto pdf = folder / "pack.pdf";
    ASSERT_TRUE(WritePdfFile(document, pdf));

    const std::vector<PdfPage> pages = test::ReadPdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(pages[0].width, kA4ShortSide, 0.01);
    EXPECT_NEAR(pages[0].height, kA4LongSide, 0.01);
    EXPECT_NEAR(pages[1].width, kA4LongSide, 0.01);
    EXPECT_NEAR(pages[1].height, kA4ShortSide, 0.01);
    EXPECT_NE(pages[0].text.find("高一(3)班 第3考场"), std::string::npos) << pages[0].text;
    EXPECT_NE(pages[0].text.find("张𬌗伟 2026101001 之后"), std::string::npos)
        << pages[0].text;
    EXPECT_NE(pages[1].text.find("第12考场"), std::string::npos) << pages[1].text;

    const std::vector<test::PdfFont> fonts = test::ReadPdfFonts(pdf);
    ASSERT_EQ(fonts.size(), 2u);  // regular and bold
    for (const test::PdfFont& font : fonts) {
        SCOPED_TRACE(font.name);
        EXPECT_TRUE(font.embedded);
        EXPECT_TRUE(font.subset);
        EXPECT_NE(font.name.find("NotoSansCJKsc"), std::string::npos);
    }
}

// Long texts in small boxes are set smaller, never cut and never over the box, whatever the
// alignment; short ones keep their size.
TEST(PdfFile, TextsShrinkIntoTheirBoxes) {
    TempFolder folder;
    Page page = Page::A4Portrait();
    const PageBox wide{40, 40, 500, 40}, narrow{40, 120, 80, 20}, low{40, 200, 400, 8};
    const std::string location = "第一教学楼东侧三层多媒体阶梯教室（靠近图书馆）";
    page.texts.push_back({wide, "短", 12, TextAlign::Left, false});
    page.texts.push_back({narrow, location, 14, TextAlign::Right, true});
    page.texts.push_back({low, "2026101001", 30, TextAlign::Centre, false});
    page.texts.push_back({{40, 300, 100, 60}, "张老师\n李老师", 40, TextAlign::Centre, false});
    const auto pdf = folder / "fit.pdf";
    ASSERT_TRUE(WritePdfFile({"fit", {page}}, pdf));

    const PdfPage read = test::ReadPdfPages(pdf).at(0);
    EXPECT_NE(read.text.find(location), std::string::npos) << read.text;
    for (const PageText& text : page.texts) {
        std::size_t lines = 0;
        for (const PdfWord& word : read.words) {
            if (text.text.find(word.text) == std::string::npos) continue;
            ++lines;
            EXPECT_TRUE(Inside(word, text.box))
                << word.text << " at " << word.left << "," << word.top << "-" << word.right << ","
                << word.bottom;
        }
        EXPECT_GE(lines, 1u) << text.text;
    }
    // The short text kept its size: its word is as tall as 12-point type.
    const std::vector<PdfWord> shortWord = read.WordsReading("短");
    ASSERT_EQ(shortWord.size(), 1u);
    EXPECT_NEAR(shortWord[0].bottom - shortWord[0].top, 12 * 1.448, 0.5);
    EXPECT_NEAR(shortWord[0].left, wide.left, 0.5);  // aligned left
}

TEST(PdfFile, AFileThatCannotBeWrittenLeavesTheTargetAsItWas) {
    TempFolder folder;
    PageDocument document{"t", {Page::A4Portrait()}};
    document.pages[0].texts.push_back(TextIn({40, 40, 200, 20}, "第1考场"));
    EXPECT_FALSE(WritePdfFile(document, folder / "missing" / "pack.pdf"));
    EXPECT_FALSE(WritePdfFile({"empty", {}}, folder / "empty.pdf"));  // nothing to print
    EXPECT_EQ(EntryCount(folder.path()), 0u);

    const auto existing = folder / "pack.pdf";
    ASSERT_TRUE(ReplaceWholeFile(existing, "earlier"));
    {
        const test::FullDisk full;  // the file fails part way through, as on a full disk
        EXPECT_FALSE(WritePdfFile(document, existing));
    }
    EXPECT_EQ(ReadWholeFile(existing), std::optional<std::string>("earlier"));
    EXPECT_EQ(EntryCount(folder.path()), 1u);
    ASSERT_TRUE(WritePdfFile(document, existing));
    EXPECT_NE(test::ReadPdfPages(existing).at(0).text.find("第1考场"), std::string::npos);
    EXPECT_EQ(EntryCount(folder.path()), 1u);  // no temporary file left beside it
}

}  // namespace
}  // namespace quarnel
