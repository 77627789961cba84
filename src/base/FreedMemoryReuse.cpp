// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FreedMemoryReuse.h"

#include <malloc.h>

namespace quarnel {

void KeepFreedMemoryForReuse() {
    constexpr int kLargestHeapBuffer = 32 << 20;
    constexpr int kFreedMemoryKept = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBuffer);
    mallopt(M_TRIM_THRESHOLD, kFreedMemoryKept);
}

}  // namespace quarnel
