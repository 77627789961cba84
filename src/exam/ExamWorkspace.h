// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths of the program folder's files and of an exam's workspace (program folder/exam name/),
// and the exam-scoped settings reads and writes that every operation uses.
//
// An exam name becomes a folder name and an INI section name, so a name that could reach
// outside the program folder or break a settings file is never used as either.
#include <filesystem>
#include <string>
#include <string_view>

#include "exam/Outcome.h"
#include "store/SettingsSnapshot.h"

namespace quarnel::ExamWorkspace {

enum class NameCheck {
    Usable,
    Empty,
    // Holds "/", "\", "[", "]", a control character, a line break or a character GBK cannot
    // encode, starts or ends with a blank, or is "." or "..".
    Unusable,
};
NameCheck CheckExamName(std::string_view exam);

// Refused for an unusable exam name, with the message every operation that refuses it shows: what
// in the name cannot be used (the first character that cannot, by name); done for a usable or
// empty name.
[[nodiscard]] Outcome CheckUsableName(std::string_view exam);

std::filesystem::path JiluIni(const std::filesystem::path& programFolder);
// Only for usable names.
std::filesystem::path Folder(const std::filesystem::path& programFolder, std::string_view exam);
std::filesystem::path SetIni(const std::filesystem::path& programFolder, std::string_view exam);
std::filesystem::path RosterDatabase(const std::filesystem::path& programFolder,
                                     std::string_view exam);
// The roster template written next to the program: program folder/名册模板.xls.
std::filesystem::path TemplateFile(const std::filesystem::path& programFolder);

// The exam's set.ini. An empty or unusable name has no workspace: reads give the empty text and
// writes store nothing.
std::string ReadSetting(const std::filesystem::path& programFolder, std::string_view exam,
                        std::string_view section, std::string_view key);
// The exam's set.ini read once, for operations that read many of its keys and write none.
SettingsFile::Snapshot ReadSettings(const std::filesystem::path& programFolder,
                                    std::string_view exam);
// Writes: false when nothing was stored.
[[nodiscard]] bool WriteSetting(const std::filesystem::path& programFolder, std::string_view exam,
                                std::string_view section, std::string_view key,
                                std::string_view value);
[[nodiscard]] bool RemoveSettingsSection(const std::filesystem::path& programFolder,
                                         std::string_view exam, std::string_view section);

// jilu.ini, section named by the exam (key "班级组成"); same rule for empty or unusable names.
std::string ReadExamRecord(const std::filesystem::path& programFolder, std::string_view exam,
                           std::string_view key);
[[nodiscard]] bool WriteExamRecord(const std::filesystem::path& programFolder,
                                   std::string_view exam, std::string_view key,
                                   std::string_view value);

}  // namespace quarnel::ExamWorkspace
