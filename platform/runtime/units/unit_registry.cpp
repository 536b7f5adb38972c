/*
 * Finds windows and units by id in the current session's list of loaded windows and calls the
 * handlers bound to their events. With no session, lookups give null. The typed lookups narrow a
 * found unit with dynamic_cast, which also gives null when the unit is missing.
 */
#include "platform/runtime/units/unit_registry.h"

#include <algorithm>

#include "platform/runtime/internal/guarded_call.h"
#include "platform/runtime/session.h"
#include "platform/runtime/units/common_dialog.h"
#include "platform/runtime/units/menu.h"
#include "platform/runtime/units/window.h"
#include "platform/runtime/window_loading.h"

namespace runtime {

WindowUnit* FindWindow(WindowId window) {
  Session* session = CurrentSession();
  if (session == nullptr) return nullptr;
  const auto& windows = session->loadedWindows;
  const auto found = std::find_if(windows.begin(), windows.end(), [&](WindowUnit* w) { return w->id() == window; });
  return found == windows.end() ? nullptr : *found;
}

Unit* FindUnit(WindowId window, UnitId unit) {
  WindowUnit* loaded = FindWindow(window);
  return loaded == nullptr ? nullptr : loaded->FindUnit(unit);
}

QWidget* FindUnitWidget(WindowId window, UnitId unit) {
  Unit* found = FindUnit(window, unit);
  return found == nullptr ? nullptr : found->widget();
}

CommonDialogSettings* FindCommonDialogSettings(WindowId window, UnitId unit) {
  auto* dialog = dynamic_cast<CommonDialogUnit*>(FindUnit(window, unit));
  return dialog == nullptr ? nullptr : &dialog->settings();
}

MenuItemUnit* FindMenuItem(WindowId window, UnitId unit) {
  return dynamic_cast<MenuItemUnit*>(FindUnit(window, unit));
}

void RaiseEvent(WindowId window, UnitId unit, std::int32_t event, std::span<const std::int32_t> arguments) {
  Session* session = CurrentSession();
  if (session == nullptr || !session->dispatching) return;
  WindowUnit* loaded = FindWindow(window);
  if (loaded == nullptr) return;
  for (const EventBinding& binding : loaded->definition().bindings) {
    if (binding.unitId == unit && binding.event == event) {
      ++session->handlersRunning;
      Guarded([&] { binding.handler.Invoke(arguments); });
      // Handlers can nest: one that raises another event takes the count from 1 to 2 and back, so
      // retired widgets are deleted here only after the outermost handler has returned.
      if (--session->handlersRunning == 0) DeleteRetiredWidgets();
      // The first matching binding is the one called, and the list is not touched again, as the
      // handler may have closed the window.
      return;
    }
  }
}

}  // namespace runtime
