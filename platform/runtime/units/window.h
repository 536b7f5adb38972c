#pragma once
// A loaded window: its top-level widget, its units in stored order and its menu items, its event
// bindings. It is a unit too, addressed by the window's own UnitId.
#include <memory>
#include <vector>

#include "platform/runtime/unit.h"

class QWidget;

namespace runtime {

class WindowWidget;

class WindowUnit final : public Unit {
 public:
  explicit WindowUnit(const WindowDefinition& definition);
  ~WindowUnit() override;

  WindowId id() const { return definition_.windowId; }
  const WindowDefinition& definition() const { return definition_; }
  QWidget* widget() const override;

  // A unit of this window, the window itself or a menu item; null when there is none by that id.
  Unit* FindUnit(UnitId unit) const;

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;
  void ApplyDesignValue(const DesignValue& value) override;

 private:
  const WindowDefinition& definition_;
  std::unique_ptr<WindowWidget> widget_;
  std::vector<std::unique_ptr<Unit>> units_;
};

}  // namespace runtime
