// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The body of the main of the benchmark programs that drive the real windows: the memory set up
// as the program's main sets it, a QApplication, then Google Benchmark's own run. The platform
// is set by the caller (offscreen or a display).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "base/FreedMemoryReuse.h"

namespace quarnel::bench {

inline int RunWindowBenchmarks(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace quarnel::bench
