// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/RosterOpenMessages.h"

#include "xls/ReadLimits.h"

namespace quarnel {

namespace {

std::string Megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

std::string TooLargeMessage(const std::string& what, const std::string& limit) {
    return "所选文件过大,不是一份" + what + "能有的大小(" + limit + "),无法导入!";
}

}  // namespace

std::string RosterOpenFailureMessage(OpenResult result) {
    return WorkbookOpenFailureMessage(result, "名册");
}

std::string WorkbookOpenFailureMessage(OpenResult result, const std::string& what) {
    switch (result) {
        case OpenResult::NoSuchFile:
            return "找不到所选文件,请重新选择!";
        case OpenResult::OldFormat:
            return "所选文件是Excel 5.0/95格式的工作簿,无法读取!请在Excel中将它另存为Excel "
                   "97-2003工作簿(.xls)后再导入.";
        case OpenResult::Unreadable:
            return "无法读取所选文件,请检查是否有读取它的权限!";
        case OpenResult::NotAFile:
            return "所选的是一个文件夹,不是文件,请选择" + what + "文件!";
        case OpenResult::Damaged:
            return "所选工作簿已损坏,无法完整读取," + what +
                   "没有导入!请在电子表格软件中打开它,另存一份后再导入.";
        case OpenResult::Encrypted:
            return "所选工作簿设有打开密码,无法读取!请在电子表格软件中打开它,取消打开密码后"
                   "重新保存,再导入.";
        case OpenResult::TooLarge:
            return TooLargeMessage(what, what + "文件最大" + Megabytes(kMaxInputFileBytes));
        case OpenResult::PartTooLarge:
            return TooLargeMessage(what, "工作表解压后最大" + Megabytes(kMaxXmlPartBytes));
        case OpenResult::OutsideSheet:
            return TooLargeMessage(what, what + "最多" + std::to_string(kMaxReadRows) + "行、" +
                                             std::to_string(kMaxColumns) + "列");
        case OpenResult::TooManyCells:
            return TooLargeMessage(what,
                                   what + "最多" + std::to_string(kMaxSheetCells) + "个单元格");
        case OpenResult::TooMuchText:
            return TooLargeMessage(what, what + "的文字最多" + Megabytes(kMaxSheetTextBytes));
        case OpenResult::TooManySheets:
            return TooLargeMessage(what, what + "最多" + std::to_string(kMaxSheets) + "个工作表");
        case OpenResult::NotAWorkbook:
        case OpenResult::Opened:
            break;
    }
    return "无法读取所选文件,它不是有效的工作簿!请选择Excel 97-2003工作簿(.xls)、Excel工作簿"
           "(.xlsx)或OpenDocument电子表格(.ods).";
}

}  // namespace quarnel
