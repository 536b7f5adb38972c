/*
 * Routes dialogs to the installed host, or to a Qt host when none is installed.
 */
#include "platform/runtime/dialog_host.h"

#include <QString>

#include "platform/runtime/gbk_text.h"
#include "platform/runtime/qt_dialog_host.h"

namespace runtime {
namespace {

DialogHost* installedHost = nullptr;

}  // namespace

void InstallDialogHost(DialogHost* host) { installedHost = host; }

DialogHost& CurrentDialogHost() {
  if (installedHost != nullptr) return *installedHost;
  // Built on the first call that needs it, then kept for later ones.
  static QtDialogHost qtHost;
  return qtHost;
}

void ShowErrorBox(std::string_view gbkText) {
  CurrentDialogHost().ShowMessageBox(
      {ToGbk(QStringLiteral("错误")), std::string(gbkText), MessageBoxRequest::Icon::Error});
}

}  // namespace runtime
