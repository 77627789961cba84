// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/WorkbookWriting.h"

#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/PlanSync.h"
#include "store/RosterStore.h"
#include "xls/SheetAutomation.h"
#include "xls/SpreadsheetSession.h"

namespace quarnel {

Outcome WriteWorkbook(Exam& exam, const std::filesystem::path& target, std::string_view targetShown,
                      const std::function<bool(SheetAutomation&)>& writeSheets) {
    if (Outcome printable = CheckPrintable(exam); !printable.ok) return printable;
    WriteResult saved;
    bool refused = false;
    {
        // The target is not opened into the workbook: an earlier file of that name is replaced
        // by the new workbook, so none of its sheets or cells can survive into the export.
        SpreadsheetSession session;
        SheetAutomation& sheets = session.sheets;
        sheets.SelectSheet(1);
        if (!writeSheets(sheets)) {
            return Outcome::Refused(DamagedDatabaseMessage(exam));
        }
        // A refused operation means a value written somewhere else than meant, or not at all:
        // the save refuses such a workbook, in every build.
        refused = sheets.RefusedInWorkbook();
        saved = sheets.SaveAsAndClose(target);
    }
    if (refused) return Outcome::Refused(WorkbookFaultMessage(targetShown));
    if (!saved) return SaveFailed(targetShown, saved);
    return Outcome::Done(exam::kExported);
}

Outcome CheckPrintable(const Exam& exam) {
    if (Outcome readable = exam.CheckReadable(true); !readable.ok) {
        return readable;
    }
    return CheckRanges(exam);
}

std::string DamagedDatabaseMessage(const Exam& exam) {
    return exam::kDamagedDatabase + exam.Database().string() + exam::kDamagedDatabaseEnd;
}

std::string SaveFailedMessage(std::string_view shownPath, const WriteResult& failure) {
    const std::string_view cause = WriteCauseText(failure);
    if (!cause.empty())
        return "无法保存文件" + std::string(shownPath) + "," + std::string(cause) + "!";
    return "无法保存文件" + std::string(shownPath) +
           ",请检查文件夹是否存在、是否有写入权限,或文件是否正被其他程序打开!";
}

Outcome SaveFailed(std::string_view shownPath, const WriteResult& failure) {
    return Outcome::Refused(SaveFailedMessage(shownPath, failure), Cause{.error = failure.error});
}

std::string WorkbookFaultMessage(std::string_view shownPath) {
    return "无法保存文件" + std::string(shownPath) + ",程序生成的工作簿内容有误,文件没有写入!";
}

}  // namespace quarnel
