#include "exam/ExamList.h"

#include <algorithm>
#include <system_error>

#include "base/WholeFile.h"
#include "exam/ExamTexts.h"
#include "exam/ExamWorkspace.h"
#include "store/RosterStore.h"
#include "store/SettingsFile.h"

namespace quarnel {
namespace {

bool IsExamFolder(const std::filesystem::path& programFolder, const std::string& name) {
    std::error_code ec;
    if (name == kRemovedExamsFolder ||
        ExamWorkspace::CheckExamName(name) != ExamWorkspace::NameCheck::Usable) {
        return false;
    }
    return std::filesystem::is_regular_file(ExamWorkspace::RosterDatabase(programFolder, name),
                                            ec) ||
           std::filesystem::is_regular_file(ExamWorkspace::SetIni(programFolder, name), ec);
}

// The first of removed/name, removed/name(2), ... that does not exist yet.
std::filesystem::path FreeRemovedPlace(const std::filesystem::path& removed,
                                       const std::string& name) {
    std::error_code ec;
    std::filesystem::path place = removed / name;
    for (int n = 2; std::filesystem::exists(place, ec); ++n) {
        place = removed / (name + "(" + std::to_string(n) + ")");
    }
    return place;
}

}  // namespace

ExamSummary SummariseExam(const std::filesystem::path& programFolder, const std::string& name) {
    ExamSummary summary{name};
    std::error_code ec;
    const std::filesystem::path database = ExamWorkspace::RosterDatabase(programFolder, name);
    if (!std::filesystem::is_regular_file(database, ec)) return summary;
    RosterStore store;
    if (!store.Connect(database)) return summary;
    const std::optional<int> all = store.CountRecords();
    const std::optional<int> withdrawn = store.CountWithStatus(exam::kWithdrawnStatus);
    if (!all || !withdrawn) return summary;  // a table that cannot be read counts nobody
    summary.withdrawn = *withdrawn;
    summary.students = *all - *withdrawn;
    return summary;
}

std::vector<ExamSummary> ListExams(const std::filesystem::path& programFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(programFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_directory(ec)) continue;
        std::string name = it->path().filename().string();
        if (IsExamFolder(programFolder, name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    std::vector<ExamSummary> exams;
    for (const std::string& name : names) exams.push_back(SummariseExam(programFolder, name));
    return exams;
}

std::string RemoveExamQuestion(const ExamSummary& exam) {
    std::string counted = std::to_string(exam.students) + "名学生";
    if (exam.withdrawn > 0) counted += "(另有" + std::to_string(exam.withdrawn) + "名已退出)";
    return "确定要删除考试" + exam.name + "吗?该考试有" + counted +
           ",其名册、考场和监考设置将移到程序文件夹的" + kRemovedExamsFolder + "文件夹中.";
}

Outcome RemoveExam(const std::filesystem::path& programFolder, const std::string& name) {
    if (!IsExamFolder(programFolder, name)) {
        return Outcome::Refused("程序文件夹中没有考试" + name + "!");
    }
    const std::filesystem::path jilu = ExamWorkspace::JiluIni(programFolder);
    const std::optional<std::string> jiluBefore = ReadWholeFile(jilu);
    if (!jiluBefore) return Outcome::Refused("无法读取程序文件夹中的jilu.ini,考试没有删除!");

    // The exam is forgotten first: a crash before the move leaves an exam without its class
    // list, which opening it rebuilds from its roster; never a class list waiting for an exam of
    // the same name made later.
    SettingsFile::Changes forget;
    forget.RemoveSection(name);
    if (SettingsFile::ReadItem(jilu, exam::kOperationRecord, exam::kLastExam) == name) {
        forget.Set(exam::kOperationRecord, exam::kLastExam, "");
    }
    if (!SettingsFile::Apply(jilu, forget)) {
        return Outcome::Refused("无法保存程序文件夹中的jilu.ini,考试没有删除!");
    }
    std::error_code ec;
    const std::filesystem::path removed = programFolder / kRemovedExamsFolder;
    std::filesystem::create_directory(removed, ec);
    const std::filesystem::path place = FreeRemovedPlace(removed, name);
    std::filesystem::rename(ExamWorkspace::Folder(programFolder, name), place, ec);
    if (ec) {
        const bool putBack = ReplaceWholeFile(jilu, *jiluBefore);
        return Outcome::Refused("无法移动考试" + name + "的文件夹,考试没有删除!" +
                                (putBack ? "" : "程序文件夹中的jilu.ini也没能恢复."));
    }
    return Outcome::Done("已删除考试" + name + ",文件夹已移到" + kRemovedExamsFolder + "/" +
                         place.filename().string());
}

}  // namespace quarnel
