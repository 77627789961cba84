// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the settings files: any bytes as a set.ini must read without a crash, and a
// write must store its value while every other key keeps the value it read before.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "store/SettingsFile.h"

namespace {

const std::filesystem::path& FuzzFile() {
    static const std::filesystem::path file = [] {
        std::string folder =
            (std::filesystem::temp_directory_path() / "settings-fuzz-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        return std::filesystem::path(folder) / "set.ini";
    }();
    return file;
}

// Names the program uses, plus one taken from the input, so both kinds of lookup are exercised.
constexpr std::string_view kSections[] = {"考场设置", "监考设置", "考场地点", "班级设置", "Sheet"};
constexpr std::string_view kKeys[] = {"第1考场", "第1考场老师", "已经设置", "班级数", "A"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t pick = static_cast<unsigned char>(input[0]);
    const std::string_view content = input.substr(1);
    {
        std::ofstream out(FuzzFile(), std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    const std::string_view section = kSections[pick % 5];
    const std::string_view key = kKeys[(pick / 5) % 5];
    const std::string_view otherSection = kSections[(pick / 25) % 5];
    const std::string_view otherKey = kKeys[(pick / 125) % 5];
    const bool sameKey = section == otherSection && key == otherKey;

    const std::string otherBefore =
        quarnel::SettingsFile::ReadItem(FuzzFile(), otherSection, otherKey);
    const std::string value = "一(1)班,二(" + std::to_string(size) + ")班,";
    if (quarnel::SettingsFile::WriteItem(FuzzFile(), section, key, value)) {
        if (quarnel::SettingsFile::ReadItem(FuzzFile(), section, key) != value) std::abort();
        if (!sameKey &&
            quarnel::SettingsFile::ReadItem(FuzzFile(), otherSection, otherKey) != otherBefore) {
            std::abort();
        }
    }
    quarnel::SettingsFile::RemoveSection(FuzzFile(), section);
    if (!quarnel::SettingsFile::ReadItem(FuzzFile(), section, key).empty()) std::abort();
    return 0;
}
