// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/LastExam.h"

#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/SettingsWriteFailure.h"

namespace quarnel {

Outcome RememberShownExam(const Exam& exam) {
    if (!exam.HasWorkspace() || Exam::LastExamName(exam.ProgramFolder()) == exam.Name()) {
        return Outcome::Done();
    }
    const std::filesystem::path jilu = ExamWorkspace::JiluIni(exam.ProgramFolder());
    if (const WriteResult remembered =
            SettingsFile::WriteItem(jilu, exam::kOperationRecord, exam::kLastExam, exam.Name());
        !remembered) {
        return Outcome::Refused(SettingsWriteFailure(
            jilu, remembered,
            "无法在程序文件夹的jilu.ini中记下" + exam.Name() + ",下次启动时不会打开这个考试!",
            "下次启动时不会打开这个考试!"));
    }
    return Outcome::Done();
}

}  // namespace quarnel
