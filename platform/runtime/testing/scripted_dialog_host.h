#pragma once
// A dialog host for tests: each dialog takes the next answer the test queued for its kind (a dialog
// with no answer queued is cancelled), and every dialog shown is recorded with its settings. While it
// lives it is the installed host; its destructor brings back the program's host.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/internal/dialog_host.h"

namespace runtime::testing {

class ScriptedDialogHost final : public DialogHost {
 public:
  ScriptedDialogHost();
  ~ScriptedDialogHost() override;
  ScriptedDialogHost(const ScriptedDialogHost&) = delete;
  ScriptedDialogHost& operator=(const ScriptedDialogHost&) = delete;

  // A path (GBK) confirms the next file dialog with it; nothing cancels it.
  void QueueFileAnswer(std::optional<std::string> path) { fileAnswers_.push_back(std::move(path)); }
  // A font confirms the next font dialog with it; nothing cancels it.
  void QueueFontAnswer(std::optional<FontChoice> font) { fontAnswers_.push_back(std::move(font)); }

  const std::vector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
  const std::vector<FontChoice>& fontDialogs() const { return fontDialogs_; }   // the presets shown
  const std::vector<MessageBoxRequest>& messageBoxes() const { return messageBoxes_; }

  std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) override;
  std::optional<FontChoice> ShowFontDialog(const FontChoice& preset) override;
  void ShowMessageBox(const MessageBoxRequest& request) override;

 private:
  std::deque<std::optional<std::string>> fileAnswers_;
  std::deque<std::optional<FontChoice>> fontAnswers_;
  std::vector<FileDialogRequest> fileDialogs_;
  std::vector<FontChoice> fontDialogs_;
  std::vector<MessageBoxRequest> messageBoxes_;
};

}  // namespace runtime::testing
