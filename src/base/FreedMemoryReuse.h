// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the process keeps the memory it frees: for the next workbook instead of for the system.
namespace quarnel {

// Called once at the start of a program. A workbook of a few thousand students allocates and
// frees megabytes in a burst; by default glibc maps large buffers afresh and hands freed memory
// back at once, so the kernel zero-fills every page again on first touch, which costs a label
// workbook more than writing its records. Buffers up to 32 MiB then come from the heap, and the
// heap keeps up to 256 MiB of freed memory for reuse.
void KeepFreedMemoryForReuse();

}  // namespace quarnel
