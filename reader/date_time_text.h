#pragma once
// The computer's local date and time now, written as the runtime writes a date-time: a new heap block
// for the caller to free, or null. The greeting and the clock both say it.
#include "reader/calls.h"

inline char* CurrentDateTimeText() {
  const ArgumentRecord now = CallCore(CoreCommand::GetCurrentDateTime);
  return ResultText(CallCore(CoreCommand::ToText, ArgumentRecord{now.valueLow, now.valueHigh, DataType::DateTime}));
}
