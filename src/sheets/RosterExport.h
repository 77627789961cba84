// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster export of an exam: one sheet per class with every student's exam number, room and
// the room's location.
#include <filesystem>
#include <string_view>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;
class Progress;

Outcome WriteRosterExport(Exam& exam, const std::filesystem::path& target,
                          std::string_view targetShown, Progress& progress);

}  // namespace quarnel
