// SPDX-License-Identifier: GPL-3.0-or-later
#include "TracedChild.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace quarnel::crash {
namespace {

// The parent's environment; the child never detects leaks: LeakSanitizer's exit check traces
// the process itself, which fails while we trace it.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> entries;
    std::string asan = "ASAN_OPTIONS=";
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0) {
            asan = *e;
            asan += ':';
        } else {
            entries.emplace_back(*e);
        }
    }
    entries.push_back(asan + "detect_leaks=0");
    return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

void Resume(pid_t tid, int signal) { ::ptrace(PTRACE_CONT, tid, nullptr, signal); }

// Whether the stopped call writes to or flushes something that is not a file on disk: a pipe,
// a socket or a terminal. The sanitizers probe memory by writing it to a pipe of their own, at
// moments that vary from run to run; such calls change nothing on disk and are not counted, so
// that every run of the same operation makes the same calls.
bool WritesPastTheDisk(pid_t tid) {
#if defined(__x86_64__)
    user_regs_struct registers{};
    if (::ptrace(PTRACE_GETREGS, tid, nullptr, &registers) != 0) return false;
    switch (static_cast<long>(registers.orig_rax)) {
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
        case SYS_pwritev:
        case SYS_pwritev2:
        case SYS_fsync:
        case SYS_fdatasync:
            break;
        default:
            return false;
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(
        "/proc/" + std::to_string(tid) + "/fd/" + std::to_string(registers.rdi), error);
    return !error && (!target.is_absolute() || target.string().starts_with("/dev/"));
#else
    (void)tid;
    return false;
#endif
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& arguments, int killBefore) {
    std::vector<std::string> argv = {QUARNEL_CRASH_CHILD};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> argp = Pointers(argv), envp = Pointers(env);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        throw std::runtime_error("the child did not stop for the tracer");
    }
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             PTRACE_O_TRACESECCOMP | PTRACE_O_TRACECLONE | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
    Resume(pid, 0);

    ChildRun run;
    for (;;) {
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0) throw std::runtime_error("lost the traced child");
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid != pid) continue;  // one of its threads
            if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
            return run;
        }
        if (run.killed) continue;  // dying: SIGKILL needs no resume
        const int event = status >> 16;
        const int signal = WSTOPSIG(status);
        if (event == PTRACE_EVENT_SECCOMP) {
            if (WritesPastTheDisk(tid)) {
                Resume(tid, 0);
                continue;
            }
            if (++run.stateChanges == killBefore) {
                ::kill(pid, SIGKILL);
                run.killed = true;
                continue;
            }
            Resume(tid, 0);
        } else if (event != 0 || signal == SIGSTOP || signal == SIGTRAP) {
            Resume(tid, 0);  // a new thread, the exec, or our own stops
        } else {
            Resume(tid, signal);  // the child's own signal
        }
    }
}

std::vector<int> KillPoints(int total, int wanted) {
    std::set<int> points;
    if (total <= wanted) {
        for (int n = 1; n <= total; ++n) points.insert(n);
    } else {
        constexpr int kEnds = 4;
        for (int n = 1; n <= kEnds; ++n) {
            points.insert(n);
            points.insert(total + 1 - n);
        }
        const int between = wanted - 2 * kEnds;
        for (int i = 1; i <= between; ++i) {
            points.insert(kEnds + static_cast<int>(static_cast<long long>(total - 2 * kEnds) * i /
                                                   (between + 1)));
        }
    }
    return {points.begin(), points.end()};
}

}  // namespace quarnel::crash
