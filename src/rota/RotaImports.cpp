// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaImports.h"

#include <algorithm>

#include "exam/Exam.h"
#include "exam/WorkbookWriting.h"
#include "rota/RotaGridRows.h"
#include "rota/RotaLists.h"
#include "rota/RotaSchedule.h"
#include "rota/RotaTemplates.h"
#include "rota/RotaTexts.h"
#include "rota/TeacherListImport.h"
#include "rota/TimetableImport.h"
#include "store/RotaStore.h"

namespace quarnel {
namespace {

// What a workbook is called in the messages of its import.
constexpr const char* kTimetableName = "考试场次表";
constexpr const char* kTeacherListName = "教师名单";

// The line after the import's own: the blank rows passed over, when there were any.
void NoteSkippedRows(const CellGrid& grid, std::vector<std::string>& lines) {
    if (const std::size_t skipped = SkippedRotaRows(grid); skipped > 0) {
        lines.push_back(SkippedRotaRowsNote(skipped));
    }
}

std::string Lines(const std::vector<std::string>& lines) { return JoinRotaList(lines, "\n"); }

// Reads the state first because the parser needs the exam's grades, and saves only after the whole
// grid has parsed, so a refused grid never reaches SaveSessions. The text in done opens the
// message and the count follows it, as in 已导入考试场次12场.
Outcome SavedTimetable(Exam& exam, const CellGrid& grid, const char* done) {
    RotaStore& store = exam.Duties();
    auto read = ReadRotaState(exam, store);
    if (!read) return read.refusal();
    auto parsed = ParseTimetable(grid, read->exam.grades);
    if (!parsed) return parsed.refusal();
    const auto& sessions = *parsed;
    if (!store.SaveSessions(sessions)) return Outcome::Refused(rota::kScheduleNotSaved);
    std::vector<std::string> lines = {done + std::to_string(sessions.size()) + "场"};
    NoteSkippedRows(grid, lines);
    return Outcome::Done(Lines(lines));
}

// The subjects the sessions sit, each once.
std::vector<std::string> SubjectsSat(const std::vector<TimetableSession>& sessions) {
    std::vector<std::string> subjects;
    for (const TimetableSession& session : sessions) {
        for (const auto& [grade, subject] : session.subjects) {
            // Subjects keep the order in which the sessions first name them.
            if (std::find(subjects.begin(), subjects.end(), subject) == subjects.end()) {
                subjects.push_back(subject);
            }
        }
    }
    return subjects;
}

// The places that lose invigilators to a new list: one line each (第1场第3考场: 张伟、王芳), and
// the teachers they lose, each once.
struct ShortPlaces {
    std::vector<std::string> lines;
    std::vector<std::string> teachers;
};

// Compares names by exact text, so a teacher whose name is written differently in the new list
// counts as gone. A teacher missing from two places gives two lines but one entry in teachers.
ShortPlaces PlacesLeftShort(const std::vector<RotaPlace>& places,
                            const std::vector<Teacher>& teachers) {
    ShortPlaces found;
    for (const RotaPlace& place : places) {
        std::vector<std::string> gone;
        for (const std::string& name : place.names) {
            if (std::none_of(teachers.begin(), teachers.end(),
                             [&](const Teacher& t) { return t.name == name; })) {
                gone.push_back(name);
                if (std::find(found.teachers.begin(), found.teachers.end(), name) ==
                    found.teachers.end()) {
                    found.teachers.push_back(name);
                }
            }
        }
        // A place that keeps all its names gets no line.
        if (!gone.empty()) {
            found.lines.push_back(rota::SessionName(place.session) + place.room + ": " +
                                  JoinRotaList(gone, "、"));
        }
    }
    return found;
}

// Every refusal over the list's content comes before the state is changed or saved. The order is:
// read the state, parse against the exam's names, refuse unknown names, refuse places left short,
// then swap the teachers, drop the misfits and save.
TeacherListSaving SavedTeachers(Exam& exam, const CellGrid& grid, const char* done,
                                const TeacherListChoices& choices) {
    RotaStore& store = exam.Duties();
    auto read = ReadRotaState(exam, store);
    if (!read) return {read.refusal()};
    RotaState& state = *read;
    // The session numbers start empty here and are filled by the loop below; the parser gets
    // classes, sessions and subjects to check the rows against.
    TeacherListTargets targets{state.exam.classes, {}, SubjectsSat(state.records.sessions)};
    for (const TimetableSession& session : state.records.sessions) {
        targets.sessions.push_back(session.number);
    }
    auto parsed = ParseTeacherList(grid, targets);
    // A parse refusal leaves both flags false, which tells the caller that no choice would let
    // this list through.
    if (!parsed) return {parsed.refusal()};
    TeacherList& list = *parsed;
    // Unknown names are tested before short places, so a list with both faults is first refused
    // with unknownNames alone; the short places come up only when it is sent again with
    // allowUnknown.
    if (!list.unknown.empty() && !choices.allowUnknown) {
        return {Outcome::Refused("教师名单中以下名称与本次考试不符:\n" + Lines(list.unknown)),
                true};
    }
    // Must be worked out while the old places still hold their names: further down, list.teachers
    // is moved away and DropMisfits takes the missing teachers off.
    const ShortPlaces shortPlaces = PlacesLeftShort(state.records.places, list.teachers);
    // The shared start of two messages, ended with 将缺人 in the refusal and 现在缺人 after saving. The
    // number counts places, not teachers: two teachers missing from three places give 3处监考.
    const std::string shortHeading = "新的教师名单中没有已安排监考的" +
                                     JoinRotaList(shortPlaces.teachers, "、") + ",以下" +
                                     std::to_string(shortPlaces.lines.size()) + "处监考";
    if (!shortPlaces.lines.empty() && !choices.emptyPlaces) {
        return {Outcome::Refused(shortHeading + "将缺人:\n" + Lines(shortPlaces.lines)), false,
                true};
    }
    // Places of teachers not in the new list are taken off now, said once here, rather than at
    // every later reading of the schedule.
    std::vector<std::string> lines = std::move(state.notes);
    // The new teachers must be in the state before DropMisfits runs, since the places are judged
    // against them.
    state.records.teachers = std::move(list.teachers);
    DropMisfits(state);
    // Teachers and places go to the store in one call because the places were just cut to fit the
    // new teachers.
    if (!store.SaveTeachersAndPlaces(state.records.teachers, state.records.places)) {
        return {Outcome::Refused(rota::kScheduleNotSaved)};
    }
    std::vector<std::string> counted = {done + std::to_string(state.records.teachers.size()) +
                                        "人"};
    NoteSkippedRows(grid, counted);
    // The count and the skipped rows go ahead of the notes from reading the state; unknown names
    // and short places follow at the end.
    lines.insert(lines.begin(), counted.begin(), counted.end());
    if (!list.unknown.empty()) {
        lines.push_back("教师名单中以下名称与本次考试不符,已照原样保存:");
        lines.insert(lines.end(), list.unknown.begin(), list.unknown.end());
    }
    if (!shortPlaces.lines.empty()) {
        lines.push_back(shortHeading + "现在缺人:");
        lines.insert(lines.end(), shortPlaces.lines.begin(), shortPlaces.lines.end());
    }
    return {Outcome::Done(Lines(lines))};
}

// The path both workbook imports share. Result is Outcome or TeacherListSaving; braces build
// either from a refusal, and the latter's flags then stay false. The grid lives only for the call,
// so save must not keep a reference to it.
template <typename Result, typename Save>
Result FromWorkbook(Exam& exam, const std::filesystem::path& file, const char* what, Save save) {
    RotaStore& store = exam.Duties();
    // Checked before the workbook is read, so a schedule that cannot be opened is reported ahead
    // of any trouble with the file.
    if (Outcome opening = CheckRotaOpening(exam, store); !opening.ok) return Result{opening};
    auto grid = ReadCellGrid(file, what);
    if (!grid) return Result{grid.refusal()};
    return save(exam, *grid);
}

}  // namespace

Outcome ImportTimetable(Exam& exam, const std::filesystem::path& file) {
    return FromWorkbook<Outcome>(exam, file, kTimetableName, [](Exam& e, const CellGrid& grid) {
        return SavedTimetable(e, grid, "已导入考试场次");
    });
}

// The grid is already in hand, so there is no file step; parsing and saving are those of the
// import, and only the wording differs.
Outcome SaveTimetable(Exam& exam, const CellGrid& grid) {
    return SavedTimetable(exam, grid, "已保存考试场次");
}

TeacherListSaving ImportTeacherList(Exam& exam, const std::filesystem::path& file,
                                    const TeacherListChoices& choices) {
    // Capturing choices by reference is sound because FromWorkbook calls the lambda before it
    // returns.
    return FromWorkbook<TeacherListSaving>(exam, file, kTeacherListName,
                                           [&](Exam& e, const CellGrid& grid) {
                                               return SavedTeachers(e, grid, "已导入教师", choices);
                                           });
}

TeacherListSaving SaveTeacherList(Exam& exam, const CellGrid& grid,
                                  const TeacherListChoices& choices) {
    return SavedTeachers(exam, grid, "已保存教师", choices);
}

Outcome WriteTimetableTemplate(Exam& exam, const std::filesystem::path& file) {
    RotaStore& store = exam.Duties();
    auto read = ReadRotaState(exam, store);
    if (!read) return read.refusal();
    // The columns depend on the grades, so the state is read before anything is written to the
    // file.
    if (const WriteResult written =
            WriteTemplateFile(file, TimetableTemplateBytes(read->exam.grades));
        !written) {
        return SaveFailed(file.string(), written);
    }
    return Outcome::Done();
}

// Takes no exam, as this template's content does not depend on one.
Outcome WriteTeacherListTemplate(const std::filesystem::path& file) {
    if (const WriteResult written = WriteTemplateFile(file, TeacherListTemplateBytes()); !written) {
        return SaveFailed(file.string(), written);
    }
    return Outcome::Done();
}

}  // namespace quarnel
