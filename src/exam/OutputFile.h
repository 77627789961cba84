// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file an output is saved as: the name proposed for it, and the name the operator chose,
// completed and checked, so that an output never lands under another kind's extension nor over a
// roster the exam was imported from.
#include <filesystem>
#include <string>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;

struct OutputKind {
    const char* what;       // the name's part after the exam's: 标签
    const char* extension;  // with its dot: .xls
};
inline constexpr OutputKind kLabelWorkbookFile{"标签", ".xls"};
inline constexpr OutputKind kRosterExportFile{"名册导出", ".xls"};
inline constexpr OutputKind kRosterTemplateFile{"学生名册", ".xls"};
inline constexpr OutputKind kRoomPackFile{"考务材料", ".pdf"};
inline constexpr OutputKind kRotaScheduleFile{"监考安排表", ".xls"};
inline constexpr OutputKind kTimetableTemplateFile{"考试场次表", ".xls"};
inline constexpr OutputKind kTeacherListTemplateFile{"教师名单", ".xls"};

// <exam>_<what><extension>, e.g. 期中_标签.xls; <what><extension> for an exam without a usable
// name.
std::string ProposedOutputName(const Exam& exam, const OutputKind& kind);

struct OutputFile {
    Outcome outcome;              // refused: the message why the name cannot be used
    std::filesystem::path file;   // the file to write (when ok)
    bool extensionAdded = false;  // the chosen name lacked the extension; file has it
};

// The chosen name with the kind's extension (compared ignoring ASCII case) is used as it is; a
// name ending in another document kind's extension (.xlsx, .ods, .pdf, ...) is refused, any other
// name but a folder's gets the extension added. A file that is one of the rosters the exam was
// imported from is refused.
OutputFile CheckOutputFile(const Exam& exam, const std::filesystem::path& chosen,
                           const OutputKind& kind);

}  // namespace quarnel
