/*
 * Keeps caption and address as GBK bytes and rebuilds the label's HTML from both whenever either
 * is written, so they may be set in any order. Qt opens the link itself, and no event is raised
 * here.
 */
#include "platform/runtime/units/link_label.h"

#include <QLabel>

#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/units/property_values.h"

namespace runtime {

LinkLabelUnit::LinkLabelUnit(WindowUnit& window, UnitId unitId, QWidget* parent)
    : Unit(window, unitId, UnitType::LinkLabel), label_(new QLabel(parent)) {
  label_->setTextFormat(Qt::RichText);
  label_->setOpenExternalLinks(true);
  label_->setFocusPolicy(Qt::NoFocus);
  AttachWidget(label_);
}

void LinkLabelUnit::ShowLink() {
  // Escaping keeps the text from being read as markup: "A&B" shows as typed, and a quote in the
  // address cannot end the href attribute.
  const QString caption = FromGbk(caption_).toHtmlEscaped();
  const QString address = FromGbk(address_).toHtmlEscaped();
  // An empty caption clears the label even if an address is set. Passing both texts in one arg
  // call keeps a "%2" inside the address from being taken as a placeholder.
  label_->setText(caption.isEmpty() ? QString() : QStringLiteral("<a href=\"%1\">%2</a>").arg(address, caption));
}

std::uintptr_t LinkLabelUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  switch (property) {
    case LinkLabelProperty::Caption: return HeapText(caption_);
    case LinkLabelProperty::Address: return HeapText(address_);
    default: return Unit::ReadProperty(property, member);
  }
}

void LinkLabelUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                                  std::uint32_t valueHigh) {
  switch (property) {
    case LinkLabelProperty::Caption: caption_ = TextValue(valueLow); break;
    case LinkLabelProperty::Address: address_ = TextValue(valueLow); break;
    default: Unit::WriteProperty(property, member, valueLow, valueHigh); return;
  }
  ShowLink();
}

}  // namespace runtime
