/*
 * Keeps a QTimer in step with the interval property, so that writing the property is what starts,
 * retimes or stops the ticks.
 */
#include "platform/runtime/units/timer.h"

#include "platform/runtime/units/property_values.h"

namespace runtime {

TimerUnit::TimerUnit(WindowUnit& window, UnitId unitId) : Unit(window, unitId, UnitType::Timer) {
  QObject::connect(&timer_, &QTimer::timeout, context(), [this] { Raise(Event::Tick); });
}

std::uintptr_t TimerUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  if (property == TimerProperty::Interval) return FromNumber(interval_);
  return Unit::ReadProperty(property, member);
}

void TimerUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                              std::uint32_t valueHigh) {
  if (property != TimerProperty::Interval) return Unit::WriteProperty(property, member, valueLow, valueHigh);
  // A negative number counts as zero, so -5 stops the timer just as 0 does.
  const std::int32_t interval = std::max(0, NumberValue(valueLow));
  // Writing the interval already held leaves the running countdown alone instead of starting it
  // over.
  if (interval == interval_) return;
  interval_ = interval;
  if (interval_ > 0) {
    timer_.start(interval_);
  } else {
    timer_.stop();
  }
}

void TimerUnit::Retire() {
  timer_.stop();
  Unit::Retire();
}

}  // namespace runtime
