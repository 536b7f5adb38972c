// The clock label: the current date and time, written once a second.
#include "reader/calls.h"
#include "reader/date_time_text.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"

void OnClockTimerTick() {
  char* dateTime = CurrentDateTimeText();
  WriteAddress(ids::MainWindowId, ids::ClockLabelUnit, LabelProperty::Caption, OrEmptyText(dateTime));
  FreeMemory(dateTime);
}
