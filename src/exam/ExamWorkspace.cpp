// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ExamWorkspace.h"

#include "base/Gbk.h"
#include "store/IniLines.h"
#include "store/SettingsFile.h"

namespace quarnel::ExamWorkspace {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool Usable(std::string_view exam) { return CheckExamName(exam) == NameCheck::Usable; }

}  // namespace

Outcome CheckUsableName(std::string_view exam) {
    if (CheckExamName(exam) != NameCheck::Unusable) return Outcome::Done();
    const auto refuse = [](std::string_view why) {
        return Outcome::Refused("考试名称" + std::string(why) + ",请修改考试名称!");
    };
    if (exam == "." || exam == "..") return refuse("不能是\".\"或\"..\"");
    if (exam.front() == ' ' || exam.back() == ' ') return refuse("不能以空格开头或结尾");
    for (const char c : exam) {
        if (c == '/' || c == '\\' || c == '[' || c == ']') {
            return refuse("中不能含有\"" + std::string(1, c) + "\"");
        }
        if (c == '\n' || c == '\r') return refuse("中不能含有换行");
        if (IsControl(static_cast<unsigned char>(c))) return refuse("中不能含有制表符等控制字符");
    }
    // The first character GBK cannot encode, taken whole from the UTF-8 text.
    for (std::size_t at = 0; at < exam.size();) {
        const auto lead = static_cast<unsigned char>(exam[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view character = exam.substr(at, length);
        if (!Utf8ToGbk(character)) {
            return refuse("中的\"" + std::string(character) +
                          "\"不是GBK中的字符(如表情符号),不能使用");
        }
        at += length;
    }
    return refuse("不能使用");
}

NameCheck CheckExamName(std::string_view exam) {
    if (exam.empty()) return NameCheck::Empty;
    if (exam == "." || exam == "..") return NameCheck::Unusable;
    // A settings section drops blanks around its name, so " 期中" would share 期中's section.
    if (exam.front() == ' ' || exam.back() == ' ') return NameCheck::Unusable;
    for (char c : exam) {
        if (c == '/' || c == '\\' || c == '[' || c == ']' ||
            IsControl(static_cast<unsigned char>(c))) {
            return NameCheck::Unusable;
        }
    }
    // The settings files are GBK: a name GBK cannot encode can be no section or value of them.
    if (!Utf8ToGbk(exam)) return NameCheck::Unusable;
    return NameCheck::Usable;
}

std::filesystem::path JiluIni(const std::filesystem::path& programFolder) {
    return programFolder / "jilu.ini";
}

// Names that are empty or unusable get the empty path, which names no file. An exam's section in
// jilu.ini is found ASCII case-insensitively, so its folder is too: "Mid" finds the workspace of
// "mid" (as on Windows) instead of making a second workspace that shares the first one's section.
std::filesystem::path Folder(const std::filesystem::path& programFolder, std::string_view exam) {
    if (!Usable(exam)) return {};
    const std::filesystem::path exact = programFolder / std::filesystem::path(std::string(exam));
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    for (auto it = std::filesystem::directory_iterator(programFolder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && SameIniName(it->path().filename().string(), exam)) {
            return it->path();
        }
    }
    return exact;
}

std::filesystem::path SetIni(const std::filesystem::path& programFolder, std::string_view exam) {
    if (!Usable(exam)) return {};
    return Folder(programFolder, exam) / "set.ini";
}

std::filesystem::path RosterDatabase(const std::filesystem::path& programFolder,
                                     std::string_view exam) {
    if (!Usable(exam)) return {};
    return Folder(programFolder, exam) / "mingce.mdb";
}

std::filesystem::path TemplateFile(const std::filesystem::path& programFolder) {
    return programFolder / "名册模板.xls";
}

std::string ReadSetting(const std::filesystem::path& programFolder, std::string_view exam,
                        std::string_view section, std::string_view key) {
    if (!Usable(exam)) return {};
    return SettingsFile::ReadItem(SetIni(programFolder, exam), section, key);
}

SettingsFile::Snapshot ReadSettings(const std::filesystem::path& programFolder,
                                    std::string_view exam) {
    if (!Usable(exam)) return {};
    return SettingsFile::Snapshot(SetIni(programFolder, exam));
}

bool WriteSetting(const std::filesystem::path& programFolder, std::string_view exam,
                  std::string_view section, std::string_view key, std::string_view value) {
    return Usable(exam) &&
           SettingsFile::WriteItem(SetIni(programFolder, exam), section, key, value);
}

bool RemoveSettingsSection(const std::filesystem::path& programFolder, std::string_view exam,
                           std::string_view section) {
    return Usable(exam) && SettingsFile::RemoveSection(SetIni(programFolder, exam), section);
}

std::string ReadExamRecord(const std::filesystem::path& programFolder, std::string_view exam,
                           std::string_view key) {
    if (!Usable(exam)) return {};
    return SettingsFile::ReadItem(JiluIni(programFolder), exam, key);
}

bool WriteExamRecord(const std::filesystem::path& programFolder, std::string_view exam,
                     std::string_view key, std::string_view value) {
    return Usable(exam) && SettingsFile::WriteItem(JiluIni(programFolder), exam, key, value);
}

}  // namespace quarnel::ExamWorkspace
