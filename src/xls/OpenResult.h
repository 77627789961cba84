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
    TooLarge,      // beyond what a roster can be: the file, a part of it, or its cells
};

}  // namespace quarnel
