#include <QApplication>
#include <QDir>

#include "platform/com/com_runtime.h"
#include "platform/runtime/clean_up.h"
#include "platform/runtime/definition_check.h"
#include "platform/runtime/fatal_error.h"
#include "platform/runtime/internal/font.h"
#include "platform/runtime/internal/guarded_call.h"
#include "platform/runtime/library_table.h"
#include "platform/runtime/message_pump.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/session.h"
#include "platform/runtime/units/window.h"
#include "platform/runtime/units/window_widget.h"
#include "platform/runtime/window_loading.h"
#include "platform/win/messages.h"

namespace {

// Qt's own event handlers (painting, typing into a large text) may throw too, std::bad_alloc above all;
// every event passes through here, so none unwinds the loop.
class GuardedQtApplication final : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    return runtime::Guarded([&] { return QApplication::notify(receiver, event); });
  }
};

struct ApplicationState {
  std::unique_ptr<QApplication> qt;
  std::unique_ptr<runtime::Session> session;
};

ApplicationState* state = nullptr;

// Windows still loaded when the application object goes, for instance after the error path of a test.
void ReleaseWindows(runtime::Session& session) {
  while (!session.loadedWindows.empty()) runtime::CloseLoadedWindow(*session.loadedWindows.back());
  runtime::DeleteRetiredWidgets();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

Application::Application(int& argc, char** argv, const ProgramDefinition& program) {
  state = new ApplicationState;
  if (QCoreApplication::instance() == nullptr) state->qt = std::make_unique<GuardedQtApplication>(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // Set here rather than left to the locale's or the font configuration's choice, so that every unit
  // without a font of its own, and every dialog, measures text as the windows were designed for.
  QApplication::setFont(runtime::DefaultUserInterfaceFont());
  state->session = std::make_unique<runtime::Session>(program);
  runtime::SetCurrentSession(state->session.get());
  runtime::InstallLibraries(program.libraries);
  runtime::StartMessagePump();
}

Application::~Application() {
  runtime::Session& session = *state->session;
  session.dispatching = false;
  ReleaseWindows(session);
  runtime::StopMessagePump();
  if (session.hiddenWindow != nullptr) DestroyWindow(session.hiddenWindow);
  if (session.oleInitialized) CoUninitialize();
  runtime::InstallLibraries({});
  runtime::SetCurrentSession(nullptr);
  delete state;
  state = nullptr;
}

int Application::Run(int (*startRoutine)()) {
  const int result = startRoutine != nullptr ? startRoutine() : 0;
  if (result != 0) RunMessageLoop();
  runtime::RunCleanUp();
  return state->session->exitCode;
}

void InitializeRuntime() {
  runtime::Session* session = runtime::CurrentSession();
  if (session == nullptr) return;
  if (!session->oleInitialized) session->oleInitialized = Succeeded(CoInitialize(nullptr));
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  if (session->hiddenWindow == nullptr) session->hiddenWindow = runtime::CreateRuntimeWindow();
  if (!session->librariesStarted) {
    session->librariesStarted = true;
    runtime::NotifyLibraries(LibraryNotification::ProgramStarts);
  }
  if (!runtime::DefinitionsAreSound(session->program)) {
    runtime::EndWithErrorBox(QStringLiteral("载入窗口模板数据段出错!"));
  }
  session->initialized = true;
}
