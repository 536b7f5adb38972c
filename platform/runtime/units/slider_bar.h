#pragma once
// The SliderBar unit: a horizontal trackbar in a one-pixel sunken edge, with a mark below the track at
// every position, drawn the same with or without a visual style. The user's every scroll action raises
// PositionChanged (the end of a drag or key press raises nothing more); writing SliderBar.Position
// raises nothing.
#include "platform/runtime/units/unit.h"

class QSlider;

namespace runtime {

class SliderBarUnit final : public Unit {
 public:
  SliderBarUnit(WindowUnit& window, UnitId unitId, QWidget* parent);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;

 private:
  QSlider* slider_;
};

}  // namespace runtime
