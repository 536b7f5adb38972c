/*
 * Shows a caption and turns one window message into an event. The caption goes straight to the
 * widget, while border and colours are stored in fields and applied together by ApplyLook. Reads
 * are answered from the fields, without asking the widget.
 */
#include "platform/runtime/units/label.h"

#include <QLabel>

#include "platform/runtime/internal/colour.h"
#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/units/property_values.h"

namespace runtime {

LabelUnit::LabelUnit(WindowUnit& window, UnitId unitId, QWidget* parent)
    : Unit(window, unitId, UnitType::Label), label_(new QLabel(parent)) {
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label_->setWordWrap(false);
  // By default Qt guesses the format, and a caption such as "<b>x</b>" would appear as a bold x.
  // Plain text shows it as written.
  label_->setTextFormat(Qt::PlainText);
  // Without this the background colour set by ApplyLook would not be painted.
  label_->setAutoFillBackground(true);
  AttachWidget(label_);
  ApplyLook();
}

LRESULT LabelUnit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != SpeechEventMessage) return 0;
  // Each value keeps its low 32 bits, since both parameters are 64 bits wide in a 64-bit process.
  const std::int32_t arguments[] = {static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam)};
  Raise(Event::Notified, arguments);
  return 0;
}

void LabelUnit::ApplyLook() {
  SetPaletteColours(*label_, {{QPalette::WindowText, textColor_}, {QPalette::Window, backColor_}});
  // Border style 0 means no frame; every other number gives the same sunken panel.
  label_->setFrameStyle(borderStyle_ == 0 ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
}

std::uintptr_t LabelUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  switch (property) {
    case LabelProperty::Caption: return HeapText(caption_);
    case LabelProperty::BorderStyle: return FromNumber(borderStyle_);
    case LabelProperty::TextColor: return textColor_;
    case LabelProperty::BackColor: return backColor_;
    default: return Unit::ReadProperty(property, member);
  }
}

void LabelUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                              std::uint32_t valueHigh) {
  switch (property) {
    case LabelProperty::Caption:
      caption_ = TextValue(valueLow);
      label_->setText(FromGbk(caption_));
      return;
    case LabelProperty::BorderStyle: borderStyle_ = NumberValue(valueLow); break;
    case LabelProperty::TextColor: textColor_ = static_cast<Colour>(valueLow); break;
    case LabelProperty::BackColor: backColor_ = static_cast<Colour>(valueLow); break;
    default: Unit::WriteProperty(property, member, valueLow, valueHigh); return;
  }
  ApplyLook();
}

}  // namespace runtime
