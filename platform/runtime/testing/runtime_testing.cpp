/*
 * Drives the runtime the way a user's hands would: a window or unit is looked up by id, and its
 * widget gets made-up mouse, key, slider, resize or close input through Qt. A lookup that finds
 * nothing makes the input helpers return quietly, so a test has to check the effect and not the
 * call. A TestApplication must exist first, since the widgets and the event loop depend on it.
 * PostTask queues work for the loop, which lets a test act while a nested loop, such as an open
 * pop-up's, holds the thread.
 */
#include "platform/runtime/testing/runtime_testing.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSlider>
#include <QWidget>

#include "platform/runtime/units/menu.h"
#include "platform/runtime/units/unit_registry.h"
#include "platform/runtime/units/window.h"

namespace runtime::testing {
namespace {

// Qt goes on referring to the argument count and array while the application object lives, so they
// have static storage.
int argumentCount = 1;
char programName[] = "runtime-test";
char* arguments[] = {programName, nullptr};

// Tests need no display unless one is asked for.
std::unique_ptr<Application> MakeApplication(const ProgramDefinition& program) {
  // This has to come before the application object is built, because Qt picks its platform plugin
  // then.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<Application>(argumentCount, arguments, program);
}

// Handling the pending events here lets the focus settle before the caller asks which widget has
// it.
void Activate(QWidget& window) {
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  QCoreApplication::processEvents();
}

}  // namespace

TestApplication::TestApplication(const ProgramDefinition& program, bool initialize)
    : application_(MakeApplication(program)) {
  if (initialize) InitializeRuntime();
}

TestApplication::~TestApplication() = default;

QWidget* WindowWidget(WindowId window) {
  WindowUnit* loaded = FindWindow(window);
  return loaded == nullptr ? nullptr : loaded->widget();
}

QWidget* UnitWidget(WindowId window, UnitId unit) { return FindUnitWidget(window, unit); }

bool IsLoaded(WindowId window) { return FindWindow(window) != nullptr; }

void Click(WindowId window, UnitId unit) {
  if (QWidget* widget = UnitWidget(window, unit)) QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void ClickAt(WindowId window, UnitId unit, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (QWidget* widget = UnitWidget(window, unit)) QTest::mouseClick(widget, button, modifiers, point);
}

void ChooseMenuItem(WindowId window, UnitId item) {
  MenuItemUnit* menuItem = FindMenuItem(window, item);
  if (menuItem == nullptr) return;
  if (menuItem->action() != nullptr) {
    menuItem->action()->trigger();
  } else {
    menuItem->Choose();
  }
}

bool ChooseFromOpenPopup(const QString& caption) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return false;
  for (QAction* action : menu->actions()) {
    // The text is compared exactly as the action holds it, so an ampersand marking a shortcut
    // letter belongs in the caption.
    if (action->text() == caption) {
      menu->setActiveAction(action);
      QTest::keyClick(menu, Qt::Key_Return);
      return true;
    }
  }
  return false;
}

bool DismissOpenPopup() {
  QWidget* popup = QApplication::activePopupWidget();
  if (popup == nullptr) return false;
  popup->close();
  return true;
}

void PressKey(WindowId window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* top = WindowWidget(window);
  if (top == nullptr) return;
  Activate(*top);
  // A window in which nothing has taken the focus gets the key itself.
  QWidget* target = top->focusWidget() != nullptr ? top->focusWidget() : top;
  QTest::keyClick(target, key, modifiers);
}

void TypeText(WindowId window, UnitId editBox, const QString& text) {
  auto* edit = qobject_cast<QPlainTextEdit*>(UnitWidget(window, editBox));
  if (edit == nullptr) return;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character outside the basic plane is one key press carrying both halves.
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    // Together with the loop's own step this skips the second half of a pair: at i = 1 with length
    // 2, i becomes 2 here and 3 for the next round.
    i += length - 1;
    const bool lineBreak = character == QStringLiteral("\n");
    // The edit box inserts the text an event carries, so the key code matters just for a line
    // break, which goes as Return with no text.
    QKeyEvent press(QEvent::KeyPress, lineBreak ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                    lineBreak ? QString() : character);
    QCoreApplication::sendEvent(edit, &press);
  }
}

void ScrollSlider(WindowId window, UnitId slider, int action) {
  if (auto* widget = qobject_cast<QSlider*>(UnitWidget(window, slider))) {
    widget->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
  }
}

void DragSlider(WindowId window, UnitId slider, int position) {
  auto* widget = qobject_cast<QSlider*>(UnitWidget(window, slider));
  if (widget == nullptr) return;
  // The position is set while the slider is held down, so a slider without tracking takes its new
  // value at the release, as in a real drag.
  widget->setSliderDown(true);
  widget->setSliderPosition(position);
  widget->setSliderDown(false);
}

void ResizeByUser(WindowId window, int outerWidth, int outerHeight) {
  QWidget* top = WindowWidget(window);
  if (top == nullptr) return;
  // resize sets the size inside the frame, so the frame's share is taken off: 400 outside with 10
  // of frame leaves 390.
  const QSize frame = top->frameGeometry().size() - top->size();
  top->resize(outerWidth - frame.width(), outerHeight - frame.height());
}

void CloseByUser(WindowId window) {
  if (QWidget* top = WindowWidget(window)) top->close();
}

bool RunLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

void RunLoopFor(std::chrono::milliseconds time) { QTest::qWait(static_cast<int>(time.count())); }

void PostTask(std::function<void()> task) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

}  // namespace runtime::testing
