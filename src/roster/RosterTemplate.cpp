// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterTemplate.h"

#include <vector>

#include "base/WholeFile.h"
#include "exam/BlankTemplate.h"
#include "exam/ExamWorkspace.h"

namespace quarnel {
namespace {

constexpr double kDefaultColumnWidth = 9;

// Red headings are the columns the import requires.
std::vector<TemplateHeading> RosterHeadings() {
    return {
        {"年级", "年级(必填):\n填入中文小写数字,如\"一\",\"二\"...", 9, true},
        {"班号", "班号(必填):\n填入阿拉伯数字,如\"1\",\"2\"...", 9, true},
        {"姓名", "姓名(必填):\n不能含有阿拉伯数字.", 9, true},
        {"座号", "座号(可选):\n填入阿拉伯数字", 9, false},
        {"考号", "考号(必填):\n填入阿拉伯数字", 9.5, true},
    };
}

}  // namespace

std::string RosterTemplateBytes() {
    return BlankTemplateBytes(RosterHeadings(), kDefaultColumnWidth);
}

bool WriteRosterTemplate(const std::filesystem::path& file) {
    return WriteTemplateFile(file, RosterTemplateBytes());
}

WriteResult SaveRosterTemplate(const std::filesystem::path& programFolder,
                               const std::filesystem::path& chosen) {
    const std::string bytes = RosterTemplateBytes();
    if (bytes.empty()) return WriteResult::Failed(0);
    // Both or neither: the program folder's copy only once the chosen file is written, and the
    // chosen file put back as it was when that copy cannot be made.
    const std::optional<FileContent> chosenBefore = CaptureFile(chosen);
    if (!chosenBefore) return WriteResult::Failed(0);
    if (const WriteResult written = ReplaceWholeFile(chosen, bytes); !written) return written;
    const WriteResult copied = ReplaceWholeFile(ExamWorkspace::TemplateFile(programFolder), bytes);
    if (copied) return copied;
    (void)RestoreFile(chosen, *chosenBefore);  // the refusal is told either way
    return copied;
}

}  // namespace quarnel
