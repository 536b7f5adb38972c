// The four picture buttons of the top strip: each pops up its menu 3 pixels right of the pointer and
// 20 pixels below it.
#include "reader/arithmetic.h"
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/records.h"

namespace {

constexpr double MenuBelowPointer = 20.0;

void PopUpBelowPointer(UnitId menu) {
  const auto y = static_cast<std::int32_t>(CallCore(CoreCommand::GetMouseY).valueLow);
  CallCore(CoreCommand::PopupMenu, records::Window(ids::MainWindowId, ids::MainWindowUnit),
           records::Unit(ids::MainWindowId, menu, UnitType::Menu), records::Omitted(),
           records::Int(AddTruncated(y, MenuBelowPointer)));
}

}  // namespace

void OnFileMenuButtonClicked() { PopUpBelowPointer(ids::FileMenuUnit); }
void OnSaveMenuButtonClicked() { PopUpBelowPointer(ids::SaveMenuUnit); }
void OnRateMenuButtonClicked() { PopUpBelowPointer(ids::RateMenuUnit); }
void OnMusicMenuButtonClicked() { PopUpBelowPointer(ids::MusicMenuUnit); }
