#include "platform/runtime/colour.h"

#include <QApplication>
#include <QWidget>

namespace runtime {

QColor ToQColor(Colour colour) {
  if (colour == DefaultColour) return QApplication::palette().color(QPalette::Button);
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void SetPaletteColours(QWidget& widget, std::initializer_list<std::pair<QPalette::ColorRole, Colour>> roles) {
  QPalette palette;   // no role of its own yet: everything else is inherited
  for (const auto& [role, colour] : roles) {
    if (colour != DefaultColour) palette.setColor(role, ToQColor(colour));
  }
  widget.setPalette(palette);
}

}  // namespace runtime
