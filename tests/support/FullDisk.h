// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While a FullDisk lives, no file of this process can grow beyond a few bytes: writes fail as on
// a full disk, also for root, whom file permissions do not stop.
#include <sys/resource.h>

#include <csignal>

namespace quarnel::test {

class FullDisk {
  public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace quarnel::test
