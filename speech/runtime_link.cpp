#include "speech/runtime_link.h"

namespace {
// Set once at start-up and kept to the end; the program end (code 6) leaves it in place.
NotifyRuntimeEntry notifyRuntime = nullptr;
}  // namespace

std::int32_t SpeechLibraryNotify(std::int32_t code, std::intptr_t argument1, std::intptr_t) {
  if (code != LibraryNotification::ProgramStarts) return -1;
  notifyRuntime = reinterpret_cast<NotifyRuntimeEntry>(argument1);
  return 0;
}

std::intptr_t InvokeNotifyRuntime(std::int32_t code, std::intptr_t argument1, std::intptr_t argument2) {
  return notifyRuntime ? notifyRuntime(code, argument1, argument2) : 0;
}
