#pragma once
// The program's dialog host: Qt's file, font and message dialogs, each run modally with no owner, so
// that every window of the program waits until it is answered. Like the system's own dialogs they
// speak the system's language, where Qt's translations for it are installed.
#include "platform/runtime/internal/dialog_host.h"

namespace runtime {

class QtDialogHost final : public DialogHost {
 public:
  QtDialogHost();

  std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) override;
  std::optional<FontChoice> ShowFontDialog(const FontChoice& preset) override;
  void ShowMessageBox(const MessageBoxRequest& request) override;
};

}  // namespace runtime
