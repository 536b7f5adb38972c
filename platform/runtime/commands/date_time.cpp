/*
 * Converts between calendar fields and OLE dates by counting days from the epoch and seconds
 * within the day, and reads the current time from a replaceable clock.
 */
#include "platform/runtime/commands/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace runtime {
namespace {

using namespace std::chrono;

constexpr sys_days oleEpoch = sys_days{year{1899} / December / 30};
constexpr double firstDay = -657434.0;     // 1 January 100
constexpr double lastDay = 2958466.0;      // 1 January 10000, excluded
constexpr long long secondsPerDay = 86400;

// Holds the replacement clock; while it is empty, CurrentLocalDateTime falls back to
// ComputerClock.
std::function<LocalDateTime()>& InstalledClock() {
  static std::function<LocalDateTime()> clock;
  return clock;
}

LocalDateTime ComputerClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

double ToOleDate(const LocalDateTime& time) {
  const auto date = year{time.year} / month{static_cast<unsigned>(time.month)} / day{static_cast<unsigned>(time.day)};
  const double days = static_cast<double>((sys_days{date} - oleEpoch).count());
  const double fraction = (time.hour * 3600.0 + time.minute * 60.0 + time.second) / secondsPerDay;
  // Before the epoch the time moves the value away from zero: 28 December 1899, 18:00 has -2 days
  // and 0.75, giving -2.75.
  return days < 0 ? days - fraction : days + fraction;
}

std::optional<LocalDateTime> FromOleDate(double date) {
  // Written as a negation so that NaN, which fails both comparisons, is refused. The lower bound
  // lies a day early because -657434.75 is still 1 January 100.
  if (!(date > firstDay - 1 && date < lastDay)) return std::nullopt;
  const double wholeDays = std::trunc(date);
  long long seconds = std::llround(std::fabs(date - wholeDays) * secondsPerDay);
  long long days = static_cast<long long>(wholeDays);
  // Rounding can fill the day: 1.999999 leaves 86399.91 seconds, rounded to 86400, which becomes
  // 00:00 on day 2.
  if (seconds >= secondsPerDay) {
    seconds -= secondsPerDay;
    ++days;
  }
  const year_month_day calendar{oleEpoch + std::chrono::days{days}};
  // That carry can push the last moment of 9999 into year 10000, which the first check cannot see.
  if (calendar.year() < year{100} || calendar.year() > year{9999}) return std::nullopt;
  return LocalDateTime{static_cast<int>(calendar.year()), static_cast<int>(static_cast<unsigned>(calendar.month())),
                       static_cast<int>(static_cast<unsigned>(calendar.day())), static_cast<int>(seconds / 3600),
                       static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

LocalDateTime CurrentLocalDateTime() {
  const auto& clock = InstalledClock();
  return clock ? clock() : ComputerClock();
}

void SetLocalClock(std::function<LocalDateTime()> clock) { InstalledClock() = std::move(clock); }

}  // namespace runtime
