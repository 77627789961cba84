// SPDX-License-Identifier: GPL-3.0-or-later
// The blank roster template as readers we did not write see it.
#include "roster/RosterTemplate.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <filesystem>

#include "support/TempFolder.h"
#include "support/TestWindow.h"
#include "xls/ForeignReaders.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

struct Heading {
    const char* cell;
    const char* text;
    const char* note;
    bool red;
};

const Heading kHeadings[] = {
    {"A1", "年级", "年级(必填):\n填入中文小写数字,如\"一\",\"二\"...", true},
    {"B1", "班号", "班号(必填):\n填入阿拉伯数字,如\"1\",\"2\"...", true},
    {"C1", "姓名", "姓名(必填):\n不能含有阿拉伯数字.", true},
    {"D1", "座号", "座号(可选):\n填入阿拉伯数字", false},
    {"E1", "考号", "考号(必填):\n填入阿拉伯数字", true},
};

TEST(RosterTemplate, SameBytesEveryTimeAndWrittenWhole) {
    const std::string bytes = RosterTemplateBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, RosterTemplateBytes());
    TempFolder folder;
    const fs::path file = folder / "名册模板.xls";
    WriteFileBytes(file, "a filled-in roster");
    ASSERT_TRUE(WriteRosterTemplate(file));
    EXPECT_EQ(bytes, ReadFileBytes(file));
    EXPECT_FALSE(WriteRosterTemplate(folder / "gone" / "名册模板.xls"));
}

TEST(RosterTemplate, XlrdSeesTheHeaderRowItsNotesAndFormats) {
    TempFolder folder;
    ASSERT_TRUE(WriteRosterTemplate(folder / "t.xls"));
    const QJsonObject read = ReadXlrdFormatting(folder / "t.xls");
    const QJsonArray sheets = read["sheets"].toArray();
    ASSERT_EQ(3, sheets.size());
    for (int i = 0; i < 3; ++i) {
        const QJsonObject s = sheets[i].toObject();
        EXPECT_EQ(QStringLiteral("Sheet%1").arg(i + 1), s["name"].toString());
        EXPECT_EQ(i == 0 ? 1 : 0, s["selected"].toInt());
        if (i > 0) {
            EXPECT_TRUE(s["cells"].toObject().isEmpty());
        }
    }
    const QJsonObject s = sheets[0].toObject();
    const QJsonObject cells = s["cells"].toObject();
    EXPECT_EQ(5, cells.size());  // no student rows
    for (const Heading& h : kHeadings) {
        SCOPED_TRACE(h.cell);
        const QJsonObject c = cells[h.cell].toObject();
        EXPECT_EQ(Q(h.text), c["text"].toString());
        EXPECT_EQ(Q("宋体"), c["font"].toString());
        EXPECT_EQ(240, c["height"].toInt());
        if (h.red) {
            EXPECT_EQ(QJsonArray({255, 0, 0}), c["font_colour"].toArray());
        } else {
            EXPECT_EQ(0x7FFF, c["font_colour_index"].toInt());  // automatic
        }
        EXPECT_EQ(2, c["halign"].toInt());
        EXPECT_EQ(1, c["valign"].toInt());
        EXPECT_EQ(QJsonArray({1, 1, 1, 1}), c["lines"].toArray());
        EXPECT_EQ(1, c["fill"].toInt());
        EXPECT_EQ(QJsonArray({192, 192, 192}), c["fill_colour"].toArray());
        EXPECT_EQ(Q(h.note), s["notes"].toObject()[h.cell].toObject()["text"].toString());
    }
    EXPECT_EQ(390, s["rows"].toObject()["0"].toObject()["height"].toInt());  // 19.5 pt
    const QJsonObject cols = s["cols"].toObject();
    for (const char* c : {"0", "1", "2", "3"}) EXPECT_EQ(77 * 32, cols[c].toInt()) << c;
    EXPECT_EQ(81 * 32, cols["4"].toInt());
    EXPECT_EQ(9, s["defcolwidth"].toInt());
    const QJsonObject page = s["page"].toObject();
    EXPECT_EQ(9, page["paper"].toInt());
    EXPECT_TRUE(page["portrait"].toBool());
}

TEST(RosterTemplate, FreeXlAndLibreOfficeReadTheHeaderNotesAndStyles) {
    TempFolder folder;
    ASSERT_TRUE(WriteRosterTemplate(folder / "t.xls"));
    const std::optional<std::vector<ReadSheet>> values = ReadWithFreeXl(folder / "t.xls");
    ASSERT_TRUE(values);
    ASSERT_EQ(3u, values->size());
    std::map<std::pair<int, int>, std::string> header;
    for (int c = 0; c < 5; ++c) header[{0, c}] = kHeadings[c].text;
    EXPECT_EQ(header, (*values)[0].texts);

    const fs::path xlsx = LibreOfficeXlsx(folder / "t.xls", folder.path());
    ASSERT_FALSE(xlsx.empty());
    const std::string notes = XlsxParts(xlsx, "xl/comments.*", true);
    for (const Heading& h : kHeadings) EXPECT_NE(std::string::npos, notes.find(h.note)) << h.cell;
    const std::string styles = XlsxParts(xlsx, "xl/styles.xml");
    EXPECT_NE(std::string::npos, styles.find("FFC0C0C0"));
    EXPECT_NE(std::string::npos, styles.find("FFFF0000"));
    EXPECT_NE(std::string::npos, styles.find("<left style=\"thin\"/><right style=\"thin\"/><top "
                                             "style=\"thin\"/><bottom style=\"thin\"/>"));
    const std::string sheet = XlsxParts(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_NE(std::string::npos, sheet.find("ht=\"19.5\""));
    EXPECT_NE(std::string::npos, sheet.find("paperSize=\"9\""));
    EXPECT_NE(std::string::npos, sheet.find("orientation=\"portrait\""));
}

}  // namespace
}  // namespace quarnel::test
