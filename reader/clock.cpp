// The clock label: the current date and time, written once a second.
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"

void OnClockTimerTick() {
  const ArgumentRecord now = CallCore(CoreCommand::GetCurrentDateTime);
  char* dateTime = ResultText(
      CallCore(CoreCommand::ToText, ArgumentRecord{now.valueLow, now.valueHigh, DataType::DateTime}));
  WriteAddress(ids::MainWindowId, ids::ClockLabelUnit, LabelProperty::Caption, OrEmptyText(dateTime));
  FreeMemory(dateTime);
}
