#include "platform/runtime/internal/colour.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace runtime {

QColor ToQColor(Colour colour) {
  if (colour == DefaultColour) return QApplication::palette().color(QPalette::Button);
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

namespace {

// Under the visual style's application style sheet Qt ignores widget palettes, so each colour is also
// given as a rule of the widget's own sheet, aimed at the widget alone and not at its children.
void SetStyleSheetColours(QWidget& widget, std::initializer_list<std::pair<QPalette::ColorRole, Colour>> roles) {
  QStringList declarations;
  for (const auto& [role, colour] : roles) {
    if (colour == DefaultColour) continue;
    const bool foreground = role == QPalette::Text || role == QPalette::WindowText;
    declarations << QStringLiteral("%1: %2;").arg(foreground ? QStringLiteral("color") : QStringLiteral("background-color"),
                                                 ToQColor(colour).name());
  }
  if (widget.objectName().isEmpty()) {
    widget.setObjectName(QStringLiteral("unit%1").arg(reinterpret_cast<quintptr>(&widget), 0, 16));
  }
  widget.setStyleSheet(declarations.isEmpty() ? QString()
                                              : QStringLiteral("#%1 { %2 }").arg(widget.objectName(), declarations.join(u' ')));
}

}  // namespace

void SetPaletteColours(QWidget& widget, std::initializer_list<std::pair<QPalette::ColorRole, Colour>> roles) {
  QPalette palette;   // no role of its own yet: everything else is inherited
  for (const auto& [role, colour] : roles) {
    if (colour != DefaultColour) palette.setColor(role, ToQColor(colour));
  }
  widget.setPalette(palette);
  SetStyleSheetColours(widget, roles);
}

}  // namespace runtime
