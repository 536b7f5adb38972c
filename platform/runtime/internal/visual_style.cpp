/*
 * Recolours the whole running application in olive green. ApplyVisualStyle is the entry: it checks
 * the scheme number, then lays down a base style, a palette and a style sheet, in that order,
 * because the palette is derived from the style then in force. All three are set on the one
 * QApplication, which must therefore exist first.
 */
#include "platform/runtime/internal/visual_style.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace runtime {
namespace {

// Starts from the current style's standard palette, so roles not set here, such as text colours,
// keep that style's values.
QPalette OlivePalette() {
  QPalette palette = QApplication::style()->standardPalette();
  const QColor face(0xEC, 0xEB, 0xD8);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::Highlight, QColor(0x93, 0xA0, 0x70));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Light, QColor(0xFA, 0xFA, 0xF2));
  palette.setColor(QPalette::Mid, QColor(0xB5, 0xBE, 0x96));
  palette.setColor(QPalette::Dark, QColor(0x77, 0x87, 0x5A));
  return palette;
}

// Covers shapes and gradients that a palette cannot express. Group boxes inside a QDialog get a
// top margin that leaves room for their title; the slider handle's negative margin lets it stand
// out 6 pixels above and below its groove.
constexpr char OliveStyleSheet[] = R"(
QPushButton {
  border: 1px solid #6e8048; border-radius: 3px; padding: 2px 6px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcf5, stop:0.85 #e4e8d2, stop:1 #cdd5b0);
}
QPushButton:hover { border-color: #d9a440; }
QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #cdd5b0, stop:1 #e4e8d2); }
QPushButton:disabled { color: #a6a98f; border-color: #c5cab0; }
QGroupBox { border: 1px solid #b5be96; border-radius: 4px; }
QDialog QGroupBox { margin-top: 1.2ex; }
QDialog QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }
QSlider::groove:horizontal { height: 4px; background: #d5dbb8; border: 1px solid #93a070; border-radius: 2px; }
QSlider::handle:horizontal {
  width: 10px; margin: -6px 0; border: 1px solid #6e8048; border-radius: 2px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcf5, stop:1 #b9c596);
}
QMenuBar { background: #e6e8cf; }
QMenuBar::item:selected, QMenu::item:selected { background: #93a070; color: white; }
QMenu { background: #fbfcf5; border: 1px solid #77875a; }
QScrollBar:vertical { background: #eef0e0; width: 16px; }
QScrollBar::handle:vertical { background: #c5cfa3; border: 1px solid #93a070; border-radius: 3px; min-height: 20px; }
)";

}  // namespace

bool ApplyVisualStyle(std::int32_t scheme) {
  if (scheme != OliveGreenScheme) return false;
  // The factory gives null for a style it does not have; the current one then stays and the
  // colours still apply. The application takes ownership of the new style.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QApplication::setPalette(OlivePalette());
  qApp->setStyleSheet(QString::fromLatin1(OliveStyleSheet));
  return true;
}

}  // namespace runtime
