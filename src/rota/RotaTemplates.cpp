// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaTemplates.h"

#include "rota/RotaTexts.h"

namespace quarnel {

// Builds each blank workbook from a list of entries, each a heading, the note on it and a number,
// and passes the list to BlankTemplateBytes. The fixed headings are the constants the importers
// match against, so template and importer change together.
std::string TimetableTemplateBytes(const std::vector<GradeName>& grades) {
    std::vector<TemplateHeading> headings = {
        {rota::kSessionHeading, "场次(必填):\n1、2、3…", 6},
        {rota::kDateHeading, "日期(必填):\n如2027-01-12或2027/1/12", 12},
        {rota::kStartHeading, "开始时间(必填):\n如8:00", 8},
        {rota::kEndHeading, "结束时间(必填):\n如9:30", 8},
    };
    // The heading is the bare grade name, which ParseTimetable reads through ParseGradeName;
    // GradeShown's form goes into the note only.
    for (const GradeName& grade : grades) {
        headings.push_back(
            {grade.name, GradeShown(grade.name) + "本场考试的科目;\n不考时留空", 10});
    }
    return BlankTemplateBytes(headings);
}

std::string TeacherListTemplateBytes() {
    return BlankTemplateBytes({
        {rota::kNameHeading, "姓名(必填):\n不能重复", 10},
        {rota::kSubjectsHeading, "学科(可选):\n所教科目,如语文;多个用,或、分开", 12},
        {rota::kClassesHeading, "任教班级(可选):\n如一(1)班,一(2)班", 18},
        {rota::kExcludedSubjectsHeading, "不监考科目(可选):\n如体育", 12},
        {rota::kExcludedSessionsHeading, "不监考场次(可选):\n场次号,如1,3,5", 12},
        {rota::kCapHeading, "监考上限(可选):\n最多监考几场,如4", 10},
    });
}

}  // namespace quarnel
