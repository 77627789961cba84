// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which program folder a start works on, the window's and quarnel-cli's alike: the folder that
// --folder names, else the program's own folder where it can hold the exams, else ~/Quarnel.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quarnel {

// Where the program runs.
struct ProgramPlace {
    std::filesystem::path executableFolder;  // the folder the executable lies in
    std::filesystem::path homeFolder;        // the user's home folder; empty when it has none
    // False for the system-wide install (/usr/bin), whose folder never holds exams, also where
    // the user (root) could write there.
    bool executableFolderMayHoldExams = true;
};

// This process's place: the folder of /proc/self/exe, $HOME (else the password database's home)
// and whether this build is the system-wide install.
ProgramPlace ThisProgramPlace();

// The program folder inside the home folder, made on the first start of an installed program.
inline constexpr const char* kHomeProgramFolderName = "Quarnel";

// The program folder without --folder: the executable's own folder when it may hold the exams
// and can be written (a build, or an install into a folder of its own as earlier versions had),
// else homeFolder/Quarnel; empty when neither is there to have (no home folder).
[[nodiscard]] std::filesystem::path DefaultProgramFolder(const ProgramPlace& place);

enum class FolderState {
    Usable,       // a folder in which files can be made
    Missing,      // nothing of that name
    NotAFolder,   // a file or something else of that name
    NotWritable,  // a folder in which no file can be made (permissions, a read-only disk)
};

// What folder is now. Writability is tried by making and removing a file, as permissions do not
// stop root while a read-only file system does.
[[nodiscard]] FolderState CheckFolder(const std::filesystem::path& folder);

struct OpenedProgramFolder {
    std::filesystem::path folder;
    bool isDefault = true;                    // no --folder, or one naming the default folder
    FolderState state = FolderState::Usable;  // as found, before a missing folder was made
    // Set when the folder cannot be used; the message names it.
    std::optional<std::string> refusal;
    bool declined = false;  // the user chose not to make the missing folder: no message

    bool usable() const { return !refusal && !declined; }
};

// The program folder of a start: named when given (--folder), else DefaultProgramFolder. A
// missing default folder is made (the first start); a missing named one only when confirmMaking
// is given and says yes for it (the window asks; quarnel-cli gives none and refuses, as it does
// for a mistyped folder). A folder that cannot be made or is not a folder is refused; one that
// cannot be written is refused unless the start only reads (forReadingOnly).
[[nodiscard]] OpenedProgramFolder OpenProgramFolder(
    const ProgramPlace& place, const std::optional<std::filesystem::path>& named,
    const std::function<bool(const std::filesystem::path&)>& confirmMaking, bool forReadingOnly);

// The question before a named folder is made.
std::string MakeFolderQuestion(const std::filesystem::path& folder);

}  // namespace quarnel
