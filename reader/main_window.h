#pragma once
// Whether MainWindow is still loaded. A handler that waited in a nested loop (a file or font dialog,
// the colour window) may resume after 退出程序 destroyed the window; it must then touch none of its
// units. The runtime reads every property of a window that is not loaded as 0, and a loaded
// MainWindow is visible from the end of the start-up onwards, minimised or not.
#include "reader/calls.h"
#include "reader/forms/ids.h"

inline bool MainWindowIsLoaded() {
  return ReadNumber(ids::MainWindowId, ids::MainWindowUnit, CommonProperty::Visible) != 0;
}
