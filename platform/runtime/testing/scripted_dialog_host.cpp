/*
 * Answers the runtime's dialogs from queues instead of a screen: a request is recorded, then the
 * oldest answer for its kind is taken.
 */
#include "platform/runtime/testing/scripted_dialog_host.h"

namespace runtime::testing {
namespace {

// An empty queue and a queued nullopt look the same to the caller: a cancelled dialog.
template <typename T>
std::optional<T> TakeNext(std::deque<std::optional<T>>& answers) {
  if (answers.empty()) return std::nullopt;
  std::optional<T> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

ScriptedDialogHost::ScriptedDialogHost() { InstallDialogHost(this); }

ScriptedDialogHost::~ScriptedDialogHost() {
  // A host installed later, in place of this one, stays installed.
  if (&CurrentDialogHost() == this) InstallDialogHost(nullptr);
}

std::optional<std::string> ScriptedDialogHost::ShowFileDialog(const FileDialogRequest& request) {
  fileDialogs_.push_back(request);
  return TakeNext(fileAnswers_);
}

std::optional<FontChoice> ScriptedDialogHost::ShowFontDialog(const FontChoice& preset) {
  fontDialogs_.push_back(preset);
  return TakeNext(fontAnswers_);
}

void ScriptedDialogHost::ShowMessageBox(const MessageBoxRequest& request) { messageBoxes_.push_back(request); }

}  // namespace runtime::testing
