// The splash window: five one-second ticks, then it closes itself.
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/records.h"

namespace {
constexpr std::int32_t SplashTicks = 5;
constexpr std::int32_t TickInterval = 1000;
}  // namespace

void OnSplashWindowCreated() {
  // The count is set before the timer gets its interval, so the first tick already finds it at 5.
  SplashCountdown = SplashTicks;
  WriteNumber(ids::SplashWindowId, ids::SplashTimerUnit, TimerProperty::Interval, TickInterval);
}

void OnSplashTimerTick() {
  SplashCountdown -= 1;
  // Four ticks take the count to 4, 3, 2 and 1 and return here; the fifth reaches 0 and closes the
  // window.
  if (SplashCountdown != 0) return;
  // The timer is stopped before its window is destroyed.
  WriteNumber(ids::SplashWindowId, ids::SplashTimerUnit, TimerProperty::Interval, 0);
  CallCore(CoreCommand::Destroy, records::Window(ids::SplashWindowId, ids::SplashWindowUnit), records::Omitted());
}
