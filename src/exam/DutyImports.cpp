#include "exam/DutyImports.h"

#include "exam/DutySchedule.h"
#include "exam/DutyTemplates.h"
#include "exam/DutyTexts.h"
#include "exam/Exam.h"
#include "exam/TeacherListImport.h"
#include "exam/TimetableImport.h"
#include "exam/WorkbookWriting.h"
#include "store/DutyStore.h"

namespace quarnel {
namespace {

Outcome SavedTimetable(Exam& exam, const CellGrid& grid, const char* done) {
    DutyStore store;
    auto read = ReadDutyState(exam, store);
    if (const std::string* refusal = std::get_if<std::string>(&read)) {
        return Outcome::Refused(*refusal);
    }
    auto parsed = ParseTimetable(grid, std::get<DutyState>(read).exam.grades);
    if (const std::string* refusal = std::get_if<std::string>(&parsed)) {
        return Outcome::Refused(*refusal);
    }
    const auto& sessions = std::get<std::vector<TimetableSession>>(parsed);
    if (!store.SaveSessions(sessions)) return Outcome::Refused(duty::kScheduleNotSaved);
    return Outcome::Done(done + std::to_string(sessions.size()) + "场");
}

Outcome SavedTeachers(Exam& exam, const CellGrid& grid, const char* done) {
    DutyStore store;
    auto read = ReadDutyState(exam, store);
    if (const std::string* refusal = std::get_if<std::string>(&read)) {
        return Outcome::Refused(*refusal);
    }
    const DutyState& state = std::get<DutyState>(read);
    std::vector<int> sessions;
    for (const TimetableSession& session : state.records.sessions)
        sessions.push_back(session.number);
    auto parsed = ParseTeacherList(grid, state.exam.classes, sessions);
    if (const std::string* refusal = std::get_if<std::string>(&parsed)) {
        return Outcome::Refused(*refusal);
    }
    const auto& teachers = std::get<std::vector<Teacher>>(parsed);
    if (!store.SaveTeachers(teachers)) return Outcome::Refused(duty::kScheduleNotSaved);
    return Outcome::Done(done + std::to_string(teachers.size()) + "人");
}

template <typename Save>
Outcome FromWorkbook(Exam& exam, const std::filesystem::path& file, Save save) {
    DutyStore store;
    if (std::string refusal = DutyOpeningRefusal(exam, store); !refusal.empty()) {
        return Outcome::Refused(refusal);
    }
    auto grid = ReadCellGrid(file);
    if (const std::string* refusal = std::get_if<std::string>(&grid)) {
        return Outcome::Refused(*refusal);
    }
    return save(exam, std::get<CellGrid>(grid));
}

}  // namespace

Outcome ImportTimetable(Exam& exam, const std::filesystem::path& file) {
    return FromWorkbook(exam, file, [](Exam& e, const CellGrid& grid) {
        return SavedTimetable(e, grid, "已导入考试场次");
    });
}

Outcome SaveTimetable(Exam& exam, const CellGrid& grid) {
    return SavedTimetable(exam, grid, "已保存考试场次");
}

Outcome ImportTeacherList(Exam& exam, const std::filesystem::path& file) {
    return FromWorkbook(exam, file, [](Exam& e, const CellGrid& grid) {
        return SavedTeachers(e, grid, "已导入教师");
    });
}

Outcome SaveTeacherList(Exam& exam, const CellGrid& grid) {
    return SavedTeachers(exam, grid, "已保存教师");
}

Outcome WriteTimetableTemplate(Exam& exam, const std::filesystem::path& file) {
    DutyStore store;
    auto read = ReadDutyState(exam, store);
    if (const std::string* refusal = std::get_if<std::string>(&read)) {
        return Outcome::Refused(*refusal);
    }
    if (!WriteTemplateFile(file, TimetableTemplateBytes(std::get<DutyState>(read).exam.grades))) {
        return Outcome::Refused(SaveFailedMessage(file.string()));
    }
    return Outcome::Done();
}

Outcome WriteTeacherListTemplate(const std::filesystem::path& file) {
    if (!WriteTemplateFile(file, TeacherListTemplateBytes())) {
        return Outcome::Refused(SaveFailedMessage(file.string()));
    }
    return Outcome::Done();
}

}  // namespace quarnel
