#pragma once
// Colours of the runtime (0x00BBGGRR, DefaultColour for the system's face colour) on Qt widgets.
#include <QColor>
#include <QPalette>
#include <initializer_list>
#include <utility>

#include "platform/runtime/runtime.h"

class QWidget;

namespace runtime {

QColor ToQColor(Colour colour);
// Gives the widget exactly these palette roles; a role holding DefaultColour is left to the
// application palette, so it follows a later change of style.
void SetPaletteColours(QWidget& widget, std::initializer_list<std::pair<QPalette::ColorRole, Colour>> roles);

}  // namespace runtime
