// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/LastExam.h"

#include "exam/Exam.h"
#include "exam/ExamTexts.h"

namespace quarnel {

Outcome RememberShownExam(const Exam& exam) {
    if (!exam.HasWorkspace() || Exam::LastExamName(exam.ProgramFolder()) == exam.Name()) {
        return Outcome::Done();
    }
    if (!SettingsFile::WriteItem(ExamWorkspace::JiluIni(exam.ProgramFolder()),
                                 exam::kOperationRecord, exam::kLastExam, exam.Name())) {
        return Outcome::Refused("无法在程序文件夹的jilu.ini中记下" + exam.Name() +
                                ",下次启动时不会打开这个考试!");
    }
    return Outcome::Done();
}

}  // namespace quarnel
