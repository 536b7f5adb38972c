// The notification-area icon and its menu 程序: bring the main window back, or end the program.
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/records.h"

namespace {

constexpr std::int32_t LeftButtonReleased = 1;
constexpr std::int32_t RightButtonReleased = 3;
constexpr std::int32_t CentredOnScreen = 1;

ArgumentRecord MainWindow() { return records::Window(ids::MainWindowId, ids::MainWindowUnit); }

// Restores the window if it is minimised and centres it on the screen.
void BringMainWindowBack() {
  WriteNumber(ids::MainWindowId, ids::MainWindowUnit, WindowProperty::Placement, CentredOnScreen);
}

}  // namespace

void OnMainWindowTrayEvent(std::int32_t kind) {
  if (kind == LeftButtonReleased) {
    BringMainWindowBack();
  } else if (kind == RightButtonReleased) {
    CallCore(CoreCommand::PopupTrayMenu, MainWindow(),
             records::Unit(ids::MainWindowId, ids::ProgramMenuUnit, UnitType::Menu));
  }
}

void OnOpenProgramMenuClicked() { BringMainWindowBack(); }

void OnExitProgramMenuClicked() { CallCore(CoreCommand::Destroy, MainWindow(), records::Omitted()); }
