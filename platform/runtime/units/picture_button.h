#pragma once
// The PictureButton unit of the second interface pack: a push button showing the picture of an icon or
// bitmap file (PicOut), raising Clicked.
#include <string>

#include "platform/runtime/units/unit.h"

class QPushButton;

namespace runtime {

class PictureButtonUnit final : public Unit {
 public:
  PictureButtonUnit(WindowUnit& window, UnitId unitId, QWidget* parent);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;

 private:
  QPushButton* button_;
  std::string picture_;   // the file's bytes
};

}  // namespace runtime
