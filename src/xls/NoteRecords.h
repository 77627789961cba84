// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cell notes in BIFF8: each note is a hidden text-box shape of the sheet's drawing (MSODRAWING),
// an OBJ record, its text (TXO and CONTINUE) and a NOTE record tying it to its cell. The
// workbook globals hold the drawing group (MSODRAWINGGROUP) describing every sheet's drawing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "xls/Workbook.h"

namespace quarnel::biff {

// The author every note names ([MS-XLS] forbids an empty one).
inline constexpr std::u16string_view kNoteAuthor = u"Quarnel";

// noteCounts: the number of notes of each sheet that has notes, in sheet order; drawing k
// (from 1) belongs to the k-th of them.
void MsoDrawingGroup(std::string& out, std::span<const std::size_t> noteCounts);

// Everything of one sheet's notes that follows its cell records and precedes WINDOW2:
// the shapes, objects and texts, then one NOTE record per note.
void SheetNotes(std::string& out, std::span<const Note> notes, int drawingId);

}  // namespace quarnel::biff
