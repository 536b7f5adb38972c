#include "platform/runtime/units/slider_bar.h"

#include <QSlider>

#include "platform/runtime/property_values.h"

namespace runtime {

SliderBarUnit::SliderBarUnit(WindowUnit& window, UnitId unitId, QWidget* parent)
    : Unit(window, unitId, UnitType::SliderBar), slider_(new QSlider(Qt::Horizontal, parent)) {
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(1);
  AttachWidget(slider_);
  // An action has moved the slider position when this arrives, which is what the handler reads.
  QObject::connect(slider_, &QSlider::actionTriggered, context(), [this](int action) {
    if (action != QAbstractSlider::SliderNoAction) Raise(Event::PositionChanged);
  });
  // Letting go of the thumb reports its final position, as the platform's trackbar does.
  QObject::connect(slider_, &QSlider::sliderReleased, context(), [this] { Raise(Event::PositionChanged); });
}

std::uintptr_t SliderBarUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  switch (property) {
    case SliderBarProperty::PageSize: return FromNumber(slider_->pageStep());
    case SliderBarProperty::LineSize: return FromNumber(slider_->singleStep());
    case SliderBarProperty::MinPosition: return FromNumber(slider_->minimum());
    case SliderBarProperty::MaxPosition: return FromNumber(slider_->maximum());
    case SliderBarProperty::Position: return FromNumber(slider_->sliderPosition());
    default: return Unit::ReadProperty(property, member);
  }
}

void SliderBarUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                                  std::uint32_t valueHigh) {
  const std::int32_t number = NumberValue(valueLow);
  switch (property) {
    case SliderBarProperty::PageSize: slider_->setPageStep(number); break;
    case SliderBarProperty::LineSize: slider_->setSingleStep(number); break;
    case SliderBarProperty::MinPosition: slider_->setMinimum(number); break;
    case SliderBarProperty::MaxPosition: slider_->setMaximum(number); break;
    case SliderBarProperty::Position: slider_->setValue(number); break;
    default: Unit::WriteProperty(property, member, valueLow, valueHigh); break;
  }
}

}  // namespace runtime
