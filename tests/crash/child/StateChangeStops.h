// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes every later system call that can change what is on disk stop for the tracing parent
// (seccomp SECCOMP_RET_TRACE), so that the parent can count them and kill the program just before
// any one of them. Only for a program run under the crash tests' tracer: without one, those calls
// fail with ENOSYS.
namespace quarnel::crash {

// False when the filter could not be installed.
bool StopBeforeEachStateChange();

}  // namespace quarnel::crash
