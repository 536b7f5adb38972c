#pragma once
// Driving the runtime from in-process tests, offscreen, as a user would: units are found by their
// ids, clicked, typed into and moved; keys go to a window; the event loop runs until a condition holds
// or a time runs out. Everything here runs on the user-interface thread, except the watchdog.
#include <QPoint>
#include <QString>
#include <QtTest/QTest>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/runtime/runtime.h"
#include "platform/win/testing/watchdog.h"

class QWidget;

namespace runtime::testing {

// The application object for one test, over program. With initialize, InitializeRuntime has run.
// Windows still loaded when it goes are destroyed without events. Qt runs offscreen unless
// QT_QPA_PLATFORM names another platform.
class TestApplication {
 public:
  explicit TestApplication(const ProgramDefinition& program, bool initialize = true);
  ~TestApplication();
  Application& application() { return *application_; }

 private:
  std::unique_ptr<Application> application_;
};

using ::Watchdog;   // a test whose loop never ends fails instead of hanging

// The widget of a loaded window (its top-level widget) or of one of its units; null when not loaded.
QWidget* WindowWidget(WindowId window);
QWidget* UnitWidget(WindowId window, UnitId unit);
bool IsLoaded(WindowId window);

// A left click in the middle of a Button or PictureButton (or at a point of any unit's widget).
void Click(WindowId window, UnitId unit);
void ClickAt(WindowId window, UnitId unit, QPoint point, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
// Chooses a menu item as the user would from the menu bar; an item of a pop-up-only menu is chosen
// as from its pop-up menu.
void ChooseMenuItem(WindowId window, UnitId item);
// Chooses the item with this caption from the pop-up menu that is open now; false when none is open
// or it has no such item. Post it (PostTask) before the call that pops the menu up.
bool ChooseFromOpenPopup(const QString& caption);
// Closes the pop-up menu that is open now without a choice; false when none is open.
bool DismissOpenPopup();

// A key press and release in the window: to its focused unit, or to the window itself. The window is
// made the active one first, as it would be under the user's hands.
void PressKey(WindowId window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// Types the text into an EditBox, one key at a time, where its caret is.
void TypeText(WindowId window, UnitId editBox, const QString& text);
// A user's scroll action on a SliderBar: a line or a page step either way, or a drag to a position.
void ScrollSlider(WindowId window, UnitId slider, int action);
void DragSlider(WindowId window, UnitId slider, int position);
// The user dragging the window's frame to this outer size.
void ResizeByUser(WindowId window, int outerWidth, int outerHeight);
// The close box of the window's title bar (or Alt+F4).
void CloseByUser(WindowId window);

// Runs the event loop until condition holds or the time runs out; returns whether it holds.
bool RunLoopUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Runs the event loop for a while.
void RunLoopFor(std::chrono::milliseconds time);
// Runs task from the event loop that is running then (a nested one included), once control is back
// in a loop.
void PostTask(std::function<void()> task);

}  // namespace runtime::testing
