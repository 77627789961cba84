// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's spreadsheet component: an in-memory workbook model edited by the operations the
// callers know from spreadsheet automation (select a sheet, set a range, write a value, merge,
// border, fonts, sizes, page setup), saved by our own BIFF8 .xls writer and filled by our own
// .xls, .xlsx and .ods value readers. "Start application" and "quit" are cheap lifecycle steps.
//
// A refused operation has no effect and the caller goes on, but it is counted, and a workbook
// that refused anything is never saved: a value or format meant for one place is not written
// somewhere else, or not at all, without a word. SaveAs and OpenWorkbook also say how they went,
// so that callers can tell the operator.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "base/WriteResult.h"
#include "xls/CellAddress.h"
#include "xls/OpenResult.h"

namespace quarnel {

class Workbook;  // the model, xls/Workbook.h
class Sheet;
struct CellRange;
struct Line;
struct PageSetup;

// Constants of the automation interface that callers pass.
namespace xl {
constexpr int kContinuous = 1;  // line style
constexpr int kThin = 2;        // border weight
constexpr int kMedium = -4138;  // border weight
constexpr int kCenter = -4108;  // horizontal or vertical alignment
constexpr int kAutomatic = 0;   // border colour index as callers pass it (black)
}  // namespace xl

using PropertyValue = std::variant<bool, double, std::string>;

// An automation object reached by property: a worksheet and its "PageSetup".
class AutomationObject {
  public:
    AutomationObject() = default;
    // "PageSetup" of a worksheet object; anything else gives an empty object, which refuses puts.
    AutomationObject Property(std::string_view name) const;
    // Writes a property by name: "PaperSize", "CenterHorizontally", "Orientation", "TopMargin",
    // "BottomMargin", "LeftMargin", "RightMargin" (points), "CenterFooter", "FooterMargin"
    // (points), "Zoom" (false: fit to pages), "FitToPagesWide", "FitToPagesTall" (a page count,
    // or false for as many as needed), "PrintTitleRows" (rows repeated on every page, "$1:$2";
    // "" for none). An unknown name, a wrong kind of value or one out of range, and a put on an
    // object that is none of these are refused: no effect, counted by the component.
    void Put(std::string_view name, const PropertyValue& value) const;

  private:
    friend class SheetAutomation;
    // Whether the page setup took the value.
    [[nodiscard]] static bool PutPageSetup(PageSetup& page, std::string_view name,
                                           const PropertyValue& value);
    enum class Kind { None, Worksheet, PageSetup };
    // Weak, so that an object kept past CloseWorkbook refers to nothing instead of freed memory.
    std::weak_ptr<Workbook> book_;
    std::weak_ptr<int> rejected_;  // the component's count of refused operations
    int sheet_ = 0;
    Kind kind_ = Kind::None;
};

class SheetAutomation {
  public:
    SheetAutomation();
    ~SheetAutomation();
    SheetAutomation(const SheetAutomation&) = delete;
    SheetAutomation& operator=(const SheetAutomation&) = delete;

    void StartApplication();
    void BindWorkbook();
    // A new workbook of three worksheets "Sheet1", "Sheet2", "Sheet3".
    void NewWorkbook();
    // Reads an existing .xls, .xlsx or .ods (told apart by content, not by name) into the current
    // workbook; a path not yet existing leaves the new one.
    OpenResult OpenWorkbook(const std::filesystem::path& path);
    void AddSheet();
    // Removes the current sheet, as the application's Worksheet.Delete does; the sheet before it
    // (or the new first one) becomes current. The last sheet of a workbook stays.
    void DeleteSheet();
    void SelectSheet(int number);  // from 1
    int SheetCount() const;
    std::string SheetName() const;
    void SetSheetName(std::string_view name);

    // The current range, in A1 form ("A1", "B3", "AA10"); every later range operation acts on it.
    void SetRange(std::string_view firstCell, std::string_view lastCell);
    // The same by 0-based coordinates, for writers that count rows and columns: no names to
    // build and parse again. A cell outside the worksheet leaves the range as it was.
    void SetRange(CellAddress firstCell, CellAddress lastCell);
    void SetValue(std::string_view text);  // every cell of the range
    std::string Value() const;  // the text of the range's top-left cell, empty when blank
    // The text of one cell of the current sheet, empty when blank: for readers that go row by
    // row. An opened .xlsx or .ods has rows up to kMaxReadRows (xls/ReadLimits.h), which ranges
    // do not reach. Valid until the workbook changes.
    std::string_view ValueAt(CellAddress cell) const;
    void MergeRange();
    // Outline of the range; (1, 2, 0) thin, (1, -4138, 0) medium.
    void SetBorder(int lineStyle, int weight, int colour);
    // Every side of every cell of the range.
    void SetCellBorders(int lineStyle, int weight, int colour);
    void AutoFitColumns();
    void HorizontalAlignment(int xlConstant);
    void VerticalAlignment(int xlConstant);
    void WrapText(int on);
    void RowHeight(double points);
    void ColumnWidth(double characters);
    void FontName(std::string_view name);
    void FontSize(double points);
    void FontColour(int red, int green, int blue);
    void FillColour(int red, int green, int blue);  // solid fill
    // A note (cell comment) on the range's top-left cell; "\n" separates its lines.
    void AddNote(std::string_view text);
    // Width of every column of the current sheet without a width of its own.
    void DefaultColumnWidth(double characters);
    // A manual page break above the range's top row: that row starts a printed page.
    void AddPageBreak();

    AutomationObject WorksheetObject() const;

    // Writes the workbook as .xls: beside the target first, then renamed over it, so no
    // half-written file is ever left under the chosen name. Failed, with the errno of the write
    // that failed, when the file could not be written; failed without one, writing nothing, for
    // no workbook, a workbook that refused an operation (RefusedInWorkbook) and an opened
    // workbook with rows beyond an .xls worksheet's.
    WriteResult SaveAs(const std::filesystem::path& path);
    // SaveAs, then CloseWorkbook: the workbook is freed while its file is written and synced.
    WriteResult SaveAsAndClose(const std::filesystem::path& path);
    // The workbook's .xls as bytes, as SaveAs would write them; nullopt when SaveAs would refuse.
    std::optional<std::string> FileBytes() const;
    void CloseWorkbook();
    void ReleaseWorkbook();
    void QuitApplication();
    void ReleaseApplication();

    // The model, for the writer and for tests.
    const Workbook* CurrentWorkbook() const;

    // Operations refused since the application started: a sheet number or cell outside the
    // workbook, a sheet name that cannot be one or is taken, a value too long for a cell, an
    // operation without a workbook. A refused SetRange leaves the previous range current, so the
    // next value lands elsewhere: writing a workbook must refuse nothing.
    int Rejected() const { return *rejected_; }
    // Whether the current workbook refused an operation since it was made or opened: it is then
    // not saved.
    bool RefusedInWorkbook() const { return *rejected_ > rejectedBeforeWorkbook_; }

  private:
    Sheet* CurrentSheet();
    void Reject() { ++*rejected_; }
    // The workbook is ready to be written: there is one and it refused nothing.
    bool Savable() const { return book_ && !RefusedInWorkbook(); }
    // Counts the current workbook's sheets by folded name, for new names to be checked there
    // instead of against every sheet.
    void IndexSheetNames();
    // What a ChangeFormats call does to a format, so that consecutive calls of the same change
    // share their (old format, new format) pairs: formats never change once interned.
    struct FormatChange {
        enum class Kind { None, HAlign, VAlign, Wrap, FontName, FontSize, FontColour, Fill };
        Kind kind = Kind::None;
        std::uint32_t value = 0;
        std::string name;
        bool operator==(const FormatChange&) const = default;
    };
    template <typename Change>
    void ChangeFormats(const CellRange& cells, const FormatChange& what, Change change,
                       bool createCells = true);
    void SetFacingLines(Sheet& sheet, const CellRange& cells, const Line& line);

    std::shared_ptr<Workbook> book_;
    bool running_ = false;
    bool bound_ = false;
    int sheet_ = 0;                                                // 0-based current sheet
    int firstRow_ = 0, firstCol_ = 0, lastRow_ = 0, lastCol_ = 0;  // 0-based current range
    // What changedBy_ made of each format of the current workbook, by format id; kNotChanged
    // where it has not met the format yet.
    static constexpr std::uint32_t kNotChanged = ~std::uint32_t{0};
    std::vector<std::uint32_t> changedTo_;
    FormatChange changedBy_;
    std::unordered_map<std::string, int> sheetNames_;  // folded name -> sheets bearing it
    // Shared with the automation objects handed out, which count their refusals here too.
    std::shared_ptr<int> rejected_ = std::make_shared<int>(0);
    int rejectedBeforeWorkbook_ = 0;
};

}  // namespace quarnel
