#pragma once
// The GroupBox unit: a frame with a caption that other units of the window may lie in. It fills its
// whole area with its background.
#include <string>

#include "platform/runtime/units/unit.h"

class QGroupBox;

namespace runtime {

class GroupBoxUnit final : public Unit {
 public:
  GroupBoxUnit(WindowUnit& window, UnitId unitId, QWidget* parent);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;

 private:
  QGroupBox* box_;
  std::string caption_;
};

}  // namespace runtime
