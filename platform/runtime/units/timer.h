#pragma once
// The Timer unit: raises Tick every Timer.Interval milliseconds while the interval is positive. It has
// no widget and stops with its window.
#include <QTimer>

#include "platform/runtime/units/unit.h"

namespace runtime {

class TimerUnit final : public Unit {
 public:
  TimerUnit(WindowUnit& window, UnitId unitId);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;
  void Retire() override;

 private:
  QTimer timer_;
  std::int32_t interval_ = 0;
};

}  // namespace runtime
