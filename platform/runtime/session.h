#pragma once
// The state of one run of the program, owned by the application object: the program's definitions
// and libraries, the loaded windows, the exit callback and the progress of start-up and clean-up.
// Without an application object there is no session, and the runtime's services do nothing.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/runtime/runtime.h"

class QEventLoop;

namespace runtime {

class WindowUnit;

struct Session {
  explicit Session(const ProgramDefinition& program) : program(program) {}

  const ProgramDefinition& program;
  void (*exitCallback)() = nullptr;
  bool initialized = false;
  bool oleInitialized = false;
  bool librariesStarted = false;
  bool dispatching = true;   // false for good once the clean-up starts
  bool cleanedUp = false;
  HWND hiddenWindow = nullptr;
  QEventLoop* mainLoop = nullptr;
  int exitCode = 0;   // the quit message's
  std::vector<WindowUnit*> loadedWindows;   // in load order
  int handlersRunning = 0;
  std::vector<QPointer<QWidget>> retiredWidgets;   // to delete once no handler runs
};

Session* CurrentSession();
void SetCurrentSession(Session* session);

}  // namespace runtime
