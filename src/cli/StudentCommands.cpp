// SPDX-License-Identifier: GPL-3.0-or-later
// student EXAM add|edit|withdraw|restore ...: one student added to the end of a class, edited,
// withdrawn from the exam or taken back; student list EXAM CLASS: the positions those take.
#include <optional>

#include "base/TextChecks.h"
#include "base/TextNumber.h"
#include "cli/Commands.h"
#include "exam/Exam.h"
#include "roster/ClassStudentList.h"
#include "roster/StudentEdit.h"

namespace quarnel::cli {
namespace {

std::optional<std::string> OptionValue(const Invocation& call, std::string_view option) {
    const auto found = call.options.find(option);
    if (found == call.options.end()) return std::nullopt;
    return found->second;
}

// The position operand as a number from 1; nullopt for anything but plain digits.
std::optional<int> Position(std::string_view text) {
    if (!IsAsciiDigits(text) || text.size() > 9) return std::nullopt;
    return static_cast<int>(TextToInteger(text));
}

// An empty field shows as "-", so that every line has its six columns.
std::string_view Shown(std::string_view text) { return text.empty() ? "-" : text; }

}  // namespace

int ListStudents(const Invocation& call) {
    Exam& exam = *call.exam;
    const ClassStudentList list = ListClassStudents(exam, call.operands[1]);
    if (!list.outcome.ok) return Report(call, list.outcome);
    call.out << "位置  序号  姓名  座号  考号  考场\n";
    for (const ListedStudent& s : list.students) {
        call.out << s.position << "  "
                 << (s.withdrawn ? std::string("-") : std::to_string(s.exportNumber)) << "  "
                 << s.fields.name << "  " << Shown(s.fields.seat) << "  "
                 << Shown(s.fields.examNumber) << "  "
                 << (s.withdrawn      ? "已退出考试"
                     : s.room.empty() ? "未设置"
                                      : s.room)
                 << '\n';
    }
    return kExitDone;
}

int Student(const Invocation& call) {
    Exam& exam = *call.exam;
    const std::string& action = call.operands[1];
    const std::string& label = call.operands[2];
    const std::string& fourth = call.operands[3];
    if (action == "add") {
        const StudentInput student{fourth, OptionValue(call, kSeatOption).value_or(""),
                                   OptionValue(call, kExamNumberOption).value_or("")};
        return Report(call, AddStudent(exam, label, student));
    }
    const std::optional<int> position = Position(fourth);
    if (action != "edit" && action != "withdraw" && action != "restore") {
        return Report(call, Outcome::Refused("student 后面应为 add、edit、withdraw 或 restore!"));
    }
    if (!position) return Report(call, Outcome::Refused("学生的位置只能填写数字!"));
    if (action == "edit") {
        const StudentEdits edits{OptionValue(call, kNameOption), OptionValue(call, kSeatOption),
                                 OptionValue(call, kExamNumberOption)};
        return Report(call, EditStudent(exam, label, *position, edits));
    }
    if (action == "withdraw") return Report(call, WithdrawStudent(exam, label, *position));
    return Report(call, RestoreStudent(exam, label, *position));
}

}  // namespace quarnel::cli
