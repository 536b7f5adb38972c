#include "platform/runtime/commands/command_arguments.h"
#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/internal/dialog_host.h"

namespace runtime {

// (text, style, title). Every style shows one OK button and no icon, task-modal; the result is the
// number of the button pressed, 0.
void CoreShowMessageBox(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  MessageBoxRequest request;
  request.text = TextArgument(ArgumentAt(count, arguments, 0));
  request.title = TextArgument(ArgumentAt(count, arguments, 2));
  CurrentDialogHost().ShowMessageBox(request);
  SetIntResult(result, 0);
}

}  // namespace runtime
