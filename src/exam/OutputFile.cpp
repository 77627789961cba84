// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/OutputFile.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "exam/Exam.h"
#include "exam/ImportedRosters.h"

namespace quarnel {
namespace {

// The extensions of the documents an office keeps beside its workbooks: a name ending in one
// of them means that kind of file, which an output's bytes must not pretend to be.
constexpr std::array<std::string_view, 17> kDocumentExtensions = {
    ".xls", ".xlsx", ".xlsm", ".xlsb", ".xlt",  ".xltx", ".ods", ".ots", ".et",
    ".ett", ".csv",  ".pdf",  ".doc",  ".docx", ".wps",  ".odt", ".txt"};

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

}  // namespace

std::string ProposedOutputName(const Exam& exam, const OutputKind& kind) {
    const std::string name = std::string(kind.what) + kind.extension;
    return exam.NameUsable() ? exam.Name() + "_" + name : name;
}

OutputFile CheckOutputFile(const Exam& exam, const std::filesystem::path& chosen,
                           const OutputKind& kind) {
    OutputFile result;
    result.file = chosen;
    const std::string extension = AsciiLower(chosen.extension().string());
    // A folder is no name to complete: writing to it fails and says so.
    std::error_code ec;
    if (extension != kind.extension && !std::filesystem::is_directory(chosen, ec)) {
        if (std::find(kDocumentExtensions.begin(), kDocumentExtensions.end(), extension) !=
            kDocumentExtensions.end()) {
            result.outcome =
                Outcome::Refused("不能保存为" + chosen.filename().string() +
                                 ",导出的文件扩展名应为" + kind.extension + ",请重新输入文件名!");
            return result;
        }
        result.file += kind.extension;
        result.extensionAdded = true;
    }
    if (IsImportedRoster(exam, result.file)) {
        result.outcome = Outcome::Refused("不能保存为" + result.file.filename().string() +
                                          ",它是本次考试导入的学生名册,请换一个文件名!");
    }
    return result;
}

}  // namespace quarnel
