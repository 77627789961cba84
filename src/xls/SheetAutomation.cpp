// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/SheetAutomation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/Utf16Text.h"
#include "xls/BiffRecords.h"
#include "xls/BiffWorkbookWriter.h"
#include "xls/CellAddress.h"
#include "xls/ColumnFit.h"
#include "xls/ReadLimits.h"
#include "xls/Workbook.h"
#include "xls/WorkbookFile.h"

namespace quarnel {

namespace {

constexpr int kNewWorkbookSheets = 3;
constexpr std::size_t kMaxCellText = 32767;  // UTF-16 units
constexpr std::size_t kMaxSheetName = 31;
constexpr std::size_t kMaxFontName = 31;
constexpr std::size_t kMaxFooterCodes = 255;
constexpr double kMaxPoints = 409;
constexpr double kMaxColumnWidth = 255;
constexpr double kMaxMarginPoints = 49 * 72;
constexpr double kMaxFitPages = 32767;

// Automation constants beyond those of the header.
constexpr int kXlLeft = -4131;
constexpr int kXlRight = -4152;
constexpr int kXlGeneral = 1;
constexpr int kXlTop = -4160;
constexpr int kXlBottom = -4107;
constexpr int kXlHairline = 1;
constexpr int kXlThick = 4;
constexpr int kXlDash = -4115;
constexpr int kXlDot = -4118;
constexpr int kXlDouble = -4119;
constexpr int kXlLineStyleNone = -4142;
constexpr int kXlColorAutomatic = -4105;

bool InRange(double value, double low, double high) { return value >= low && value <= high; }

// The 0-based rows of "$1:$2" (or "1:2", "$3"); (-1, -1) for "", nullopt for anything else.
std::optional<std::pair<int, int>> TitleRows(std::string_view text) {
    if (text.empty()) return std::pair(-1, -1);
    const auto row = [](std::string_view part) -> std::optional<int> {
        if (!part.empty() && part.front() == '$') part.remove_prefix(1);
        int number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        if (error != std::errc() || end != part.data() + part.size() || number < 1 ||
            number > kMaxRows) {
            return std::nullopt;
        }
        return number - 1;
    };
    const std::size_t colon = text.find(':');
    const auto first = row(text.substr(0, colon));
    const auto last = colon == std::string_view::npos ? first : row(text.substr(colon + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    return std::pair(*first, *last);
}

// A text never has more UTF-16 units than UTF-8 bytes, so only long ones need counting.
bool FitsInCell(std::string_view text) {
    return text.size() <= kMaxCellText || Utf16Length(text) <= kMaxCellText;
}

std::string DefaultSheetName(int number) { return "Sheet" + std::to_string(number); }

// Sheet names compare with ASCII letters folded to lower case; the folded name is their key.
std::string FoldedSheetName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

bool IsUsableSheetName(std::string_view name) {
    const std::size_t length = Utf16Length(name);
    if (length == 0 || length > kMaxSheetName) return false;
    if (name.front() == '\'' || name.back() == '\'') return false;
    return name.find_first_of(":\\*?/[]") == std::string_view::npos;
}

// The BIFF line of an automation line style, weight and colour index; nullopt if unknown.
std::optional<Line> BorderLine(int lineStyle, int weight, int colour) {
    std::uint8_t style = 0;
    if (lineStyle == kXlLineStyleNone) return Line{};
    const bool medium = weight == xl::kMedium;
    if (lineStyle == xl::kContinuous) {
        switch (weight) {
            case kXlHairline:
                style = 7;
                break;
            case xl::kThin:
                style = 1;
                break;
            case xl::kMedium:
                style = 2;
                break;
            case kXlThick:
                style = 5;
                break;
            default:
                return std::nullopt;
        }
    } else if (lineStyle == kXlDash) {
        style = medium ? 8 : 3;
    } else if (lineStyle == kXlDot) {
        style = 4;
    } else if (lineStyle == kXlDouble) {
        style = 6;
    } else {
        return std::nullopt;
    }
    std::uint8_t icv = kAutomaticLineColour;
    if (colour >= 1 && colour <= 56) {
        icv = static_cast<std::uint8_t>(colour + 7);
    } else if (colour != xl::kAutomatic && colour != kXlColorAutomatic) {
        return std::nullopt;
    }
    return Line{style, icv};
}

std::optional<HAlign> HorizontalCode(int xlConstant) {
    switch (xlConstant) {
        case xl::kCenter:
            return HAlign::Centre;
        case kXlLeft:
            return HAlign::Left;
        case kXlRight:
            return HAlign::Right;
        case kXlGeneral:
            return HAlign::General;
        default:
            return std::nullopt;
    }
}

std::optional<VAlign> VerticalCode(int xlConstant) {
    switch (xlConstant) {
        case xl::kCenter:
            return VAlign::Centre;
        case kXlTop:
            return VAlign::Top;
        case kXlBottom:
            return VAlign::Bottom;
        default:
            return std::nullopt;
    }
}

int OppositeSide(int side) { return side ^ 1; }  // left <-> right, top <-> bottom

// Moves the values into the model sheet by sheet, each sheet's values freed once it is built:
// a tall roster is never held twice. Each row gets room for just its cells.
void ReplaceWithValues(Workbook& book, std::vector<XlsSheetValues>&& sheets) {
    book = Workbook();
    for (XlsSheetValues& values : sheets) {
        Sheet& sheet = book.sheets.emplace_back(std::move(values.name));
        std::vector<XlsCellValue> cells = std::move(values.cells);  // sorted by row, then column
        std::erase_if(cells, [](const XlsCellValue& value) {
            return value.row < 0 || value.row >= kMaxReadRows || value.col < 0 ||
                   value.col >= kMaxColumns;
        });
        if (!cells.empty()) sheet.rows.resize(static_cast<std::size_t>(cells.back().row) + 1);
        for (std::size_t first = 0, end = 0; first < cells.size(); first = end) {
            const int row = cells[first].row;
            while (end < cells.size() && cells[end].row == row) ++end;
            std::vector<Cell>& rowCells = sheet.rows[static_cast<std::size_t>(row)].cells;
            rowCells.reserve(end - first);
            for (std::size_t i = first; i < end; ++i) {
                // The readers' budget of text keeps a workbook far below the pool's 4 GB.
                rowCells.push_back({static_cast<std::uint8_t>(cells[i].col), 0,
                                    book.texts.Intern(cells[i].text).value_or(TextPool::kEmpty)});
            }
        }
    }
}

}  // namespace

// --- page setup through automation objects

AutomationObject AutomationObject::Property(std::string_view name) const {
    AutomationObject object;
    object.rejected_ = rejected_;  // a put on what it gives is counted, even on no object
    if (kind_ == Kind::Worksheet && name == "PageSetup" && !book_.expired()) {
        object = *this;
        object.kind_ = Kind::PageSetup;
    }
    return object;
}

void AutomationObject::Put(std::string_view name, const PropertyValue& value) const {
    const std::shared_ptr<Workbook> book = book_.lock();
    const bool accepted = kind_ == Kind::PageSetup && book &&
                          sheet_ < static_cast<int>(book->sheets.size()) &&
                          PutPageSetup(book->sheets[sheet_].page, name, value);
    if (const std::shared_ptr<int> rejected = rejected_.lock(); rejected && !accepted) ++*rejected;
}

bool AutomationObject::PutPageSetup(PageSetup& page, std::string_view name,
                                    const PropertyValue& value) {
    const double* number = std::get_if<double>(&value);
    const bool* flag = std::get_if<bool>(&value);
    const std::string* text = std::get_if<std::string>(&value);
    const auto whole = [&](double low, double high) {
        return number && InRange(*number, low, high) && std::trunc(*number) == *number;
    };
    const auto margin = [&](double& field) {
        if (!number || !InRange(*number, 0, kMaxMarginPoints)) return false;
        field = *number;
        return true;
    };
    // A page count, or false for as many pages as the sheet needs that way.
    const auto fitPages = [&](int& field) {
        if (whole(1, kMaxFitPages)) {
            field = static_cast<int>(*number);
        } else if (flag && !*flag) {
            field = 0;
        } else {
            return false;
        }
        return true;
    };
    if (name == "PaperSize") {
        if (!whole(1, 0xFFFF)) return false;
        page.paperSize = static_cast<int>(*number);
    } else if (name == "CenterHorizontally") {
        if (!flag) return false;
        page.centreHorizontally = *flag;
    } else if (name == "Orientation") {
        if (!number || (*number != 1 && *number != 2)) return false;
        page.portrait = *number == 1;
    } else if (name == "TopMargin") {
        return margin(page.topMargin);
    } else if (name == "BottomMargin") {
        return margin(page.bottomMargin);
    } else if (name == "LeftMargin") {
        return margin(page.leftMargin);
    } else if (name == "RightMargin") {
        return margin(page.rightMargin);
    } else if (name == "FooterMargin") {
        return margin(page.footerMargin);
    } else if (name == "Zoom") {
        // False prints the sheet fitted to FitToPagesWide x FitToPagesTall pages; a zoom
        // percentage is not kept by the model.
        if (!flag || *flag) return false;
        page.fitToPages = true;
    } else if (name == "FitToPagesWide") {
        return fitPages(page.fitPagesWide);
    } else if (name == "FitToPagesTall") {
        return fitPages(page.fitPagesTall);
    } else if (name == "CenterFooter") {
        if (!text || biff::CentreSectionCodes(*text).size() > kMaxFooterCodes) return false;
        page.centreFooter = *text;
    } else if (name == "PrintTitleRows") {
        const auto rows = text ? TitleRows(*text) : std::nullopt;
        if (!rows) return false;
        page.titleFirstRow = rows->first;
        page.titleLastRow = rows->second;
    } else {
        return false;
    }
    return true;
}

// --- lifecycle

SheetAutomation::SheetAutomation() = default;
SheetAutomation::~SheetAutomation() = default;

void SheetAutomation::StartApplication() { running_ = true; }

void SheetAutomation::BindWorkbook() {
    if (running_) bound_ = true;
}

void SheetAutomation::NewWorkbook() {
    if (!running_ || !bound_) return;
    book_ = std::make_shared<Workbook>();
    changedBy_ = {};
    for (int i = 1; i <= kNewWorkbookSheets; ++i) book_->sheets.emplace_back(DefaultSheetName(i));
    IndexSheetNames();
    rejectedBeforeWorkbook_ = *rejected_;
    sheet_ = 0;
    firstRow_ = firstCol_ = lastRow_ = lastCol_ = 0;
}

OpenResult SheetAutomation::OpenWorkbook(const std::filesystem::path& path) {
    if (!running_ || !bound_) return OpenResult::Unreadable;
    XlsReadResult read = ReadWorkbookFile(path);
    if (read.outcome == OpenResult::Opened) {
        if (!book_) book_ = std::make_shared<Workbook>();
        ReplaceWithValues(*book_, std::move(read.sheets));
        IndexSheetNames();
        rejectedBeforeWorkbook_ = *rejected_;
        changedBy_ = {};
        sheet_ = 0;
    }
    return read.outcome;
}

void SheetAutomation::CloseWorkbook() {
    book_.reset();
    sheetNames_.clear();
    changedBy_ = {};
    sheet_ = 0;
}

void SheetAutomation::ReleaseWorkbook() { bound_ = false; }

void SheetAutomation::QuitApplication() {
    CloseWorkbook();
    running_ = false;
}

void SheetAutomation::ReleaseApplication() {}

const Workbook* SheetAutomation::CurrentWorkbook() const { return book_.get(); }

WriteResult SheetAutomation::SaveAs(const std::filesystem::path& path) {
    if (!Savable()) return WriteResult::Failed(0);
    return SaveXlsFile(*book_, path);
}

WriteResult SheetAutomation::SaveAsAndClose(const std::filesystem::path& path) {
    if (!Savable()) {
        CloseWorkbook();
        return WriteResult::Failed(0);
    }
    // The save reads the model only until the file's bytes are built; the closing runs after.
    const WriteResult saved = SaveXlsFile(*book_, path, [this] { CloseWorkbook(); });
    CloseWorkbook();  // also when the bytes could not be built
    return saved;
}

std::optional<std::string> SheetAutomation::FileBytes() const {
    if (!Savable()) return std::nullopt;
    return XlsFileBytes(*book_);
}

// --- sheets

void SheetAutomation::IndexSheetNames() {
    sheetNames_.clear();
    for (const Sheet& sheet : book_->sheets) ++sheetNames_[FoldedSheetName(sheet.name)];
}

Sheet* SheetAutomation::CurrentSheet() {
    if (!book_ || sheet_ >= static_cast<int>(book_->sheets.size())) return nullptr;
    return &book_->sheets[sheet_];
}

int SheetAutomation::SheetCount() const {
    return book_ ? static_cast<int>(book_->sheets.size()) : 0;
}

void SheetAutomation::AddSheet() {
    if (!book_) return Reject();
    for (int number = SheetCount() + 1;; ++number) {
        const std::string name = DefaultSheetName(number);
        std::string folded = FoldedSheetName(name);
        if (!sheetNames_.contains(folded)) {
            book_->sheets.emplace_back(name);
            ++sheetNames_[std::move(folded)];
            return;
        }
    }
}

void SheetAutomation::DeleteSheet() {
    if (!book_) return Reject();
    if (SheetCount() < 2) return;
    book_->sheets.erase(book_->sheets.begin() + sheet_);
    IndexSheetNames();
    sheet_ = std::max(sheet_ - 1, 0);
    book_->activeSheet = sheet_;
}

void SheetAutomation::SelectSheet(int number) {
    if (number < 1 || number > SheetCount()) return Reject();
    sheet_ = number - 1;
    book_->activeSheet = sheet_;
}

std::string SheetAutomation::SheetName() const {
    return sheet_ < SheetCount() ? book_->sheets[sheet_].name : std::string();
}

void SheetAutomation::SetSheetName(std::string_view name) {
    Sheet* sheet = CurrentSheet();
    if (!sheet || !IsUsableSheetName(name)) return Reject();
    std::string folded = FoldedSheetName(name);
    const std::string current = FoldedSheetName(sheet->name);
    const auto named = sheetNames_.find(folded);
    const int others = named == sheetNames_.end() ? 0 : named->second - (folded == current);
    if (others > 0) return Reject();
    if (const auto own = sheetNames_.find(current);
        own != sheetNames_.end() && --own->second == 0) {
        sheetNames_.erase(own);
    }
    ++sheetNames_[std::move(folded)];
    sheet->name = name;
}

// --- ranges and values

void SheetAutomation::SetRange(std::string_view firstCell, std::string_view lastCell) {
    const std::optional<CellAddress> first = ParseCellAddress(firstCell);
    const std::optional<CellAddress> last = ParseCellAddress(lastCell);
    if (!first || !last) return Reject();
    SetRange(*first, *last);
}

void SheetAutomation::SetRange(CellAddress firstCell, CellAddress lastCell) {
    const auto onSheet = [](CellAddress cell) {
        return cell.row >= 0 && cell.row < kMaxRows && cell.col >= 0 && cell.col < kMaxColumns;
    };
    if (!onSheet(firstCell) || !onSheet(lastCell)) return Reject();
    firstRow_ = std::min(firstCell.row, lastCell.row);
    lastRow_ = std::max(firstCell.row, lastCell.row);
    firstCol_ = std::min(firstCell.col, lastCell.col);
    lastCol_ = std::max(firstCell.col, lastCell.col);
}

void SheetAutomation::SetValue(std::string_view text) {
    Sheet* sheet = CurrentSheet();
    if (!sheet || !FitsInCell(text)) return Reject();
    const std::optional<std::uint32_t> id = book_->texts.Intern(text);
    if (!id) return Reject();
    for (int r = firstRow_; r <= lastRow_; ++r) {
        for (int c = firstCol_; c <= lastCol_; ++c) {
            if (*id == TextPool::kEmpty) {
                if (Cell* cell = sheet->FindCell(r, c)) cell->text = TextPool::kEmpty;
            } else {
                sheet->CellAt(r, c).text = *id;
            }
        }
    }
}

std::string SheetAutomation::Value() const { return std::string(ValueAt({firstRow_, firstCol_})); }

std::string_view SheetAutomation::ValueAt(CellAddress cell) const {
    if (sheet_ >= SheetCount()) return {};
    const Cell* found = book_->sheets[sheet_].FindCell(cell.row, cell.col);
    return found ? book_->Text(*found) : std::string_view();
}

void SheetAutomation::MergeRange() {
    Sheet* sheet = CurrentSheet();
    const CellRange area{firstRow_, firstCol_, lastRow_, lastCol_};
    if (!sheet) return Reject();
    if (firstRow_ == lastRow_ && firstCol_ == lastCol_) return;  // one cell is merged already
    std::erase_if(sheet->merges, [&](const CellRange& m) { return m.Overlaps(area); });
    sheet->merges.push_back(area);
    // The merged cell looks like its top-left cell; every cell keeps a record carrying that
    // format, so that the right and bottom edges of the area show.
    const std::uint32_t format = sheet->CellAt(firstRow_, firstCol_).format;
    for (int r = firstRow_; r <= lastRow_; ++r) {
        for (int c = firstCol_; c <= lastCol_; ++c) {
            if (r == firstRow_ && c == firstCol_) continue;
            Cell& cell = sheet->CellAt(r, c);
            cell.text = TextPool::kEmpty;
            cell.format = format;
        }
    }
}

// --- formats

template <typename Change>
void SheetAutomation::ChangeFormats(const CellRange& cells, const FormatChange& what, Change change,
                                    bool createCells) {
    Sheet* sheet = CurrentSheet();
    if (!sheet) return Reject();
    // Cells share few formats, and labels repeat the same change cell by cell: each distinct
    // format is changed and interned once for as long as the same change follows.
    if (what != changedBy_) {
        changedTo_.clear();
        changedBy_ = what;
    }
    const auto changeCell = [&](Cell* cell) {
        if (cell->format >= changedTo_.size()) changedTo_.resize(book_->FormatCount(), kNotChanged);
        std::uint32_t& changed = changedTo_[cell->format];
        if (changed == kNotChanged) {
            CellFormat format = book_->Format(cell->format);
            change(format);
            changed = book_->InternFormat(format);
        }
        cell->format = changed;
    };
    for (int r = cells.firstRow; r <= cells.lastRow; ++r) {
        if (createCells) {
            for (Cell& cell : sheet->CellRun(r, cells.firstCol, cells.lastCol)) changeCell(&cell);
            continue;
        }
        for (int c = cells.firstCol; c <= cells.lastCol; ++c) {
            if (Cell* cell = sheet->FindCell(r, c)) changeCell(cell);
        }
    }
}

// The cells just outside `cells` that already have a line on the edge they share with it take
// `line` there too: the spreadsheet draws both cells' edges. Sides in the order left, right, top,
// bottom, which is the order new formats are interned in.
void SheetAutomation::SetFacingLines(Sheet& sheet, const CellRange& cells, const Line& line) {
    const auto mend = [&](Cell* cell, int facing) {
        if (cell && book_->Format(cell->format).lines[facing].style != 0) {
            cell->format = book_->WithLines(cell->format, 1u << facing, line);
        }
    };
    const int existingRows = static_cast<int>(sheet.rows.size());
    const int lastRow = std::min(cells.lastRow, existingRows - 1);
    if (cells.firstCol > 0) {
        for (int r = cells.firstRow; r <= lastRow; ++r) {
            mend(sheet.FindCell(r, cells.firstCol - 1), OppositeSide(kLeft));
        }
    }
    if (cells.lastCol + 1 < kMaxColumns) {
        for (int r = cells.firstRow; r <= lastRow; ++r) {
            mend(sheet.FindCell(r, cells.lastCol + 1), OppositeSide(kRight));
        }
    }
    // A row above or below is walked once from the range's first column.
    for (const auto& [row, facing] : {std::pair{cells.firstRow - 1, OppositeSide(kTop)},
                                      std::pair{cells.lastRow + 1, OppositeSide(kBottom)}}) {
        if (row < 0 || row >= existingRows) continue;
        std::vector<Cell>& rowCells = sheet.rows[row].cells;
        auto cell = std::lower_bound(rowCells.begin(), rowCells.end(), cells.firstCol,
                                     [](const Cell& c, int col) { return c.col < col; });
        for (; cell != rowCells.end() && cell->col <= cells.lastCol; ++cell) mend(&*cell, facing);
    }
}

void SheetAutomation::SetBorder(int lineStyle, int weight, int colour) {
    const std::optional<Line> line = BorderLine(lineStyle, weight, colour);
    Sheet* sheet = CurrentSheet();
    if (!line || !sheet) return Reject();
    // Each cell of the outline takes all of its outline sides in one format change; rows between
    // the first and the last have outline cells in the first and the last column only.
    for (int r = firstRow_; r <= lastRow_; ++r) {
        const bool wholeRow = r == firstRow_ || r == lastRow_;
        const int step = wholeRow ? 1 : std::max(1, lastCol_ - firstCol_);
        for (int c = firstCol_; c <= lastCol_; c += step) {
            const unsigned sides =
                unsigned{r == firstRow_} << kTop | unsigned{r == lastRow_} << kBottom |
                unsigned{c == firstCol_} << kLeft | unsigned{c == lastCol_} << kRight;
            Cell& cell = sheet->CellAt(r, c);
            cell.format = book_->WithLines(cell.format, sides, *line);
        }
    }
    SetFacingLines(*sheet, {firstRow_, firstCol_, lastRow_, lastCol_}, *line);
}

void SheetAutomation::SetCellBorders(int lineStyle, int weight, int colour) {
    const std::optional<Line> line = BorderLine(lineStyle, weight, colour);
    Sheet* sheet = CurrentSheet();
    if (!line || !sheet) return Reject();
    constexpr unsigned kAllSides = 1u << kLeft | 1u << kRight | 1u << kTop | 1u << kBottom;
    for (int r = firstRow_; r <= lastRow_; ++r) {
        for (Cell& cell : sheet->CellRun(r, firstCol_, lastCol_)) {
            cell.format = book_->WithLines(cell.format, kAllSides, *line);
        }
    }
    SetFacingLines(*sheet, {firstRow_, firstCol_, lastRow_, lastCol_}, *line);
}

void SheetAutomation::AutoFitColumns() {
    Sheet* sheet = CurrentSheet();
    if (!sheet) return Reject();
    const CellRange range{firstRow_, firstCol_, lastRow_, lastCol_};
    const std::vector<double> widths = FitColumnWidths(*book_, *sheet, range);
    for (int c = firstCol_; c <= lastCol_; ++c) {
        if (widths[c - firstCol_] >= 0) sheet->SetColumnWidth(c, widths[c - firstCol_]);
    }
}

void SheetAutomation::HorizontalAlignment(int xlConstant) {
    const std::optional<HAlign> align = HorizontalCode(xlConstant);
    if (!align) return Reject();
    ChangeFormats({firstRow_, firstCol_, lastRow_, lastCol_},
                  {FormatChange::Kind::HAlign, static_cast<std::uint32_t>(*align), {}},
                  [&](CellFormat& f) { f.hAlign = *align; });
}

void SheetAutomation::VerticalAlignment(int xlConstant) {
    const std::optional<VAlign> align = VerticalCode(xlConstant);
    if (!align) return Reject();
    ChangeFormats({firstRow_, firstCol_, lastRow_, lastCol_},
                  {FormatChange::Kind::VAlign, static_cast<std::uint32_t>(*align), {}},
                  [&](CellFormat& f) { f.vAlign = *align; });
}

void SheetAutomation::WrapText(int on) {
    ChangeFormats({firstRow_, firstCol_, lastRow_, lastCol_},
                  {FormatChange::Kind::Wrap, on != 0, {}},
                  [&](CellFormat& f) { f.wrap = on != 0; });
}

void SheetAutomation::RowHeight(double points) {
    Sheet* sheet = CurrentSheet();
    if (!sheet || !InRange(points, 0, kMaxPoints)) return Reject();
    if (static_cast<std::size_t>(lastRow_) >= sheet->rows.size()) sheet->rows.resize(lastRow_ + 1);
    for (int r = firstRow_; r <= lastRow_; ++r) sheet->rows[r].heightPoints = points;
}

void SheetAutomation::ColumnWidth(double characters) {
    Sheet* sheet = CurrentSheet();
    if (!sheet || !InRange(characters, 0, kMaxColumnWidth)) return Reject();
    for (int c = firstCol_; c <= lastCol_; ++c) sheet->SetColumnWidth(c, characters);
}

void SheetAutomation::DefaultColumnWidth(double characters) {
    Sheet* sheet = CurrentSheet();
    if (!sheet || !InRange(characters, 0, kMaxColumnWidth)) return Reject();
    sheet->defaultColumnWidth = characters;
}

void SheetAutomation::AddPageBreak() {
    Sheet* sheet = CurrentSheet();
    // A worksheet holds at most 1026 manual page breaks.
    constexpr std::size_t kMostBreaks = 1026;
    if (!sheet) return Reject();
    if (firstRow_ == 0) return;  // the first row starts a page without a break
    std::vector<int>& breaks = sheet->page.rowBreaks;
    const auto at = std::lower_bound(breaks.begin(), breaks.end(), firstRow_);
    if (at != breaks.end() && *at == firstRow_) return;
    if (breaks.size() >= kMostBreaks) return Reject();
    breaks.insert(at, firstRow_);
}

void SheetAutomation::FontName(std::string_view name) {
    // As with cell texts, only a name of more bytes than the limit can have too many units.
    if (!book_ || name.empty() || (name.size() > kMaxFontName && Utf16Length(name) > kMaxFontName))
        return Reject();
    ChangeFormats({firstRow_, firstCol_, lastRow_, lastCol_},
                  {FormatChange::Kind::FontName, 0, std::string(name)}, [&](CellFormat& f) {
                      Font font = book_->FontAt(f.font);
                      font.name = name;
                      f.font = book_->InternFont(font);
                  });
}

void SheetAutomation::FontSize(double points) {
    if (!book_ || !InRange(points, 1, kMaxPoints)) return Reject();
    const auto twips = static_cast<std::uint16_t>(std::lround(points * 20));
    ChangeFormats({firstRow_, firstCol_, lastRow_, lastCol_},
                  {FormatChange::Kind::FontSize, twips, {}}, [&](CellFormat& f) {
                      Font font = book_->FontAt(f.font);
                      font.heightTwips = twips;
                      f.font = book_->InternFont(font);
                  });
}

void SheetAutomation::FontColour(int red, int green, int blue) {
    if (!book_ || !InRange(red, 0, 255) || !InRange(green, 0, 255) || !InRange(blue, 0, 255)) {
        return Reject();
    }
    const std::uint8_t colour = book_->ColourIndex(red, green, blue);
    if (colour == 0) return Reject();  // the palette has no place left
    ChangeFormats({firstRow_, firstCol_, lastRow_, lastCol_},
                  {FormatChange::Kind::FontColour, colour, {}}, [&](CellFormat& f) {
                      Font font = book_->FontAt(f.font);
                      font.colour = colour;
                      f.font = book_->InternFont(font);
                  });
}

void SheetAutomation::FillColour(int red, int green, int blue) {
    if (!book_ || !InRange(red, 0, 255) || !InRange(green, 0, 255) || !InRange(blue, 0, 255)) {
        return Reject();
    }
    const std::uint8_t colour = book_->ColourIndex(red, green, blue);
    if (colour == 0) return Reject();  // the palette has no place left
    ChangeFormats({firstRow_, firstCol_, lastRow_, lastCol_},
                  {FormatChange::Kind::Fill, colour, {}}, [&](CellFormat& f) { f.fill = colour; });
}

void SheetAutomation::AddNote(std::string_view text) {
    Sheet* sheet = CurrentSheet();
    if (!sheet || Utf16Length(text) > kMaxCellText) return Reject();
    std::erase_if(sheet->notes,
                  [&](const Note& n) { return n.row == firstRow_ && n.col == firstCol_; });
    if (text.empty()) return;
    // Notes are kept in cell order, as they are written.
    auto at = std::find_if(sheet->notes.begin(), sheet->notes.end(), [&](const Note& n) {
        return n.row > firstRow_ || (n.row == firstRow_ && n.col > firstCol_);
    });
    sheet->notes.insert(at, Note{firstRow_, firstCol_, std::string(text)});
}

AutomationObject SheetAutomation::WorksheetObject() const {
    AutomationObject object;
    object.rejected_ = rejected_;
    if (sheet_ < SheetCount()) {
        object.book_ = book_;
        object.sheet_ = sheet_;
        object.kind_ = AutomationObject::Kind::Worksheet;
    }
    return object;
}

}  // namespace quarnel
