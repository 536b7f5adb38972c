/*
 * Shows a caption through a QLabel and keeps its own copies of the text and colour, which are what
 * reads answer from. Writes update the copy first and then the label; indexes it does not handle
 * go on to Unit. Font values come in through ApplyDesignValue instead, as WriteProperty has no
 * case for them.
 */
#include "platform/runtime/units/transparent_label.h"

#include <QLabel>

#include "platform/runtime/internal/colour.h"
#include "platform/runtime/internal/font.h"
#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/units/property_values.h"

namespace runtime {

TransparentLabelUnit::TransparentLabelUnit(WindowUnit& window, UnitId unitId, QWidget* parent)
    : Unit(window, unitId, UnitType::TransparentLabel), label_(new QLabel(parent)) {
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label_->setWordWrap(false);
  // Plain text keeps Qt from looking for rich text, so markup in a caption shows as written.
  label_->setTextFormat(Qt::PlainText);
  label_->setAutoFillBackground(false);
  AttachWidget(label_);
  SetPaletteColours(*label_, {{QPalette::WindowText, textColor_}});
}

std::uintptr_t TransparentLabelUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  switch (property) {
    case TransparentLabelProperty::Caption: return HeapText(caption_);
    case TransparentLabelProperty::TextColor: return textColor_;
    default: return Unit::ReadProperty(property, member);
  }
}

void TransparentLabelUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                                         std::uint32_t valueHigh) {
  switch (property) {
    case TransparentLabelProperty::Caption:
      caption_ = TextValue(valueLow);
      // The bytes as written stay in caption_ for reads; the label gets them converted from GBK.
      label_->setText(FromGbk(caption_));
      break;
    case TransparentLabelProperty::TextColor:
      textColor_ = static_cast<Colour>(valueLow);
      SetPaletteColours(*label_, {{QPalette::WindowText, textColor_}});
      break;
    default: Unit::WriteProperty(property, member, valueLow, valueHigh); break;
  }
}

void TransparentLabelUnit::ApplyDesignValue(const DesignValue& value) {
  if (value.kind == DesignValue::Kind::Font && value.property == TransparentLabelProperty::Font) {
    label_->setFont(FontFromDesign(value.font));
    return;
  }
  Unit::ApplyDesignValue(value);
}

}  // namespace runtime
