// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ExamList.h"

#include <algorithm>
#include <system_error>

#include "base/WholeFile.h"
#include "exam/ExamRemovalJournal.h"
#include "exam/ExamTexts.h"
#include "exam/ExamWorkspace.h"
#include "exam/SettingsWriteFailure.h"
#include "store/RosterStore.h"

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
    if (!store.Connect(database, ExamDatabase::Access::ReadOnly)) return summary;
    const std::optional<int> all = store.CountRecords();
    const std::optional<int> withdrawn = store.CountWithStatus(exam::kWithdrawnStatus);
    if (!all || !withdrawn) return summary;  // a table that cannot be read counts nobody
    summary.withdrawn = *withdrawn;
    summary.cutOffWrite = store.Database().ReadsCutOffWrite();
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
    if (!ReadWholeFile(ExamWorkspace::JiluIni(programFolder)))
        return Outcome::Refused("无法读取程序文件夹中的jilu.ini,考试没有删除!");

    std::error_code ec;
    const std::filesystem::path removed = programFolder / kRemovedExamsFolder;
    const std::filesystem::path folder = ExamWorkspace::Folder(programFolder, name);
    const std::filesystem::path place = FreeRemovedPlace(removed, name);
    // The journal first, then the move, then the record: a kill at any point leaves what the
    // next writer's start completes (the folder moved) or finds untouched (not moved).
    const RemovalJournal journal{name, folder.filename().string(), place.filename().string()};
    if (!WriteRemovalJournal(programFolder, journal)) {
        return Outcome::Refused("无法写入程序文件夹,考试" + name + "没有删除!");
    }
    std::filesystem::create_directory(removed, ec);
    std::filesystem::rename(folder, place, ec);
    if (ec) {
        const bool journalGone = RemoveRemovalJournal(programFolder);
        return Outcome::Refused("无法移动考试" + name + "的文件夹,考试没有删除!" +
                                (journalGone ? "" : "下次启动时会再检查一次."));
    }
    if (const WriteResult forgotten = ForgetRemovedExam(programFolder, name); !forgotten) {
        const std::filesystem::path jilu = ExamWorkspace::JiluIni(programFolder);
        std::filesystem::rename(place, folder, ec);
        if (ec) {
            const std::string moved = "考试" + name + "的文件夹已移到" + kRemovedExamsFolder + "/" +
                                      place.filename().string() +
                                      ",下一个写入的命令或窗口启动时会完成删除.";
            return Outcome::Refused(SettingsWriteFailure(
                jilu, forgotten, "无法保存程序文件夹中的jilu.ini," + moved, moved));
        }
        const bool journalGone = RemoveRemovalJournal(programFolder);
        const std::string notRemoved =
            "考试没有删除!" + std::string(journalGone ? "" : "下次启动时会再检查一次.");
        return Outcome::Refused(SettingsWriteFailure(
            jilu, forgotten, "无法保存程序文件夹中的jilu.ini," + notRemoved, notRemoved));
    }
    // A journal left now describes a removal already complete: finishing it again changes
    // nothing.
    static_cast<void>(RemoveRemovalJournal(programFolder));
    return Outcome::Done("已删除考试" + name + ",文件夹已移到" + kRemovedExamsFolder + "/" +
                         place.filename().string());
}

}  // namespace quarnel
