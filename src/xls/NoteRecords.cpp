// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/NoteRecords.h"

#include <algorithm>

#include "base/Utf16Text.h"
#include "xls/BiffBytes.h"
#include "xls/BiffRecords.h"
#include "xls/CellAddress.h"

namespace quarnel::biff {

namespace {

constexpr std::uint16_t kMsoDrawingGroup = 0x00EB;
constexpr std::uint16_t kMsoDrawing = 0x00EC;
constexpr std::uint32_t kShapesPerDrawing = 1024;

// Escher record header: version and instance, type, length of what follows.
void Escher(std::string& out, std::uint16_t version, std::uint16_t instance, std::uint16_t type,
            std::uint32_t length) {
    PutU16(out, static_cast<std::uint16_t>(version | instance << 4));
    PutU16(out, type);
    PutU32(out, length);
}

void Property(std::string& out, std::uint16_t id, std::uint32_t value) {
    PutU16(out, id);
    PutU32(out, value);
}

// The note's shape container without its ClientTextbox, which follows the OBJ record.
void NoteShape(std::string& out, std::uint32_t spid, const Note& note) {
    Escher(out, 0xF, 0, 0xF004, 120);
    Escher(out, 2, 0xCA, 0xF00A, 8);  // text box
    PutU32(out, spid);
    PutU32(out, 0x0A00);  // has an anchor and a shape type
    Escher(out, 3, 9, 0xF00B, 54);
    Property(out, 0x0080, 0);
    Property(out, 0x00BF, 0x00080008);
    Property(out, 0x0158, 0);
    Property(out, 0x0181, 0x08000050);  // fill: the system's note colour
    Property(out, 0x0183, 0x08000050);
    Property(out, 0x01BF, 0x00110010);
    Property(out, 0x0201, 0);
    Property(out, 0x023F, 0x00030003);
    Property(out, 0x03BF, 0x000A0002);  // hidden until the cell is pointed at
    // Box one column right of the cell, starting a little above it; about 2 columns by 4 rows.
    Escher(out, 0, 0, 0xF010, 18);
    const int left = std::min(note.col + 1, kMaxColumns - 3);
    const int top = std::clamp(note.row - 1, 0, kMaxRows - 5);
    PutU16(out, 3);
    PutU16(out, static_cast<std::uint16_t>(left));
    PutU16(out, 240);
    PutU16(out, static_cast<std::uint16_t>(top));
    PutU16(out, note.row == 0 ? 30 : 105);
    PutU16(out, static_cast<std::uint16_t>(left + 2));
    PutU16(out, 240);
    PutU16(out, static_cast<std::uint16_t>(top + 4));
    PutU16(out, note.row == 0 ? 120 : 195);
    Escher(out, 0, 0, 0xF011, 0);  // client data
}

void Obj(std::string& out, std::uint16_t objectId) {
    const std::size_t header = BeginRecord(out, 0x005D);
    PutU16(out, 0x0015);  // common object data
    PutU16(out, 0x0012);
    PutU16(out, 0x0019);  // a note
    PutU16(out, objectId);
    PutU16(out, 0x4011);  // locked, printable, auto fill
    PutZeros(out, 12);
    PutU16(out, 0x000D);  // note data
    PutU16(out, 0x0016);
    PutZeros(out, 16 + 2 + 4);  // GUID, not shared
    PutU32(out, 0);             // end
    EndRecord(out, header);
}

void ClientTextbox(std::string& out) {
    const std::size_t header = BeginRecord(out, kMsoDrawing);
    Escher(out, 0, 0, 0xF00D, 0);
    EndRecord(out, header);
}

// TXO and the CONTINUE records of its text and formatting runs.
void Txo(std::string& out, std::u16string_view text) {
    std::size_t header = BeginRecord(out, 0x01B6);
    PutU16(out, 0x0212);  // left, top, text locked
    PutU16(out, 0);       // not rotated
    PutZeros(out, 6);
    PutU16(out, static_cast<std::uint16_t>(text.size()));
    PutU16(out, 16);  // two formatting runs
    PutU16(out, 0);
    PutU16(out, 0);  // no formula
    EndRecord(out, header);

    const bool compressed = IsCompressible(text);
    const std::size_t charSize = compressed ? 1 : 2;
    std::u16string_view rest = text;
    while (!rest.empty()) {
        header = BeginRecord(out, kContinue);
        PutU8(out, compressed ? 0x00 : 0x01);
        const std::size_t fit = std::min(rest.size(), (kMaxRecordBody - 1) / charSize);
        PutChars(out, rest.substr(0, fit), compressed);
        rest.remove_prefix(fit);
        EndRecord(out, header);
    }

    header = BeginRecord(out, kContinue);
    PutU16(out, 0);
    PutU16(out, kNoteFontIndex);
    PutU32(out, 0);
    PutU16(out, static_cast<std::uint16_t>(text.size()));
    PutU16(out, 0);
    PutU32(out, 0);
    EndRecord(out, header);
}

void NoteRecord(std::string& out, const Note& note, std::uint16_t objectId) {
    const std::size_t header = BeginRecord(out, 0x001C);
    PutU16(out, static_cast<std::uint16_t>(note.row));
    PutU16(out, static_cast<std::uint16_t>(note.col));
    PutU16(out, 0);  // hidden
    PutU16(out, objectId);
    PutUnicodeString(out, kNoteAuthor);
    PutU8(out, 0);
    EndRecord(out, header);
}

}  // namespace

void MsoDrawingGroup(std::string& out, std::span<const std::size_t> noteCounts) {
    const auto drawings = static_cast<std::uint32_t>(noteCounts.size());
    std::uint32_t shapes = 0;
    for (std::size_t n : noteCounts) shapes += static_cast<std::uint32_t>(n + 1);
    const std::size_t header = BeginRecord(out, kMsoDrawingGroup);
    Escher(out, 0xF, 0, 0xF000, 74 + 8 * drawings);
    Escher(out, 0, 0, 0xF006, 16 + 8 * drawings);
    PutU32(out, kShapesPerDrawing * drawings + static_cast<std::uint32_t>(noteCounts.back() + 1));
    PutU32(out, drawings + 1);
    PutU32(out, shapes);
    PutU32(out, drawings);
    for (std::uint32_t k = 0; k < drawings; ++k) {
        PutU32(out, k + 1);
        PutU32(out, static_cast<std::uint32_t>(noteCounts[k] + 1));
    }
    Escher(out, 3, 3, 0xF00B, 18);
    Property(out, 0x00BF, 0x00080008);
    Property(out, 0x0181, 0x08000041);
    Property(out, 0x01C0, 0x08000040);
    Escher(out, 0, 4, 0xF11E, 16);
    PutU32(out, 0x0800000D);
    PutU32(out, 0x0800000C);
    PutU32(out, 0x08000017);
    PutU32(out, 0x100000F7);
    EndRecord(out, header);
}

void SheetNotes(std::string& out, std::span<const Note> notes, int drawingId) {
    const auto n = static_cast<std::uint32_t>(notes.size());
    const std::uint32_t firstSpid = kShapesPerDrawing * static_cast<std::uint32_t>(drawingId);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::size_t header = BeginRecord(out, kMsoDrawing);
        if (i == 0) {
            // The drawing, its group and the group's patriarch shape come with the first note.
            Escher(out, 0xF, 0, 0xF002, 200 + 128 * (n - 1));
            Escher(out, 0, static_cast<std::uint16_t>(drawingId), 0xF008, 8);
            PutU32(out, n + 1);
            PutU32(out, firstSpid + n);
            Escher(out, 0xF, 0, 0xF003, 176 + 128 * (n - 1));
            Escher(out, 0xF, 0, 0xF004, 40);
            Escher(out, 1, 0, 0xF009, 16);
            PutZeros(out, 16);
            Escher(out, 2, 0, 0xF00A, 8);
            PutU32(out, firstSpid);
            PutU32(out, 0x0005);  // group, patriarch
        }
        NoteShape(out, firstSpid + 1 + i, notes[i]);
        EndRecord(out, header);
        Obj(out, static_cast<std::uint16_t>(i + 1));
        ClientTextbox(out);
        Txo(out, ToUtf16(notes[i].text));
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        NoteRecord(out, notes[i], static_cast<std::uint16_t>(i + 1));
    }
}

}  // namespace quarnel::biff
