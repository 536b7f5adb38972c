#pragma once
// What every unit of a loaded window is to the runtime: its ids and kind, its Qt widget (if it has
// one), its properties by index and the events it raises. Each kind is a subclass in units/.
#include <cstdint>
#include <span>

#include "platform/runtime/runtime.h"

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
  virtual QWidget* widget() const { return nullptr; }

  // Properties by index (member -1: the whole value). The common ones (0 to 7) are handled here for
  // units with a widget; kinds answer their own indexes first. Unknown indexes read 0 and ignore writes.
  virtual std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member);
  virtual void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                             std::uint32_t valueHigh);
  // A value from the window definition, applied once at load before any event is raised.
  virtual void ApplyDesignValue(const DesignValue& value);

  // What FindUnitObject hands out; its window field is the unit's platform window, or null.
  UnitWindowObject* windowObject() { return &windowObject_; }

  // Calls the handler bound to this unit's event, if any.
  void Raise(std::int32_t event, std::span<const std::int32_t> arguments = {}) const;

 protected:
  UnitWindowObject windowObject_{nullptr};

 private:
  WindowUnit& window_;
  UnitId unitId_;
  UnitTypeId typeId_;
};

}  // namespace runtime
