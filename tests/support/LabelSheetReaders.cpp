// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LabelSheetReaders.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <sstream>

#include "support/ExternalTools.h"
#include "support/TempFolder.h"
#include "xls/SheetAutomation.h"

namespace quarnel::test {

namespace {

constexpr const char* kFontAliasesFile = "60-quarnel-cjk-metrics.conf";

std::string Utf8(const QJsonValue& value) { return value.toString().toStdString(); }

QJsonDocument RunJsonTool(std::string_view script, const std::filesystem::path& input) {
    const CommandResult result = RunTool(script, {input.string()});
    EXPECT_EQ(result.exitCode, 0) << script << ": " << result.output;
    QJsonParseError error;
    QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.output), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << script << ": " << result.output;
    return document;
}

std::set<std::string> Strings(const QJsonArray& array) {
    std::set<std::string> strings;
    for (const QJsonValue& value : array) strings.insert(Utf8(value));
    return strings;
}

XlsCell CellFrom(const QJsonObject& object) {
    XlsCell cell;
    cell.text = Utf8(object["text"]);
    cell.font = Utf8(object["font"]);
    cell.size = object["size"].toDouble();
    cell.wrap = object["wrap"].toInt();
    cell.hAlign = object["halign"].toInt();
    const QJsonArray lines = object["lines"].toArray();
    for (int edge = 0; edge < 4 && edge < lines.size(); ++edge)
        cell.lines[edge] = lines[edge].toInt();
    return cell;
}

XlsPageSetup PageFrom(const QJsonObject& object) {
    XlsPageSetup page;
    page.paper = object["paper"].toInt();
    page.portrait = object["portrait"].toInt(-1);
    page.top = object["top"].toDouble(-1);
    page.bottom = object["bottom"].toDouble(-1);
    page.left = object["left"].toDouble(-1);
    page.right = object["right"].toDouble(-1);
    page.footerMargin = object["footerMargin"].toDouble(-1);
    page.hCenter = object["hcenter"].toInt();
    page.footer = Utf8(object["footer"]);
    page.fitToPages = object["fitToPages"].toInt(-1);
    page.fitWide = object["fitWide"].toInt(-1);
    page.fitTall = object["fitTall"].toInt(-1);
    page.titleRows = Utf8(object["titleRows"]);
    return page;
}

std::string WithPlainLineBreaks(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// LibreOffice run with a fontconfig user folder of its own: empty for the stock fonts, or
// holding the program's font aliases where the install puts them for the user.
std::filesystem::path ConvertWithFonts(const std::filesystem::path& workbook,
                                       std::string_view format, const std::filesystem::path& outDir,
                                       PrintFonts fonts) {
    const TempFolder configHome;
    if (fonts == PrintFonts::WithAliases) {
        const std::filesystem::path confD = configHome.path() / "fontconfig" / "conf.d";
        std::filesystem::create_directories(confD);
        std::filesystem::copy_file(
            std::filesystem::path(QUARNEL_SOURCE_DIR) / "packaging" / kFontAliasesFile,
            confD / kFontAliasesFile);
    }
    return ConvertWithLibreOffice(workbook, format, outDir, {},
                                  {"XDG_CONFIG_HOME=" + configHome.path().string()});
}

}  // namespace

XlsCell XlsSheet::At(const std::string& cell) const {
    const auto found = cells.find(cell);
    return found == cells.end() ? XlsCell{} : found->second;
}

std::vector<XlsSheet> ReadWithXlrd(const std::filesystem::path& workbook) {
    std::vector<XlsSheet> sheets;
    const QJsonArray array =
        RunJsonTool("label_xls_dump.py", workbook).object()["sheets"].toArray();
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        XlsSheet sheet;
        sheet.name = Utf8(object["name"]);
        const QJsonObject cells = object["cells"].toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            sheet.cells[it.key().toStdString()] = CellFrom(it.value().toObject());
        }
        sheet.merges = Strings(object["merges"].toArray());
        const QJsonObject rows = object["rowHeights"].toObject();
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            sheet.rowHeights[it.key().toInt()] = it.value().toDouble();
        }
        const QJsonObject columns = object["columnWidths"].toObject();
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            sheet.columnWidths[it.key().toStdString()] = it.value().toDouble();
        }
        sheet.page = PageFrom(object["page"].toObject());
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<TextSheet> ReadWithLibreOffice(const std::filesystem::path& workbook,
                                           const std::filesystem::path& outDir) {
    const std::filesystem::path xlsx =
        ConvertWithFonts(workbook, "xlsx", outDir, PrintFonts::WithAliases);
    EXPECT_FALSE(xlsx.empty()) << "LibreOffice did not save " << workbook << " as .xlsx";
    if (xlsx.empty()) return {};
    std::vector<TextSheet> sheets;
    const QJsonArray array = RunJsonTool("label_xlsx_texts.py", xlsx).object()["sheets"].toArray();
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        TextSheet sheet;
        sheet.name = Utf8(object["name"]);
        const QJsonObject texts = object["texts"].toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            sheet.texts[it.key().toStdString()] = Utf8(it.value());
        }
        sheet.merges = Strings(object["merges"].toArray());
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<PdfPage> PrintWithLibreOffice(const std::filesystem::path& workbook,
                                          const std::filesystem::path& outDir, PrintFonts fonts) {
    const std::filesystem::path pdf = ConvertWithFonts(workbook, "pdf", outDir, fonts);
    EXPECT_FALSE(pdf.empty()) << "LibreOffice did not print " << workbook;
    if (pdf.empty()) return {};
    std::vector<PdfPage> pages;
    for (const QJsonValue& value : RunJsonTool("label_pdf_pages.py", pdf).array()) {
        const QJsonObject object = value.toObject();
        PdfPage page;
        page.width = object["width"].toDouble();
        page.height = object["height"].toDouble();
        page.text = Utf8(object["text"]);
        for (const QJsonValue& word : object["words"].toArray()) {
            page.words.push_back({Utf8(word["text"]), word["left"].toDouble(),
                                  word["right"].toDouble(), word["top"].toDouble(),
                                  word["bottom"].toDouble()});
        }
        for (const QJsonValue& row : object["ink"].toArray()) {
            const QJsonArray span = row.toArray();
            page.ink.push_back(span.size() == 2 ? InkSpan{span[0].toInt(), span[1].toInt()}
                                                : InkSpan{});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<std::string> CompactLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        std::string compact;
        for (const char c : line) {
            if (c != ' ' && c != '\t' && c != '\f' && c != '\r') compact += c;
        }
        if (!compact.empty()) lines.push_back(compact);
    }
    return lines;
}

void ExpectSameTextsAndMerges(const std::vector<XlsSheet>& xlrd,
                              const std::vector<TextSheet>& office) {
    ASSERT_EQ(office.size(), xlrd.size());
    for (std::size_t i = 0; i < office.size(); ++i) {
        SCOPED_TRACE(xlrd[i].name);
        EXPECT_EQ(office[i].name, xlrd[i].name);
        std::map<std::string, std::string> written, readBack;
        for (const auto& [cell, content] : xlrd[i].cells) {
            if (!content.text.empty()) written[cell] = WithPlainLineBreaks(content.text);
        }
        for (const auto& [cell, text] : office[i].texts) readBack[cell] = WithPlainLineBreaks(text);
        EXPECT_EQ(readBack, written);
        EXPECT_EQ(office[i].merges, xlrd[i].merges);
    }
}

bool SaveLabelWorkbook(const std::filesystem::path& path, const std::vector<std::string>& names,
                       const std::function<void(SheetAutomation&, std::size_t)>& writeSheet) {
    SheetAutomation sheets;
    sheets.StartApplication();
    sheets.BindWorkbook();
    sheets.NewWorkbook();
    while (sheets.SheetCount() < static_cast<int>(names.size())) sheets.AddSheet();
    for (std::size_t i = 0; i < names.size(); ++i) {
        sheets.SelectSheet(static_cast<int>(i) + 1);
        sheets.SetSheetName(names[i]);
        writeSheet(sheets, i);
    }
    const bool saved = sheets.SaveAs(path);
    sheets.CloseWorkbook();
    sheets.ReleaseWorkbook();
    sheets.QuitApplication();
    sheets.ReleaseApplication();
    return saved;
}

}  // namespace quarnel::test
