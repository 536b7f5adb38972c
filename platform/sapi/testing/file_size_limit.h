#pragma once
// For tests: a disk that fills up, without special mounts. While the limit holds, a write that would
// take any file of the process past the size fails with EFBIG, as a full disk fails with ENOSPC.
#include <sys/resource.h>

#include <csignal>

namespace sapi::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The limit may only be lowered below the hard one, which the destructor leaves as it was.
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int);
};

}  // namespace sapi::testing
