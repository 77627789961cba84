// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cells whose text is not what the operator typed: a formula the writing program never
// calculated (its text is empty) and a number beyond 2^53, whose last digits the file lost.
#include <string>

#include "exam/Outcome.h"
#include "xls/XlsReader.h"

namespace quarnel {

// Refused with the row error for such a cell, named by its row (from 1) and address; done for a
// good one. Only an exam number is checked for lost digits: no other number a roster holds is so
// long.
[[nodiscard]] Outcome CheckCellKept(const XlsCellValue* cell, int rowNumber, bool examNumber);

}  // namespace quarnel
