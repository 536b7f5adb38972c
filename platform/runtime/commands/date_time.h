#pragma once
// Date-times as the runtime hands them out: OLE Automation dates, days since 30 December 1899 with
// the time of day as the fraction (before that day the fraction still counts forward from the day's
// start: -1.25 is 29 December 1899, 06:00). The clock reads the computer's local time in whole
// seconds unless another clock is set.
#include <functional>
#include <optional>

namespace runtime {

struct LocalDateTime {
  int year, month, day;       // month 1 to 12
  int hour, minute, second;   // hour 0 to 23
  bool operator==(const LocalDateTime&) const = default;
};

double ToOleDate(const LocalDateTime& time);
// To the nearest second; nothing for a value outside the years 100 to 9999, or not a number.
std::optional<LocalDateTime> FromOleDate(double date);

LocalDateTime CurrentLocalDateTime();
// Replaces the clock that CurrentLocalDateTime reads; an empty function restores the computer's.
void SetLocalClock(std::function<LocalDateTime()> clock);

}  // namespace runtime
