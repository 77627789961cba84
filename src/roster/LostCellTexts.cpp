// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/LostCellTexts.h"

#include "xls/CellAddress.h"

namespace quarnel {
namespace {

// 2^53: every whole number up to it is exact in a number cell.
constexpr std::string_view kLargestExact = "9007199254740992";

bool BeyondExact(std::string_view digits) {
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return digits.find('E') != std::string_view::npos;  // 1E+18 and beyond
    }
    return digits.size() > kLargestExact.size() ||
           (digits.size() == kLargestExact.size() && digits > kLargestExact);
}

}  // namespace

Outcome CheckCellKept(const XlsCellValue* cell, int rowNumber, bool examNumber) {
    if (cell == nullptr) return Outcome::Done();
    // Written out only for a cell at fault: nearly every cell has none.
    const auto at = [&] {
        return "第" + std::to_string(rowNumber) + "行中" +
               FormatCellAddress({cell->row, cell->col});
    };
    if (cell->kind == XlsCellKind::MissingResult) {
        return Outcome::Refused(at() +
                                "单元格的公式没有计算结果,请在表格程序中打开并保存一次后再导入!");
    }
    if (examNumber && cell->kind == XlsCellKind::Number && BeyondExact(cell->text)) {
        return Outcome::Refused(
            at() + "单元格的考号" + cell->text +
            "是超过16位的数字,表格文件已丢失它的末几位,请把考号列设为文本格式后重新输入!");
    }
    return Outcome::Done();
}

}  // namespace quarnel
