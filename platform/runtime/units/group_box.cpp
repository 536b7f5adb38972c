/*
 * Shows a caption on a Qt group box and keeps its GBK bytes, from which reads are answered; it
 * raises no events of its own.
 */
#include "platform/runtime/units/group_box.h"

#include <QGroupBox>

#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/units/property_values.h"

namespace runtime {

GroupBoxUnit::GroupBoxUnit(WindowUnit& window, UnitId unitId, QWidget* parent)
    : Unit(window, unitId, UnitType::GroupBox), box_(new QGroupBox(parent)) {
  // A child widget does not fill its background by default, so what lies beneath would show
  // through.
  box_->setAutoFillBackground(true);
  AttachWidget(box_);
}

std::uintptr_t GroupBoxUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  if (property == GroupBoxProperty::Caption) return HeapText(caption_);
  return Unit::ReadProperty(property, member);
}

void GroupBoxUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                                 std::uint32_t valueHigh) {
  // Properties other than the caption are left to Unit, and the title stays untouched.
  if (property != GroupBoxProperty::Caption) return Unit::WriteProperty(property, member, valueLow, valueHigh);
  caption_ = TextValue(valueLow);
  box_->setTitle(FromGbk(caption_));
}

}  // namespace runtime
