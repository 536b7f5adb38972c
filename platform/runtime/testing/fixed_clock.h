#pragma once
// Sets the local date and time that GetCurrentDateTime reads while it lives; the computer's clock
// comes back when it goes.
#include "platform/runtime/commands/date_time.h"

namespace runtime::testing {

class FixedClock {
 public:
  explicit FixedClock(LocalDateTime time) { Set(time); }
  ~FixedClock() { SetLocalClock({}); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  void Set(LocalDateTime time) {
    SetLocalClock([time] { return time; });
  }
};

}  // namespace runtime::testing
