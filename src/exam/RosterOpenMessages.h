#pragma once
// What the operator is told when the chosen roster file cannot be read, by what went wrong.
#include <string>

#include "xls/OpenResult.h"

namespace quarnel {

// The message for any outcome but Opened (for which it gives the not-a-workbook message). A file
// beyond what a roster can be is told the limit it met.
std::string RosterOpenFailureMessage(OpenResult result);

}  // namespace quarnel
