// Compiled with GBK literals: the texts here are the bytes the reader receives.
#include <bit>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/commands/date_time.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/fixed_clock.h"

namespace {

using runtime::LocalDateTime;
using runtime::testing::FixedClock;

// Splits the double's 64 bits over the record's two halves: 1.0 is 0x3FF0000000000000, which gives
// valueHigh 0x3FF00000 and valueLow 0.
ArgumentRecord DateTimeRecord(double date) {
  const auto bits = std::bit_cast<std::uint64_t>(date);
  return {static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), DataType::DateTime};
}

double DateOf(const ArgumentRecord& record) {
  // The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  return std::bit_cast<double>((std::uint64_t{record.valueHigh} << 32) | record.valueLow);
}

// The text, or "(null)" for none.
std::string ToText(ArgumentRecord value) {
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::ToText, &result, 1, &value);
  auto* text = static_cast<char*>(RecordAddress(result));
  if (text == nullptr) return "(null)";
  std::string copy(text);
  // The command's text is the caller's to free, so it is copied first.
  FreeMemory(text);
  return copy;
}

double CurrentDateTime() {
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::GetCurrentDateTime, &result, 0, nullptr);
  EXPECT_EQ(result.dataType, DataType::DateTime);
  return DateOf(result);
}

// Zero parts are dropped from the end but kept in front of a part that is not zero: 14:00:00 stops
// at the hour, while 00:05:00 still writes its zero hour.
TEST(DateCommands, ToTextWritesTheDateThenTheTimeDownToItsLastPartThatIsNotZero) {
  const std::pair<LocalDateTime, const char*> cases[] = {
      {{2024, 3, 5, 14, 7, 9}, "2024年3月5日14时7分9秒"},
      {{2024, 3, 5, 14, 7, 0}, "2024年3月5日14时7分"},
      {{2024, 3, 5, 14, 0, 0}, "2024年3月5日14时"},
      {{2024, 3, 5, 0, 0, 0}, "2024年3月5日"},
      {{2024, 3, 5, 0, 5, 0}, "2024年3月5日0时5分"},
      {{2024, 3, 5, 0, 0, 9}, "2024年3月5日0时0分9秒"},
      {{1999, 12, 31, 23, 59, 59}, "1999年12月31日23时59分59秒"},
  };
  for (const auto& [time, text] : cases) {
    FixedClock clock(time);
    EXPECT_EQ(ToText(DateTimeRecord(CurrentDateTime())), text);
  }
}

TEST(DateCommands, GetCurrentDateTimeCountsDaysSinceTheLastDayOf1899) {
  FixedClock clock({2024, 3, 5, 14, 7, 9});
  // Day 0 is 30 December 1899, which makes 5 March 2024 day 45356. The time is 50829 of the day's
  // 86400 seconds.
  EXPECT_DOUBLE_EQ(CurrentDateTime(), 45356.0 + (14 * 3600 + 7 * 60 + 9) / 86400.0);
}

TEST(DateCommands, GetCurrentDateTimeReadsTheLocalClockInWholeSeconds) {
  const std::time_t before = std::time(nullptr);
  const double date = CurrentDateTime();
  const std::time_t after = std::time(nullptr);
  const double seconds = (date - std::floor(date)) * 86400.0;
  // A clock read with fractions of a second would land between whole numbers; the tolerance is for
  // the rounding of doubles.
  EXPECT_NEAR(seconds, std::round(seconds), 1e-4);
  std::tm local{};
  localtime_r(&before, &local);
  const double expected = runtime::ToOleDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                               local.tm_min, local.tm_sec});
  // The second may change between the readings, so the tolerance is the time that passed plus one
  // second, as a part of a day.
  EXPECT_NEAR(date, expected, (after - before + 1) / 86400.0);
}

TEST(DateCommands, ToTextReadsDatesBeforeTheEpochAndRoundsToTheSecond) {
  // Before day 0 the fraction still counts forward from midnight: -1.25 is day -1, 29 December,
  // plus a quarter of a day, 6:00.
  EXPECT_EQ(ToText(DateTimeRecord(-1.25)), "1899年12月29日6时");
  EXPECT_EQ(ToText(DateTimeRecord(0.0)), "1899年12月30日");
  // 14:07:09 a hair early, as a sum of doubles can give it.
  EXPECT_EQ(ToText(DateTimeRecord(45356.0 + 50828.9999 / 86400.0)), "2024年3月5日14时7分9秒");
  // Rounding up reaches midnight, so the date moves on to 6 March and no time is written.
  EXPECT_EQ(ToText(DateTimeRecord(45356.0 + 86399.9999 / 86400.0)), "2024年3月6日");
}

TEST(DateCommands, ToTextGivesNoTextForWhatIsNoDate) {
  EXPECT_EQ(ToText(DateTimeRecord(std::numeric_limits<double>::quiet_NaN())), "(null)");
  EXPECT_EQ(ToText(DateTimeRecord(1e300)), "(null)");
  EXPECT_EQ(ToText(DateTimeRecord(-1e7)), "(null)");
  // The type decides: the same number as an Int record is no date.
  EXPECT_EQ(ToText({45356, 0, DataType::Int}), "(null)");
  EXPECT_EQ(ToText({}), "(null)");
}

TEST(DateCommands, OleDatesRoundTripAcrossTheCalendar) {
  // These cover the edges: the years 100 and 9999, a time before day 0, the end of February in
  // 1900, which was no leap year, and 29 February 2000.
  const LocalDateTime times[] = {{100, 1, 1, 0, 0, 0}, {1899, 12, 29, 6, 30, 1}, {1900, 2, 28, 23, 59, 59},
                                 {2000, 2, 29, 12, 0, 0}, {9999, 12, 31, 23, 59, 59}};
  for (const LocalDateTime& time : times) EXPECT_EQ(runtime::FromOleDate(runtime::ToOleDate(time)), time);
}

}  // namespace
