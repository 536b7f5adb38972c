#pragma once
// The TransparentLabel unit of the first interface pack: a caption on one line with no background of
// its own, so what lies behind it shows around the letters.
#include <string>

#include "platform/runtime/units/unit.h"

class QLabel;

namespace runtime {

class TransparentLabelUnit final : public Unit {
 public:
  TransparentLabelUnit(WindowUnit& window, UnitId unitId, QWidget* parent);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;
  void ApplyDesignValue(const DesignValue& value) override;

 private:
  QLabel* label_;
  std::string caption_;
  Colour textColor_ = 0x000000;
};

}  // namespace runtime
