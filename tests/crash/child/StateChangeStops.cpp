// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateChangeStops.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarnel::crash {
namespace {

// Calls that write, flush, create, rename or remove; open calls only with O_CREAT (see below).
constexpr long kStateChanges[] = {
    SYS_write,     SYS_pwrite64,  SYS_writev,   SYS_pwritev,   SYS_pwritev2,  SYS_fsync,
    SYS_fdatasync, SYS_ftruncate, SYS_truncate, SYS_fallocate, SYS_renameat2, SYS_renameat,
    SYS_unlinkat,  SYS_mkdirat,   SYS_linkat,
#ifdef SYS_rename
    SYS_rename,    SYS_unlink,    SYS_mkdir,    SYS_rmdir,     SYS_link,      SYS_creat,
#endif
};

constexpr std::uint32_t kTrace = SECCOMP_RET_TRACE;
constexpr std::uint32_t kAllow = SECCOMP_RET_ALLOW;

void Load(std::vector<sock_filter>& program, std::size_t offset) {
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(offset)));
}

// Stops an open call whose flags argument has O_CREAT (its low word: little-endian layout).
void AddOpenWithCreate(std::vector<sock_filter>& program, long number, int flagsArgument) {
    program.push_back(
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, 4));
    Load(program, offsetof(seccomp_data, args) + flagsArgument * sizeof(std::uint64_t));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, 0, 1));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, kTrace));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, kAllow));
}

}  // namespace

bool StopBeforeEachStateChange() {
    // The system call numbers are those of the architecture this program is built for; a call
    // made through another architecture's numbers is not counted.
    std::vector<sock_filter> program;
    Load(program, offsetof(seccomp_data, nr));
    for (const long number : kStateChanges) {
        program.push_back(
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, kTrace));
    }
    AddOpenWithCreate(program, SYS_openat, 2);
#ifdef SYS_open
    Load(program, offsetof(seccomp_data, nr));
    AddOpenWithCreate(program, SYS_open, 1);
#endif
    program.push_back(BPF_STMT(BPF_RET | BPF_K, kAllow));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace quarnel::crash
