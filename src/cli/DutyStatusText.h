#pragma once
// duty-status: the schedule as lines for people, or as one JSON object for programs (the README
// documents its fields).
#include <ostream>
#include <string>

namespace quarnel {
struct DutyState;
}

namespace quarnel::cli {

// The notes of places dropped, the summary line, then every session with its rooms' names.
void PrintDutyStatus(std::ostream& out, const DutyState& state);

// {"sessions": [...], "teachers": [...], "places": [...], "missing": [...]}
std::string DutyStatusJson(const DutyState& state);

}  // namespace quarnel::cli
