// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The school the output benchmarks write: classes of 30, 20 to a grade, split over rooms so that
// every room holds halves of two classes, every room with invigilators and a location.
#include <filesystem>
#include <string>

namespace quarnel::bench {

inline constexpr const char* kSchoolExam = "期末";

// Seeds the exam kSchoolExam with `students` students in the program folder, every one placed,
// its roster with the class index an import makes.
void SeedSchool(const std::filesystem::path& programFolder, int students);

}  // namespace quarnel::bench
