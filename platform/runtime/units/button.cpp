/*
 * Keeps the caption as GBK bytes beside the Qt button, so a read returns what was last written
 * instead of text converted back from Unicode. A click goes from Qt's signal to the Clicked event,
 * and properties other than the caption go to Unit.
 */
#include "platform/runtime/units/button.h"

#include <QPushButton>

#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/units/property_values.h"

namespace runtime {

ButtonUnit::ButtonUnit(WindowUnit& window, UnitId unitId, QWidget* parent)
    : Unit(window, unitId, UnitType::Button), button_(new QPushButton(parent)) {
  // Inside a dialog Qt makes push buttons auto-default, which would let Enter press this one.
  button_->setAutoDefault(false);
  AttachWidget(button_);
  QObject::connect(button_, &QPushButton::clicked, context(), [this] { Raise(Event::Clicked); });
}

std::uintptr_t ButtonUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  if (property == ButtonProperty::Caption) return HeapText(caption_);
  return Unit::ReadProperty(property, member);
}

void ButtonUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                               std::uint32_t valueHigh) {
  if (property != ButtonProperty::Caption) return Unit::WriteProperty(property, member, valueLow, valueHigh);
  caption_ = TextValue(valueLow);
  button_->setText(FromGbk(caption_));
}

}  // namespace runtime
