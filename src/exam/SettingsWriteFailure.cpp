// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/SettingsWriteFailure.h"

#include "exam/ExamTexts.h"

namespace quarnel {

std::string SettingsWriteFailure(const std::filesystem::path& file, const WriteResult& failure,
                                 std::string_view message, std::string_view consequence) {
    const std::string_view cause = WriteCauseText(failure);
    if (cause.empty()) return std::string(message);
    return "无法保存文件" + file.string() + "," + std::string(cause) + "!" +
           std::string(consequence);
}

std::string SettingsNotSaved(const std::filesystem::path& file, const WriteResult& failure) {
    return SettingsWriteFailure(file, failure, exam::kSettingsNotSaved, "本次操作没有保存.");
}

}  // namespace quarnel
