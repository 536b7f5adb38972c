#include <QString>

#include "platform/runtime/commands/command_arguments.h"
#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/commands/date_time.h"
#include "platform/runtime/internal/gbk_text.h"

namespace runtime {
namespace {

// The date, then the time down to its last part that is not zero: 2024年3月5日14时7分, or the
// date alone at midnight.
QString DateTimeText(const LocalDateTime& time) {
  QString text = QStringLiteral("%1年%2月%3日").arg(time.year).arg(time.month).arg(time.day);
  if (time.second != 0) return text + QStringLiteral("%1时%2分%3秒").arg(time.hour).arg(time.minute).arg(time.second);
  if (time.minute != 0) return text + QStringLiteral("%1时%2分").arg(time.hour).arg(time.minute);
  if (time.hour != 0) return text + QStringLiteral("%1时").arg(time.hour);
  return text;
}

}  // namespace

void CoreGetCurrentDateTime(ArgumentRecord* result, std::int32_t, ArgumentRecord*) {
  SetDateTimeResult(result, ToOleDate(CurrentLocalDateTime()));
}

// Date-times only; any other value, or a date outside the calendar's range, gives no text.
void CoreToText(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  SetAddressResult(result, nullptr, DataType::Text);
  const ArgumentRecord& value = ArgumentAt(count, arguments, 0);
  if (value.dataType != DataType::DateTime) return;
  const std::optional<LocalDateTime> time = FromOleDate(DateTimeArgument(value));
  if (!time) return;
  SetAddressResult(result, NewHeapText(ToGbk(DateTimeText(*time))), DataType::Text);
}

}  // namespace runtime
