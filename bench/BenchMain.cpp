// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the benchmark programs that drive the real windows: a QApplication under the
// offscreen platform first.
#include "RunBenchmarks.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return quarnel::bench::RunWindowBenchmarks(argc, argv);
}
