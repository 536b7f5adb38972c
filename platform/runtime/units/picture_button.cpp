/*
 * Shows a picture file on a push button and keeps the file's bytes, so that reading PicOut returns
 * the same bytes and not a re-encoded image. Clicks are passed on as Clicked.
 */
#include "platform/runtime/units/picture_button.h"

#include <QPixmap>
#include <QPushButton>

#include "platform/runtime/internal/picture.h"
#include "platform/runtime/units/property_values.h"

namespace runtime {

PictureButtonUnit::PictureButtonUnit(WindowUnit& window, UnitId unitId, QWidget* parent)
    : Unit(window, unitId, UnitType::PictureButton), button_(new QPushButton(parent)) {
  button_->setAutoDefault(false);
  AttachWidget(button_);
  QObject::connect(button_, &QPushButton::clicked, context(), [this] { Raise(Event::Clicked); });
}

std::uintptr_t PictureButtonUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  if (property == PictureButtonProperty::PicOut) return HeapByteSet(picture_);
  return Unit::ReadProperty(property, member);
}

void PictureButtonUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                                      std::uint32_t valueHigh) {
  if (property != PictureButtonProperty::PicOut) return Unit::WriteProperty(property, member, valueLow, valueHigh);
  // ByteSetValue returns a view, so the bytes are copied first and the picture is decoded from the
  // unit's own copy.
  picture_ = ByteSetValue(valueLow);
  const QImage image = DecodePicture(picture_);
  button_->setIcon(QIcon(QPixmap::fromImage(image)));
  // Qt would otherwise limit the icon to the style's default size and shrink a larger picture.
  button_->setIconSize(image.size());
}

}  // namespace runtime
