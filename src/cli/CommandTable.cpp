#include "cli/CommandTable.h"

#include <algorithm>
#include <array>
#include <string>

#include "cli/Commands.h"

namespace quarnel::cli {
namespace {

constexpr Option kLabelsOptions[] = {{kYesOption}};
constexpr Option kAutoOptions[] = {
    {kPerRoomOption, true}, {kSingleOption}, {kGradesOption, true}, {kDryRunOption, false, true}};

constexpr std::array kCommands = {
    Command{"template", "文件.xls", 1, {}, true, &SaveTemplate, false},
    Command{"import", "考试名称 名册.xls", 2, {}, true, &Import},
    Command{"rooms", "考试名称 考场数", 2, {}, true, &SetRooms},
    Command{"assign", "考试名称 考场 班级 起始人数 终止人数", 5, {}, true, &Assign},
    Command{"clear", "考试名称 考场", 2, {}, true, &Clear},
    Command{"invigilate", "考试名称 考场 考场地点 监考老师[,监考老师]", 4, {}, true, &Invigilate},
    Command{"auto", "考试名称 --per-room 每考场人数 [--single] [--grades 一,二] [--dry-run]", 1,
            kAutoOptions, true, &AutoAllocate},
    Command{"undo-auto", "考试名称", 1, {}, true, &UndoAutoAllocate},
    Command{"labels", "考试名称 文件.xls [--yes]", 2, kLabelsOptions, false, &Labels},
    Command{"export", "考试名称 文件.xls", 2, {}, false, &Export},
    Command{"status", "考试名称", 1, {}, false, &Status},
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
    std::string text = "用法: quarnel-cli [--folder 程序文件夹] 命令 参数...\n命令:\n";
    for (const Command& command : kCommands) {
        text += "  " + std::string(command.name) + " " + std::string(command.operandsShown) + "\n";
    }
    text +=
        "考场写作第3考场或3; 班级如一(2)班; 考场地点为\"\"时不改变考场地点; "
        "labels 遇到\"未设置完考场,确定要导出吗?\"时只有加 --yes 才继续导出; "
        "auto 加 --single 时每考场只排一个班级, 加 --dry-run 时只显示编排方案.\n";
    return text;
}

}  // namespace quarnel::cli
