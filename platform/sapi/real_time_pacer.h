#pragma once
// Keeps a writer at the pace of real time, as a sound device would: the writer may run a short lead
// ahead of the play position, and a gap in writing (a pause) is heard as silence, not caught up.
#include <chrono>

namespace sapi {

class RealTimePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit RealTimePacer(Clock::duration lead) : lead_(lead) {}

  // Accounts for audio of the given length and waits while the writer is too far ahead.
  void Advance(Clock::duration audio);
  // Waits until everything accounted for has been heard.
  void Drain() const;

 private:
  Clock::duration lead_;
  Clock::time_point playedUntil_{};
};

}  // namespace sapi
