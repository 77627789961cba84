// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandTable.h"

#include <algorithm>
#include <array>
#include <string>

#include "cli/Commands.h"

namespace quarnel::cli {
namespace {

constexpr Option kLabelsOptions[] = {{kYesOption}};
constexpr Option kRemoveOptions[] = {{kYesOption}};
constexpr Option kStudentOptions[] = {
    {kNameOption, true}, {kSeatOption, true}, {kExamNumberOption, true}};
constexpr Option kPackOptions[] = {{kFormsOption, true},
                                   {kColumnsOption, true},
                                   {kRowsOption, true},
                                   {kByColumnOption},
                                   {kYesOption}};
constexpr Option kAutoOptions[] = {{kPerRoomOption, true}, {kSingleOption},
                                   {kFillOption},          {kMixedGradesOption},
                                   {kGradesOption, true},  {kDryRunOption, false, true}};
constexpr Option kRotaAutoOptions[] = {{kPerRoomOption, true},
                                       {kNoClassRuleOption},
                                       {kNoSubjectRuleOption},
                                       {kDryRunOption, false, true},
                                       {kAllowMissingOption}};
constexpr Option kRotaSetOptions[] = {{kForceOption}};
constexpr Option kTeachersOptions[] = {{kAllowUnknownOption}};
constexpr Option kInvigilateOptions[] = {{kLocationOnlyOption, false, false, true}};
constexpr Option kRotaStatusOptions[] = {{kJsonOption}};

constexpr Option kImportOptions[] = {{kMapOption, true},   {kHeaderRowOption, true},
                                     {kClassOption, true}, {kUpdateOption},
                                     {kAppendOption},      {kDryRunOption, false, true}};
constexpr Option kNumbersOptions[] = {
    {kPatternOption, true}, {kReplaceOption}, {kYearOption, true}, {kDryRunOption, false, true}};

constexpr std::array kCommands = {
    Command{"template", "文件.xls", 1, {}, true, &SaveTemplate, false},
    Command{
        "import",
        "考试名称 名册.xls [--map 姓名=学生姓名,班级=行政班] [--header-row N] [--class 高一(3)班] "
        "[--update [--dry-run]|--append]",
        2, kImportOptions, true, &Import},
    Command{"rooms", "考试名称 考场数", 2, {}, true, &SetRooms},
    Command{"assign", "考试名称 考场 班级 起始人数 终止人数", 5, {}, true, &Assign},
    Command{"clear", "考试名称 考场", 2, {}, true, &Clear},
    Command{"invigilate",
            "考试名称 考场 考场地点 监考老师[,监考老师] | 考试名称 考场 考场地点 --location-only",
            4, kInvigilateOptions, true, &Invigilate},
    Command{"auto",
            "考试名称 --per-room 每考场人数 [--single] [--fill] [--mixed-grades] [--grades 一,二] "
            "[--dry-run]",
            1, kAutoOptions, true, &AutoAllocate},
    Command{"undo-auto", "考试名称", 1, {}, true, &UndoAutoAllocate},
    Command{
        "student",
        "考试名称 add 班级 姓名 [--exam-number 考号] [--seat 座号] | edit 班级 位置 [--name 姓名] "
        "[--seat 座号] [--exam-number 考号] | withdraw 班级 位置 | restore 班级 位置",
        4, kStudentOptions, true, &Student},
    Command{"student list", "考试名称 班级", 2, {}, false, &ListStudents},
    Command{"numbers",
            "考试名称 [--pattern {年2}{考场2}{座号2}] [--replace] [--year 26] [--dry-run]", 1,
            kNumbersOptions, true, &MakeNumbers},
    Command{"labels", "考试名称 文件.xls [--yes]", 2, kLabelsOptions, false, &Labels},
    Command{"export", "考试名称 文件.xls", 2, {}, false, &Export},
    Command{
        "pack",
        "考试名称 文件.pdf [--forms 分布表,门贴,座位表,签到表,记录表,袋贴,桌贴] [--columns 列数] "
        "[--rows 行数] [--by-column] [--yes]",
        2, kPackOptions, false, &Pack},
    Command{"status", "考试名称", 1, {}, false, &Status},
    Command{"check", "考试名称", 1, {}, false, &Check},
    Command{"exams", "", 0, {}, false, &ListExams, false},
    // A damaged exam can be removed too: it is moved away, not brought in line first.
    Command{"remove-exam", "考试名称 --yes", 1, kRemoveOptions, true, &RemoveExam, false},
    Command{"sessions-template", "考试名称 文件.xls", 2, {}, false, &SessionsTemplate},
    Command{"sessions", "考试名称 考试场次.xls", 2, {}, true, &ImportSessions},
    Command{"teachers-template", "文件.xls", 1, {}, false, &TeachersTemplate, false},
    Command{"teachers", "考试名称 教师名单.xls [--allow-unknown]", 2, kTeachersOptions, true,
            &ImportTeachers},
    Command{"duty-auto",
            "考试名称 [--per-room 1|2] [--no-class-rule] [--no-subject-rule] [--dry-run] "
            "[--allow-missing]",
            1, kRotaAutoOptions, true, &RotaAuto},
    Command{"duty-set", "考试名称 场次 考场 监考老师[,监考老师] [--force]", 4, kRotaSetOptions,
            true, &RotaSet},
    Command{"duty-clear", "考试名称 场次 考场", 3, {}, true, &RotaClear},
    Command{"duty-lock", "考试名称 场次 考场", 3, {}, true, &RotaLock},
    Command{"duty-unlock", "考试名称 场次 考场", 3, {}, true, &RotaUnlock},
    Command{"duty-undo", "考试名称", 1, {}, true, &RotaUndo},
    Command{"duty-status", "考试名称 [--json]", 1, kRotaStatusOptions, false, &RotaStatus},
    Command{"duty-export", "考试名称 文件.xls", 2, {}, false, &RotaExport},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

const Command* FindCommand(std::string_view name) {
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(),
                     [name](const Command& command) { return command.name == name; });
    return found != kCommands.end() ? &*found : nullptr;
}

std::string UsageText() {
    std::string text =
        "用法: quarnel-cli [--folder 程序文件夹] [--today 日期] 命令 参数...\n命令:\n";
    for (const Command& command : kCommands) {
        text += "  " + std::string(command.name) + " " + std::string(command.operandsShown) + "\n";
    }
    text +=
        "考场写作第3考场或3; 班级如一(2)班; 考场地点为\"\"时不改变考场地点, invigilate 加 "
        "--location-only 时只设置考场地点(不改变监考老师); "
        "labels 遇到\"未设置完考场\"或\"未设置监考老师\"的提问时只有加 --yes 才继续导出; "
        "auto 加 --single 时每考场只排一个班级, 加 --fill 时尽量坐满, 加 --mixed-grades 时"
        "不同年级可同考场, 加 --dry-run 时只显示编排方案; "
        "考试已有学生时 import 须加 --update (按考号、学号或姓名对应更新名册, "
        "已安排的学生考场不变, 手工添加或退出的学生保持不变) 或 "
        "--append (追加); "
        "student 的位置是学生在班级中的第几人(退出考试的学生也计在内; student list "
        "列出各人的位置及其在导出名册中的序号), withdraw 使学生退出考试(座位留空), restore "
        "恢复; "
        "remove-exam 把考试的文件夹移到程序文件夹的已删除文件夹中, 须加 --yes; "
        "场次写作3或第3场; duty-auto 有空缺时只有加 --allow-missing 才安排, "
        "duty-set 不合安排规则时只有加 --force 才安排; "
        "teachers 的学科、不监考科目或任教班级与考试场次表或班级不符时只有加 --allow-unknown "
        "才导入; "
        "import 的 --map 指定列(字段为姓名、班级、年级、考号、座号), --class "
        "指定没有班级列的名单的班级; "
        "numbers 加 --replace 时替换已有考号, 加 --dry-run 时只显示生成的考号; "
        "pack 不加 --forms 时打印全部表格, 座位表默认5列6行(不够时增加行数), "
        "--by-column 按列顺序编号(默认蛇形); "
        "名册与考场分配不符(有学生在编排之后被删除或添加)时, 会改变学生考场的写入命令只有加 "
        "--repair 才按现有名册重新安排.\n";
    return text;
}

}  // namespace quarnel::cli
