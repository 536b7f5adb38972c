#pragma once
// 通用对话框1, the dialog unit that every file and font command shares: the dialog kinds that its
// type selects, showing it, and the path that it confirmed.
#include <cstdint>

#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/joined_text.h"
#include "reader/main_window.h"
#include "reader/records.h"

namespace dialog_type {
constexpr std::int32_t OpenFile = 0;
constexpr std::int32_t SaveFile = 1;
constexpr std::int32_t Font = 2;
}  // namespace dialog_type

// Shows the dialog that the unit's type selects. True once the user confirmed it and MainWindow is
// still there to take the result.
inline bool SharedDialogConfirmed() {
  const bool confirmed = CallCore(CoreCommand::OpenCommonDialog, records::SharedDialog()).valueLow != 0;
  return confirmed && MainWindowIsLoaded();
}

// The path that the last confirmed file dialog returned: a new heap block, or null.
inline char* ReadChosenPath() {
  return ReadText(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::FileName);
}

// The confirmed path with the extension appended, always, as a new heap block.
inline char* ChosenPathWith(const char* extension) {
  char* path = ReadChosenPath();
  char* name = JoinedText(OrEmptyText(path), extension);
  FreeMemory(path);
  return name;
}
