// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterImport.h"

#include <algorithm>
#include <array>
#include <future>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "base/WholeFile.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"
#include "exam/ImportedRosters.h"
#include "exam/PlanSync.h"
#include "exam/PrintChecks.h"
#include "exam/RosterOpenMessages.h"
#include "exam/SettingsWriteFailure.h"
#include "roster/RosterTemplate.h"
#include "roster/RosterUpdateNotes.h"
#include "roster/StudentRowReading.h"
#include "roster/TemplateHeader.h"
#include "store/CommaList.h"
#include "xls/WorkbookFile.h"

namespace quarnel {
namespace {

constexpr const char* kDatabaseUnusable = "无法打开本次考试的名册数据库mingce.mdb,名册没有导入!";
constexpr const char* kDatabaseWriteFailed =
    "名册写入数据库时出错,本次导入的学生已全部撤销,请重新导入!";
constexpr const char* kRosterListNotSaved =
    "无法在本次考试的文件夹中记录导入的名册文件,本次导入的学生已全部撤销,"
    "请检查是否有写入权限后重新导入!";
constexpr const char* kClassListNotSaved =
    "无法保存程序文件夹中的jilu.ini,本次导入的学生已全部撤销,请检查是否有写入权限后重新导入!";

// The message for a file whose header is neither the template's nor a school list's: what row 1
// holds instead of the template's header, and what was looked for in rows 1-10.
std::string WrongHeaderMessage(const RosterGrid& first, const std::string& notFound) {
    std::array<std::string, 5> firstRow;
    for (std::size_t i = 0; i < firstRow.size(); ++i) {
        firstRow[i] = std::string(first.Text(0, static_cast<int>(i)));
    }
    return CheckRosterHeader(firstRow).message + "\n" + notFound;
}

// What the operator reads after 导入完毕!: the notes, one a line.
std::string DoneMessage(const std::vector<std::string>& notes) {
    std::string message = "导入完毕!";
    for (const std::string& note : notes) message += "\n" + note;
    return message;
}

// Appends the records in the open batch; false when an insert failed.
bool AppendRecords(RosterStore& store, const std::vector<RosterRecord>& records) {
    std::vector<NewStudentRecord> students;
    students.reserve(records.size());
    for (const RosterRecord& record : records) {
        students.push_back(
            {record.grade, record.classNumber, record.name, record.seat, record.examNumber});
    }
    return store.AppendRecords(students);
}

// Keeps the 学号 of the appended records beside the roster, each at the position it takes in its
// class; nothing to write for a roster without 学号. False when the roster cannot be counted or
// a write fails.
bool KeepStudentIds(RosterStore& store, const std::vector<RosterRecord>& records,
                    const std::optional<std::vector<RosterClass>>& headCounts) {
    return headCounts && store.WriteStudentNotes(StudentIdNotes(*headCounts, records));
}

bool AnyStudentId(const std::vector<RosterRecord>& records) {
    return std::any_of(records.begin(), records.end(),
                       [](const RosterRecord& r) { return !r.studentId.empty(); });
}

// RosterRowWarnings on a thread of its own, while the records are written; found then and there
// when no thread is to be had. records must stay as they are until the answer is taken.
std::future<std::vector<std::string>> WarningsAlongside(const std::vector<RosterRecord>& records) {
    const auto find = [&records] { return RosterRowWarnings(records); };
    try {
        return std::async(std::launch::async, find);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, find);
    }
}

}  // namespace

Outcome PrepareRosterImport(Exam& exam) {
    if (Outcome name = exam.CheckName(); !name.ok) {
        return name;
    }
    std::error_code ec;
    if (std::filesystem::exists(exam.Database(), ec)) {
        return exam.HasDatabase() ? Outcome::Done() : Outcome::Refused(kDatabaseUnusable);
    }
    // A new exam's folder is made only by an import that succeeds; whether it can be made at all
    // (a name too long for a folder, a file of that name) is known now, before the file is asked
    // for, by making it and taking it away again.
    if (std::filesystem::is_directory(exam.Folder(), ec)) return Outcome::Done();
    if (!std::filesystem::create_directory(exam.Folder(), ec)) {
        return Outcome::Refused(kDatabaseUnusable);
    }
    std::filesystem::remove(exam.Folder(), ec);
    return Outcome::Done();
}

std::optional<RosterWriteBefore> CaptureBeforeRosterWrite(const Exam& exam) {
    const std::optional<FileContent> jilu =
        CaptureFile(ExamWorkspace::JiluIni(exam.ProgramFolder()), SettingsFile::kSizeLimit);
    const std::optional<FileContent> settings = exam.CaptureSettings();
    if (!jilu || !settings) return std::nullopt;
    std::error_code ec;
    return RosterWriteBefore{*jilu, *settings, ImportedRosters(exam),
                             std::filesystem::is_directory(exam.Folder(), ec),
                             std::filesystem::exists(exam.Database(), ec)};
}

bool PutBackRosterWrite(Exam& exam, const RosterWriteBefore& before) {
    bool restored = RestoreFile(ExamWorkspace::JiluIni(exam.ProgramFolder()), before.jilu) &&
                    exam.RestoreSettings(before.settings) &&
                    (!before.folderExisted || (RestoreImportedRosters(exam, before.rosters) &&
                                               AbandonRosterImportRecord(exam)));
    std::error_code ec;
    if (!before.databaseExisted) {
        exam.Store().Disconnect();
        std::filesystem::remove(exam.Database(), ec);
        restored = !ec && restored;
    }
    if (!before.folderExisted) {
        std::filesystem::remove_all(exam.Folder(), ec);
        restored = !ec && restored;
    }
    exam.Forget();
    return restored;
}

std::vector<std::string> RosterRowWarnings(const std::vector<RosterRecord>& records) {
    // Only the students whose 考号 another student has too are checked: the warnings name no
    // one else, and a large roster has next to none of them.
    std::unordered_map<std::string_view, int> holders;
    holders.reserve(records.size());
    for (const RosterRecord& record : records) {
        if (!record.examNumber.empty()) ++holders[record.examNumber];
    }
    std::vector<CheckedStudent> students;
    for (const RosterRecord& record : records) {
        if (record.examNumber.empty() || holders.find(record.examNumber)->second < 2) continue;
        students.push_back({record.row > 0 ? "第" + std::to_string(record.row) + "行" : "",
                            record.classLabel, record.name, record.examNumber});
    }
    return DuplicateExamNumberWarnings(students);
}

RosterRowsRead ReadRosterRows(const Exam& exam, const std::filesystem::path& file,
                              const RosterImportChoices& choices) {
    RosterRowsRead read;
    const XlsReadResult opened = ReadRosterFile(file);
    if (opened.outcome != OpenResult::Opened || opened.sheets.empty()) {
        read.outcome = Outcome::Refused(RosterOpenFailureMessage(
            opened.outcome == OpenResult::Opened ? OpenResult::Damaged : opened.outcome));
        return read;
    }
    const RosterGrid first(opened.sheets.front());
    RowsRead& rows = read.rows;
    if (IsTemplateHeader(first) && choices.Empty()) {
        rows = ReadTemplateRows(first);
    } else {
        rows = ReadSchoolRows(opened.sheets, choices, exam.Classes());
    }
    read.columnsToChoose = rows.noHeader || rows.noClass;
    // Columns the operator chose and that are not there: said as such, no template offered.
    if (rows.noHeader && !choices.Empty()) {
        read.outcome = Outcome::Refused(rows.error);
        return read;
    }
    if (rows.noHeader) {
        read.templateToOpen = ExamWorkspace::TemplateFile(exam.ProgramFolder());
        read.outcome = Outcome::Refused(WrongHeaderMessage(first, rows.error));
        if (!WriteRosterTemplate(read.templateToOpen)) read.templateToOpen.clear();
        return read;
    }
    read.headerRead = true;
    if (!rows.error.empty()) read.outcome = Outcome::Refused("导入的表格有错误," + rows.error);
    return read;
}

RosterImported ImportRoster(Exam& exam, const std::filesystem::path& file,
                            const RosterImportChoices& choices) {
    RosterImported result;
    if (const Outcome prepared = PrepareRosterImport(exam); !prepared.ok) {
        result.outcome = prepared;
        return result;
    }
    RosterRowsRead read = ReadRosterRows(exam, file, choices);
    result.templateToOpen = std::move(read.templateToOpen);
    result.columnsToChoose = read.columnsToChoose;
    if (!read.headerRead) {
        result.outcome = std::move(read.outcome);
        return result;
    }
    const RowsRead& rows = read.rows;
    // All or nothing: a row error changes nothing, and neither does a failed write, which puts
    // back what was written before it (a new exam's folder and database included).
    // A refusal after the rows were read shows the roster's count anew, as it now stands.
    result.countChanged = true;
    result.studentCount = exam.StudentCount();
    if (!read.outcome.ok) {
        result.outcome = std::move(read.outcome);
        return result;
    }
    std::future<std::vector<std::string>> warnings = WarningsAlongside(rows.records);
    const std::optional<RosterWriteBefore> before = CaptureBeforeRosterWrite(exam);
    if (!before) {
        result.outcome = Outcome::Refused(kClassListNotSaved);
        return result;
    }
    const bool firstRoster = !exam.HasRoster();
    const auto refuse = [&](std::string message) {
        result.outcome = Outcome::Refused(PutBackRosterWrite(exam, *before) ? std::move(message)
                                                                            : exam::kNotPutBack);
        result.studentCount = exam.StudentCount();
        return result;
    };
    if (!exam.CreateRosterDatabase()) return refuse(kDatabaseUnusable);
    RosterStore& store = exam.Store();
    // The roster file is guarded from the start, so that no output is ever saved over it; it
    // joins the list of imported rosters once its rows are committed.
    const std::optional<int> recordsBefore = store.CountRecords();
    if (!recordsBefore) return refuse(kDatabaseUnusable);
    if (!BeginRosterImportRecord(exam, file, *recordsBefore,
                                 *recordsBefore + static_cast<int>(rows.records.size()))) {
        return refuse(kRosterListNotSaved);
    }
    if (!store.BeginBatch()) return refuse(kDatabaseWriteFailed);
    // The class list (and, for the exam's first roster, the last exam) and set.ini are stored
    // before the records are committed, and put back when the commit fails. The classes of
    // earlier imports stay first, in the order they were first imported.
    std::string composition = exam.ExamRecord(exam::kClassComposition);
    for (const std::string& label : CommaList::Entries(rows.composition)) {
        if (!CommaList::Contains(composition, label)) {
            composition = CommaList::Append(composition, label);
        }
    }
    SettingsFile::Changes record;
    record.Set(exam.Name(), exam::kClassComposition, composition);
    if (firstRoster) record.Set(exam::kOperationRecord, exam::kLastExam, exam.Name());
    const std::filesystem::path jilu = ExamWorkspace::JiluIni(exam.ProgramFolder());
    if (const WriteResult recorded = SettingsFile::Apply(jilu, record); !recorded) {
        store.RollbackBatch();
        return refuse(SettingsWriteFailure(jilu, recorded, kClassListNotSaved,
                                           "本次导入的学生已全部撤销,请重新导入!"));
    }
    // The class index is made after the records are in: one sort instead of an index insert
    // per record.
    const std::optional<std::vector<RosterClass>> headCounts =
        AnyStudentId(rows.records) ? store.CountClasses() : std::vector<RosterClass>();
    if (!AppendRecords(store, rows.records) || !KeepStudentIds(store, rows.records, headCounts) ||
        !store.EnsureClassIndex() || !store.Update()) {
        store.RollbackBatch();
        return refuse(kDatabaseWriteFailed);
    }
    exam.Forget();
    // New students of a class already placed are in no range yet: the class is pending again.
    // The plan now counts the records of the open batch.
    if (const SettingsFile::Changes placed = PlacedClassesInLine(exam); !placed.Empty()) {
        if (const WriteResult written = exam.Write(placed); !written) {
            store.RollbackBatch();
            return refuse(SettingsNotSaved(exam.SetIni(), written));
        }
    }
    if (!store.CommitBatch()) return refuse(kDatabaseWriteFailed);
    CompleteRosterImportRecord(exam);
    exam.Forget();
    result.studentCount = exam.StudentCount();
    result.classes = exam.PendingClasses();
    result.warnings = warnings.get();
    result.outcome = Outcome::Done(DoneMessage(rows.notes));
    return result;
}

}  // namespace quarnel
