/*
 * Decodes the icon bytes and sets them application-wide, changing nothing without an application
 * object or a usable icon.
 */
#include "platform/runtime/program_icon.h"

#include <QApplication>

#include "platform/runtime/internal/picture.h"

void SetProgramIcon(std::string_view iconFile) {
  if (QCoreApplication::instance() == nullptr) return;
  const QIcon icon = runtime::IconFromFile(iconFile);
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}
