/*
 * Takes a window from its definition to its end. Loading builds the unit, lists it in the
 * session's loadedWindows, runs its load events and then shows it; closing takes it off the list,
 * ends its modal run and retires it. A close runs at once or travels as a message through the
 * runtime's hidden window. RunMessageLoop ends when the last listed window closes, so the start
 * window has to be loaded before it.
 */
#include "platform/runtime/window_loading.h"

#include <QEventLoop>
#include <QPointer>
#include <algorithm>
#include <utility>

#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/fatal_error.h"
#include "platform/runtime/session.h"
#include "platform/runtime/units/unit_registry.h"
#include "platform/runtime/units/window.h"
#include "platform/runtime/units/window_widget.h"
#include "platform/win/messages.h"

namespace runtime {
namespace {

constexpr UINT CloseRequestMessage = 0x0010;   // the platform's close message

const WindowDefinition* FindDefinition(const Session& session, WindowId window) {
  const auto& windows = session.program.windows;
  const auto found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.windowId == window; });
  return found == windows.end() ? nullptr : &*found;
}

}  // namespace

bool LoadWindowById(WindowId id, bool modal) {
  Session* session = CurrentSession();
  if (session == nullptr || !session->initialized) return false;
  const WindowDefinition* definition = FindDefinition(*session, id);
  if (definition == nullptr) return false;
  if (WindowUnit* loaded = FindWindow(id)) {
    loaded->windowWidget().raise();
    loaded->windowWidget().activateWindow();
    return true;
  }
  WindowUnit& window = WindowUnit::Create(*definition);
  // The window is listed before its load events run, so that a handler closing it can take it off
  // again; listed later, a destroyed window would stay in the list.
  session->loadedWindows.push_back(&window);
  if (window.placement() == 1) window.Centre();
  // The handlers may destroy the window, and it may be gone before they return.
  const QPointer<QWidget> alive(window.widget());
  window.RaiseLoadEvents();
  // The pointer is tested first, because the widget owns the unit and retired() must not be read
  // once both are gone. The result is still true, as the window did load.
  if (alive == nullptr || window.retired()) return true;
  if (definition->visible) window.windowWidget().show();
  // Showing delivers events too, and a handler may have destroyed the window meanwhile.
  if (modal && alive != nullptr && !window.retired()) window.ExecModal(session->loadedWindows);
  return true;
}

void CloseLoadedWindow(WindowUnit& window) {
  Session* session = CurrentSession();
  if (session == nullptr || window.retired()) return;
  std::erase(session->loadedWindows, &window);
  window.EndModal();
  window.Retire();
  if (session->loadedWindows.empty() && session->mainLoop != nullptr) session->mainLoop->exit(0);
}

void PostCloseRequest(WindowUnit& window) {
  Session* session = CurrentSession();
  // Only the first request is posted: MarkClosing returns false from the second on. The message
  // carries the id rather than a pointer, so a window that is gone on arrival is simply not found.
  if (session == nullptr || !window.MarkClosing()) return;
  PostMessageA(session->hiddenWindow, CloseRequestMessage, window.id(), 0);
}

void DeleteWhenHandlersHaveReturned(QWidget* widget) {
  Session* session = CurrentSession();
  if (session != nullptr && session->handlersRunning > 0) {
    session->retiredWidgets.emplace_back(widget);
  } else {
    widget->deleteLater();
  }
}

void DeleteRetiredWidgets() {
  Session* session = CurrentSession();
  // The list is emptied before the loop, and a widget destroyed in the meantime reads as null and
  // is skipped.
  if (session == nullptr) return;
  // Called from the loop level the outermost handler ran at, where deferred deletion is safe.
  for (const QPointer<QWidget>& widget : std::exchange(session->retiredWidgets, {})) {
    if (widget != nullptr) widget->deleteLater();
  }
}

HWND CreateRuntimeWindow() {
  return CreateMessageWindow([](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message != CloseRequestMessage) return 0;
    if (WindowUnit* window = FindWindow(static_cast<WindowId>(wParam))) window->OnCloseRequest();
    return 0;
  });
}

void CoreLoadWindow(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  if (count < 1 || arguments == nullptr) return;
  // The modal flag is the third argument: with a count of 2 the window loads non-modally, with 3
  // and a nonzero value modally.
  const bool modal = count > 2 && arguments[2].valueLow != 0;
  result->dataType = DataType::Bool;
  result->valueLow = LoadWindowById(arguments[0].valueLow, modal) ? 1 : 0;
}

void CoreDestroy(ArgumentRecord*, std::int32_t count, ArgumentRecord* arguments) {
  if (count < 1 || arguments == nullptr) return;
  WindowUnit* window = FindWindow(arguments[0].valueLow);
  if (window == nullptr) return;
  const bool atOnce = count > 1 && arguments[1].valueLow != 0;
  if (atOnce) {
    CloseLoadedWindow(*window);
  } else {
    PostCloseRequest(*window);
  }
}

}  // namespace runtime

void LoadStartWindow(WindowId window) {
  if (!runtime::LoadWindowById(window, false)) runtime::EndWithErrorBox(QStringLiteral("载入启动窗口失败"));
}

void RunMessageLoop() {
  runtime::Session* session = runtime::CurrentSession();
  // Without a loaded window nothing would be left to close and so end the loop.
  if (session == nullptr || session->loadedWindows.empty()) return;
  QEventLoop loop;
  session->mainLoop = &loop;
  session->exitCode = loop.exec();
  // The loop lives on this stack frame, so the session must not keep its address.
  session->mainLoop = nullptr;
}
