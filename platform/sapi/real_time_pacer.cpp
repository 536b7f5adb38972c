/*
 * Sleeps the writer against a running end time.
 */
#include "platform/sapi/real_time_pacer.h"

#include <thread>

namespace sapi {

void RealTimePacer::Advance(Clock::duration audio) {
  const Clock::time_point now = Clock::now();
  if (playedUntil_ < now) playedUntil_ = now;
  playedUntil_ += audio;
  // With a 100 ms lead, 300 ms from idle waits 200 ms.
  std::this_thread::sleep_until(playedUntil_ - lead_);
}

void RealTimePacer::Drain() const { std::this_thread::sleep_until(playedUntil_); }

}  // namespace sapi
