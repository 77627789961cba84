// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace quarnel::test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Whole-file helpers for fixtures and checks.
std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

// Every folder and file under root by its path relative to root: a file maps to its bytes, a
// folder to "<folder>" (a program folder's lock file left out). Two snapshots compare equal
// exactly when nothing under root changed.
std::map<std::string, std::string> SnapshotTree(const std::filesystem::path& root);

}  // namespace quarnel::test
