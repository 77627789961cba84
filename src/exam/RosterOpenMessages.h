#pragma once
// What the operator is told when the chosen roster file cannot be read, by what went wrong.
#include "xls/OpenResult.h"

namespace quarnel {

// The message for any outcome but Opened (for which it gives the not-a-workbook message).
const char* RosterOpenFailureMessage(OpenResult result);

}  // namespace quarnel
