#include "exam/RosterOpenMessages.h"

namespace quarnel {

const char* RosterOpenFailureMessage(OpenResult result) {
    switch (result) {
        case OpenResult::NoSuchFile:
            return "找不到所选文件,请重新选择!";
        case OpenResult::OldFormat:
            return "所选文件是Excel 5.0/95格式的工作簿,无法读取!请在Excel中将它另存为Excel "
                   "97-2003工作簿(.xls)后再导入.";
        case OpenResult::Unreadable:
            return "无法读取所选文件,请检查是否有读取它的权限!";
        case OpenResult::NotAFile:
            return "所选的是一个文件夹,不是文件,请选择名册文件!";
        case OpenResult::Damaged:
            return "所选工作簿已损坏,无法完整读取,名册没有导入!请在电子表格软件中打开它,另存一份后"
                   "再导入.";
        case OpenResult::Encrypted:
            return "所选工作簿设有打开密码,无法读取!请在电子表格软件中打开它,取消打开密码后"
                   "重新保存,再导入.";
        case OpenResult::TooLarge:
            return "所选文件过大,不是一份名册能有的大小(名册最多65536行、256列),无法导入!";
        case OpenResult::NotAWorkbook:
        case OpenResult::Opened:
            break;
    }
    return "无法读取所选文件,它不是有效的工作簿!请选择Excel 97-2003工作簿(.xls)、Excel工作簿"
           "(.xlsx)或OpenDocument电子表格(.ods).";
}

}  // namespace quarnel
