#pragma once
// How the runtime's own commands reach the units of loaded windows: by (WindowId, UnitId), as the
// reader names them. Every lookup answers null once the window or the unit is gone, so a command
// holding ids never touches a destroyed widget.
#include <cstdint>
#include <span>

#include "platform/runtime/runtime.h"

class QWidget;

namespace runtime {

class Unit;
class WindowUnit;
class MenuItemUnit;
struct CommonDialogSettings;

// The loaded window with this id; null when it is not loaded (or already destroyed).
WindowUnit* FindWindow(WindowId window);
// A unit of a loaded window, the window itself (by its own UnitId) or one of its menu items.
Unit* FindUnit(WindowId window, UnitId unit);
// The unit's Qt widget; null for units without one (Timer, CommonDialog, menu items) or when gone.
QWidget* FindUnitWidget(WindowId window, UnitId unit);
// The property store of a CommonDialog unit; null when the unit is not a CommonDialog.
CommonDialogSettings* FindCommonDialogSettings(WindowId window, UnitId unit);
// A menu item of a loaded window; null when the unit is not a menu item.
MenuItemUnit* FindMenuItem(WindowId window, UnitId unit);

// Calls the handler bound to (window, unit, event) with the event's arguments, if one is bound and
// events are still dispatched (they stop for good at the clean-up).
void RaiseEvent(WindowId window, UnitId unit, std::int32_t event, std::span<const std::int32_t> arguments = {});

}  // namespace runtime
