#pragma once
// The LinkLabel unit: a caption shown as a link to its address. With neither, it shows nothing.
#include <string>

#include "platform/runtime/units/unit.h"

class QLabel;

namespace runtime {

class LinkLabelUnit final : public Unit {
 public:
  LinkLabelUnit(WindowUnit& window, UnitId unitId, QWidget* parent);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;

 private:
  void ShowLink();

  QLabel* label_;
  std::string caption_;
  std::string address_;
};

}  // namespace runtime
