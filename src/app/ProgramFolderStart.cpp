// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramFolderStart.h"

#include "app/Controls.h"
#include "app/MainWindow.h"

namespace quarnel {
namespace {

constexpr const char* kUsage = "用法: quarnel [--folder 程序文件夹]";

}  // namespace

std::optional<OpenedProgramFolder> ChooseWindowProgramFolder(
    Desktop& desktop, const std::vector<std::string>& arguments, const ProgramPlace& place) {
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        desktop.ShowMessage(nullptr, Qs(kUsage));
        return std::nullopt;
    }
    std::optional<std::filesystem::path> named;
    std::optional<std::string> problem;
    std::size_t next = 0;
    if (next < arguments.size() && arguments[next] == "--folder") {
        if (arguments.size() < 2) {
            problem = "--folder 后面缺少程序文件夹.";
        } else {
            named = arguments[1];
            next = 2;
        }
    }
    if (!problem && next < arguments.size()) problem = "不认识的参数 " + arguments[next] + ".";
    if (problem) {
        desktop.ShowMessage(nullptr, Qs(*problem + "\n" + kUsage));
        return std::nullopt;
    }
    const OpenedProgramFolder opened = OpenProgramFolder(
        place, named,
        [&](const std::filesystem::path& folder) {
            return desktop.AskYesNo(nullptr, Qs(MakeFolderQuestion(folder)));
        },
        false);
    if (opened.refusal) desktop.ShowMessage(nullptr, Qs(*opened.refusal));
    if (!opened.usable()) return std::nullopt;
    return opened;
}

void ShowProgramFolder(MainWindow& window, const OpenedProgramFolder& opened) {
    if (opened.isDefault) return;
    window.setWindowTitle(QStringLiteral("Quarnel2.0 - 程序文件夹 ") +
                          QString::fromStdString(opened.folder.string()));
}

}  // namespace quarnel
