// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// duty-status: the schedule as lines for people, or as one JSON object for programs (the README
// documents its fields).
#include <ostream>
#include <string>

namespace quarnel {
struct RotaState;
}

namespace quarnel::cli {

// The notes of places dropped, the summary line, then every session with its rooms' names.
void PrintRotaStatus(std::ostream& out, const RotaState& state);

// {"sessions": [...], "teachers": [...], "places": [...], "missing": [...]}
std::string RotaStatusJson(const RotaState& state);

}  // namespace quarnel::cli
