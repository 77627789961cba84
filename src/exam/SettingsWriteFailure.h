// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator reads when a settings file (set.ini, jilu.ini, 自动编排前.ini) could not be
// written: with the file's path and the cause when the system named one that he can act on
// (磁盘已满, 文件只读), otherwise the operation's message as it always was.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/WriteResult.h"

namespace quarnel {

// "无法保存文件FILE,CAUSE!" followed by what the refusal left (`consequence`) when the cause is
// known; `message` otherwise.
std::string SettingsWriteFailure(const std::filesystem::path& file, const WriteResult& failure,
                                 std::string_view message, std::string_view consequence);

// exam::kSettingsNotSaved, with the cause when it is known: the operation changed nothing.
std::string SettingsNotSaved(const std::filesystem::path& file, const WriteResult& failure);

}  // namespace quarnel
