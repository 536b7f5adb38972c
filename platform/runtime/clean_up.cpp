#include "platform/runtime/clean_up.h"

#include "platform/com/com_runtime.h"
#include "platform/runtime/core_commands.h"
#include "platform/runtime/library_table.h"
#include "platform/runtime/session.h"

namespace runtime {

void RunCleanUp() {
  Session* session = CurrentSession();
  if (session == nullptr || session->cleanedUp) return;
  session->cleanedUp = true;
  session->dispatching = false;
  if (session->exitCallback != nullptr) session->exitCallback();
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
