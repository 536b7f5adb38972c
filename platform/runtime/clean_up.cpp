#include "platform/runtime/clean_up.h"

#include <utility>

#include "platform/com/com_runtime.h"
#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/internal/guarded_call.h"
#include "platform/runtime/library_table.h"
#include "platform/runtime/session.h"

namespace runtime {

void RunCleanUp() {
  Session* session = CurrentSession();
  if (session == nullptr || session->cleanedUp) return;
  session->dispatching = false;
  // Taken before the call: should the callback end the program on the fatal path, that path's own
  // clean-up still tells the libraries and closes the files.
  if (void (*callback)() = std::exchange(session->exitCallback, nullptr)) Guarded(callback);
  session->cleanedUp = true;
  NotifyLibraries(LibraryNotification::ProgramEnds);
  CloseAllFiles();
  if (session->oleInitialized) {
    CoUninitialize();
    session->oleInitialized = false;
  }
}

}  // namespace runtime

void SetExitCallback(void (*callback)()) {
  if (runtime::Session* session = runtime::CurrentSession()) session->exitCallback = callback;
}
