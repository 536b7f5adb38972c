/*
 * Picks the host that dialogs go through and shows the error box on it; an installed host takes
 * precedence over the Qt one.
 */
#include "platform/runtime/internal/dialog_host.h"

#include <QString>

#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/internal/qt_dialog_host.h"

namespace runtime {
namespace {

DialogHost* installedHost = nullptr;

}  // namespace

void InstallDialogHost(DialogHost* host) { installedHost = host; }

DialogHost& CurrentDialogHost() {
  if (installedHost != nullptr) return *installedHost;
  // Created only when first needed, so a run with an installed host need not build it.
  static QtDialogHost qtHost;
  return qtHost;
}

void ShowErrorBox(std::string_view gbkText) {
  CurrentDialogHost().ShowMessageBox(
      {ToGbk(QStringLiteral("错误")), std::string(gbkText), MessageBoxRequest::Icon::Error});
}

}  // namespace runtime
