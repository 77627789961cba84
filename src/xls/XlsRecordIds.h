// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Record identifiers of the BIFF8 records the value reader looks at.
#include <cstddef>
#include <cstdint>

namespace quarnel::biff {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kBoolErr = 0x0205;

constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kRow = 0x0208;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kIndex = 0x020B;
constexpr std::uint16_t kDbCell = 0x00D7;

// Whether an id can be a BIFF8 record at all: the records of the file format lie below 0x0300,
// at 0x04BC (SHRFMLA) and 0x041E (FORMAT), in the future records 0x0800-0x08FF and the chart
// records 0x1000-0x10FF. Anything else is where a damaged length has put the reader in the
// middle of a record.
constexpr bool IsKnownRecordId(std::uint16_t id) {
    return id < 0x0300 || id == 0x041E || id == 0x04BC || (id >= 0x0800 && id <= 0x08FF) ||
           (id >= 0x1000 && id <= 0x10FF);
}

// The length every BIFF8 writer gives a record of fixed size (settings records of the globals and
// of a worksheet); -1 for a record whose length varies or that some writer writes otherwise.
constexpr int FixedRecordLength(std::uint16_t id) {
    switch (id) {
        case 0x000C:  // CALCCOUNT
        case 0x000D:  // CALCMODE
        case 0x000E:  // PRECISION
        case 0x000F:  // REFMODE
        case 0x0011:  // ITERATION
        case 0x0012:  // PROTECT
        case 0x0013:  // PASSWORD
        case 0x0019:  // WINDOWPROTECT
        case 0x0022:  // DATE1904
        case 0x002A:  // PRINTHEADERS
        case 0x002B:  // PRINTGRIDLINES
        case 0x0040:  // BACKUP
        case 0x0042:  // CODEPAGE
        case 0x0055:  // DEFCOLWIDTH
        case 0x005F:  // SAVERECALC
        case 0x0081:  // WSBOOL
        case 0x0082:  // GRIDSET
        case 0x0083:  // HCENTER
        case 0x0084:  // VCENTER
        case 0x008D:  // HIDEOBJ
        case 0x009C:  // FNGROUPCOUNT
        case 0x0160:  // USESELFS
        case 0x0161:  // DSF
        case 0x01AF:  // PROT4REV
        case 0x01BC:  // PROT4REVPASS
            return 2;
        case 0x008C:  // COUNTRY
        case 0x0225:  // DEFAULTROWHEIGHT
            return 4;
        case 0x0010:  // DELTA
        case 0x0026:  // LEFTMARGIN
        case 0x0027:  // RIGHTMARGIN
        case 0x0028:  // TOPMARGIN
        case 0x0029:  // BOTTOMMARGIN
        case 0x0080:  // GUTS
        case 0x01C1:  // RECALCID
            return 8;
        case 0x007D:  // COLINFO
            return 12;
        case 0x003D:  // WINDOW1
            return 18;
        case 0x00E0:  // XF
            return 20;
        case 0x00A1:  // SETUP
            return 34;
        case 0x005C:  // WRITEACCESS
            return 112;
        default:
            return -1;
    }
}

// Whether a record that holds no value can be what its id says: a known id, at its fixed length.
constexpr bool IsPlausibleRecord(std::uint16_t id, std::size_t length) {
    const int fixed = FixedRecordLength(id);
    return IsKnownRecordId(id) && (fixed < 0 || length == static_cast<std::size_t>(fixed));
}

constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kGlobalsType = 0x0005;
constexpr std::uint16_t kWorksheetType = 0x0010;

}  // namespace quarnel::biff
