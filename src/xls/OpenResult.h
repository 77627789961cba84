// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What opening a workbook file came to, as every reader reports it.

namespace quarnel {

enum class OpenResult {
    Opened,        // the file's workbook is now current
    NoSuchFile,    // the path does not exist: the new workbook stays current
    NotAWorkbook,  // neither an .xls, an .xlsx nor an .ods workbook
    OldFormat,     // an Excel 5/95 workbook (Book stream)
    Damaged,       // records, archive members or XML that cannot be read
    Unreadable,    // the file could not be read at all (rights, a device, I/O error)
    NotAFile,      // the path names a folder
    Encrypted,     // a workbook with an open password
    // Beyond what a roster can be (xls/ReadLimits.h), by the limit met:
    TooLarge,       // the file's bytes
    PartTooLarge,   // an XML part of an .xlsx or .ods as it inflates
    OutsideSheet,   // a cell beyond kMaxReadRows rows or kMaxColumns columns
    TooManyCells,   // cells (or shared strings) beyond kMaxSheetCells
    TooMuchText,    // cell texts beyond kMaxSheetTextBytes
    TooManySheets,  // sheets beyond kMaxSheets
};

}  // namespace quarnel
