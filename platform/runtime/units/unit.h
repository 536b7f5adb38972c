#pragma once
// What every unit of a loaded window is to the runtime: its ids and kind, its Qt widget (if it has
// one), its platform window, its properties by index and the events it raises. Each kind is a subclass
// in units/. A unit never deletes its widget: the window's widget tree owns every widget.
#include <QObject>
#include <QRect>
#include <cstdint>
#include <span>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/win/types.h"

class QWidget;

namespace runtime {

class WindowUnit;

class Unit {
 public:
  Unit(WindowUnit& window, UnitId unitId, UnitTypeId typeId);
  virtual ~Unit();
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  WindowId windowId() const;
  UnitId unitId() const { return unitId_; }
  UnitTypeId typeId() const { return typeId_; }
  WindowUnit& window() const { return window_; }

  // The unit's widget; null for units without one (Timer, CommonDialog, menu items).
  QWidget* widget() const { return widget_; }

  // Properties by index (member -1: the whole value). The common ones (0 to 7) are handled here;
  // kinds answer their own indexes first. Unknown indexes read 0 and ignore writes.
  virtual std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member);
  virtual void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                             std::uint32_t valueHigh);
  // A value from the window definition, applied once at load before any event is raised. Numbers,
  // texts and byte sets go through WriteProperty; kinds with font values override this.
  virtual void ApplyDesignValue(const DesignValue& value);
  // Sets the place, visibility and state that the definition gives.
  void ApplyDesignPlace(const QRect& place, bool visible, bool disabled);

  // What FindUnitObject hands out. It outlives the unit (the speech engine may hold it); its window
  // field is the unit's platform window while the unit exists, null afterwards.
  UnitWindowObject* windowObject() const;
  // Stops what would outlive the window: timers, the platform window. Called once, at destruction.
  virtual void Retire();

  // The context of every signal connection to the unit: they end when the unit does, even while its
  // widgets are still being torn down.
  QObject* context() { return &context_; }

  // Calls the handler bound to this unit's event, if any.
  void Raise(std::int32_t event, std::span<const std::int32_t> arguments = {}) const;

 protected:
  // Makes widget the unit's widget: mouse presses on it (or on mouseSurface, for widgets that take
  // them on a child) raise LeftButtonDown, and it gets a platform window.
  void AttachWidget(QWidget* widget, QWidget* mouseSurface = nullptr);
  // The unit's answer to a message sent to its platform window.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  QObject context_;
  WindowUnit& window_;
  UnitId unitId_;
  UnitTypeId typeId_;
  QWidget* widget_ = nullptr;
  HWND platformWindow_ = nullptr;
  QRect place_;   // for units without a widget: the design place, kept for reads
  bool visible_ = true;
  bool disabled_ = false;
  std::string tag_;
  std::int32_t mousePointer_ = 0;
};

// Clamps as the runtime's writes do: sizes to 0..32627, positions to -32627..32627.
std::int32_t ClampSize(std::int32_t size);
std::int32_t ClampPosition(std::int32_t position);

}  // namespace runtime
