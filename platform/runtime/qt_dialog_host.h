#pragma once
// The program's dialog host: Qt's file, font and message dialogs, each run modally with no owner, so
// that every window of the program waits until it is answered.
#include "platform/runtime/dialog_host.h"

namespace runtime {

class QtDialogHost final : public DialogHost {
 public:
  std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) override;
  std::optional<FontChoice> ShowFontDialog(const FontChoice& preset) override;
  void ShowMessageBox(const MessageBoxRequest& request) override;
};

}  // namespace runtime
