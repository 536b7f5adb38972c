// The pictures of window data: JPEG through libjpeg, icon and bitmap files, and an icon file as the
// program's icon. Whatever the bytes, a picture within the bounds or nothing.
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/runtime/internal/picture.h"
#include "platform/runtime/internal/picture_bounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argumentCount = 1;
  static char name[] = "pictures-fuzz";
  static char* arguments[] = {name, nullptr};
  static QGuiApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's readers warn about every malformed file; at this rate the warnings would be the run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return new QGuiApplication(argumentCount, arguments);
  }();
  (void)application;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const QImage picture = runtime::DecodePicture(bytes);
  if (!picture.isNull() && !runtime::IsWithinPictureBounds(picture.width(), picture.height())) std::abort();
  runtime::IconFromFile(bytes);
  return 0;
}
