#pragma once
// The Button unit: a push button with a caption, raising Clicked. It is never a default button.
#include <string>

#include "platform/runtime/units/unit.h"

class QPushButton;

namespace runtime {

class ButtonUnit final : public Unit {
 public:
  ButtonUnit(WindowUnit& window, UnitId unitId, QWidget* parent);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;

 private:
  QPushButton* button_;
  std::string caption_;
};

}  // namespace runtime
