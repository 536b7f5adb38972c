// Message loops: modal windows with their nested loop, Destroy's posted close request, timers, Esc, the
// close box and the end of the main loop.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/runtime/tests/event_log.h"

namespace {

using namespace std::chrono_literals;
using runtime::testing::IsLoaded;
using runtime::testing::TestApplication;
using runtime::testing::Watchdog;
using runtime_tests::Log;

constexpr WindowId Main = 0x52000001, Modal = 0x52000002, Plain = 0x52000003;
constexpr UnitId MainUnit = 0x06000001, ModalUnit = 0x06000002, PlainUnit = 0x06000003;
constexpr UnitId MainTimer = 0x16000010, MainButton = 0x16000011, ModalTimer = 0x16000020, ModalText = 0x16000021;

// Handlers are plain functions without access to the fixture, so the tests steer them through
// these globals. SetUp resets the two flags, but not the tick count, which is set to 0 where
// counting starts.
bool loadModalAtStart = false;
bool modalTimerRuns = true;
int ticks = 0;

ArgumentRecord WindowRecord(WindowId window, UnitId unit) { return {window, unit, UnitType::Window}; }
// A positive interval starts the timer and 0 stops it.
void WriteInterval(WindowId window, UnitId timer, std::int32_t interval) {
  WriteUnitProperty(window, timer, TimerProperty::Interval, -1, static_cast<std::uint32_t>(interval), 0);
}
bool Enabled(WindowId window) { return runtime::testing::WindowWidget(window)->isEnabled(); }

// The third argument, true, makes the load modal: the call runs a nested loop and comes back only
// when the window has gone. The line logged afterwards therefore records the state at the moment
// of return, and it asks whether the main window is loaded before asking whether it is enabled.
void LoadModal() {
  ArgumentRecord arguments[] = {WindowRecord(Modal, ModalUnit), {}, {1, 0, DataType::Bool}};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::LoadWindow, &result, 3, arguments);
  const char* main = !IsLoaded(Main) ? ", main gone" : Enabled(Main) ? ", main enabled" : ", main disabled";
  Log().push_back(std::string("load returned ") + (IsLoaded(Modal) ? "with the modal window" : "after it went") + main);
}

void OnMainCreated() {
  if (loadModalAtStart) LoadModal();
}

// With the timer off, the modal window stays open until a test closes it, so such a test must post
// its closing task before it calls LoadModal.
void OnModalCreated() {
  ticks = 0;
  if (modalTimerRuns) WriteInterval(Modal, ModalTimer, 10);
}

// Waiting for the third tick shows that the nested loop keeps delivering events. The timer is
// stopped before Destroy so that no fourth tick repeats the log. Without a true second argument
// Destroy only posts its request, so the window is still loaded on the last line; the second call
// shows that a repeated request does no harm.
void OnModalTick() {
  if (++ticks < 3) return;
  Log().push_back(Enabled(Main) ? "main enabled at tick" : "main disabled at tick");
  WriteInterval(Modal, ModalTimer, 0);
  ArgumentRecord arguments[] = {WindowRecord(Modal, ModalUnit), {}};
  CallCoreCommand(CoreCommand::Destroy, nullptr, 2, arguments);
  CallCoreCommand(CoreCommand::Destroy, nullptr, 2, arguments);
  Log().push_back(IsLoaded(Modal) ? "still loaded after Destroy" : "gone at Destroy");
}

void OnMainTick() { ++ticks; }

// While the modal window of this handler is open, the window whose button was pressed goes.
void OnMainButtonClicked() {
  modalTimerRuns = false;
  // The task is posted before LoadModal blocks and runs inside its nested loop. The inner task is
  // posted after Destroy has queued its request, so the main window goes first and the modal
  // window second; only then can the handler continue.
  runtime::testing::PostTask([] {
    ArgumentRecord arguments[] = {WindowRecord(Main, MainUnit), {}};
    CallCoreCommand(CoreCommand::Destroy, nullptr, 2, arguments);
    runtime::testing::PostTask([] { runtime::testing::CloseByUser(Modal); });
  });
  // A QPointer turns null when its widget is deleted, so it can be tested after the wait, when a
  // plain pointer might dangle.
  const QPointer<QWidget> button(runtime::testing::UnitWidget(Main, MainButton));
  LoadModal();
  Log().push_back(button != nullptr ? "button still there" : "button deleted under its own click");
}
void OnMayClose() { Log().push_back("may close"); }

constexpr UnitDefinition mainUnits[] = {{"时钟1", MainTimer, UnitType::Timer, 0, 0, 0, 24, 24, true, false, {}},
                                        {"按钮1", MainButton, UnitType::Button, 0, 10, 10, 60, 24, true, false, {}}};
constexpr UnitDefinition modalUnits[] = {{"时钟1", ModalTimer, UnitType::Timer, 0, 0, 0, 24, 24, true, false, {}},
                                         {"文本框", ModalText, UnitType::EditBox, 0, 0, 0, 100, 50, true, false, {}}};
// Only the modal window is defined with this property; the main window ignores Esc until a test
// writes it.
constexpr DesignValue escapeCloses[] = {NumberValue(WindowProperty::EscapeCloses, 1)};
// MayClose is bound for the main window alone, so "may close" in a log can only come from it and
// closing the other windows adds no entry.
constexpr EventBinding mainBindings[] = {{MainUnit, Event::Created, OnMainCreated},
                                         {MainUnit, Event::MayClose, OnMayClose},
                                         {MainTimer, Event::Tick, OnMainTick},
                                         {MainButton, Event::Clicked, OnMainButtonClicked}};
constexpr EventBinding modalBindings[] = {{ModalUnit, Event::Created, OnModalCreated},
                                          {ModalTimer, Event::Tick, OnModalTick}};
constexpr WindowDefinition windows[] = {
    {"MainWindow", Main, MainUnit, 0, 0, 300, 200, true, false, {}, mainUnits, {}, mainBindings},
    {"ModalWindow", Modal, ModalUnit, 0, 0, 200, 100, true, false, escapeCloses, modalUnits, {}, modalBindings},
    {"PlainWindow", Plain, PlainUnit, 0, 0, 200, 100, true, false, {}, {}, {}, {}},
};
const ProgramDefinition program{windows, {}};

class LoopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    loadModalAtStart = false;
    modalTimerRuns = true;
  }
  // Members are constructed in order and destroyed in reverse, so the watchdog's 20 seconds also
  // cover the start and the end of the application.
  Watchdog watchdog_{20s};
  TestApplication app_{program};
};

// The main window's Created handler loads the modal window, so LoadStartWindow itself does not
// return before the third tick has posted Destroy and the request has been carried out. The first
// entry shows the main window disabled during the wait, the last shows it enabled again by the
// time the load returns.
TEST_F(LoopsTest, ModalLoadBlocksTheOtherWindowsAndReturnsOnlyOnceDestroyHasActed) {
  loadModalAtStart = true;
  LoadStartWindow(Main);
  EXPECT_EQ(Log(), (std::vector<std::string>{"main disabled at tick", "still loaded after Destroy",
                                             "load returned after it went, main enabled"}));
  EXPECT_TRUE(IsLoaded(Main));
}

TEST_F(LoopsTest, EscClosesAWindowThatAsksForItWhicheverUnitHasTheFocus) {
  LoadStartWindow(Main);
  // LoadModal blocks below, so the key press has to be queued beforehand. The edit box gets the
  // focus first, to show that Esc reaches the window even if a unit would receive the key.
  runtime::testing::PostTask([] {
    runtime::testing::UnitWidget(Modal, ModalText)->setFocus();
    runtime::testing::PressKey(Modal, Qt::Key_Escape);
  });
  modalTimerRuns = false;
  LoadModal();
  EXPECT_EQ(Log(), (std::vector<std::string>{"load returned after it went, main enabled"}));

  // The main window lacks the property, so the same key leaves it open.
  runtime::testing::PressKey(Main, Qt::Key_Escape);
  EXPECT_TRUE(IsLoaded(Main));
}

TEST_F(LoopsTest, TheCloseBoxAsksMayCloseAndEndsTheMainLoopWithTheLastWindow) {
  LoadStartWindow(Main);
  // The third argument is left out, so this load is not modal and returns at once with both
  // windows open.
  ArgumentRecord plain[] = {WindowRecord(Plain, PlainUnit), {}, {}};
  CallCoreCommand(CoreCommand::LoadWindow, nullptr, 3, plain);
  runtime::testing::PostTask([] { runtime::testing::CloseByUser(Main); });
  // This task runs after the main window has been closed. Its entry proves that the loop survives
  // the start window as long as another one is open; closing that one lets RunMessageLoop return.
  runtime::testing::PostTask([] {
    Log().push_back(IsLoaded(Plain) ? "loop runs on" : "loop ends early");
    runtime::testing::CloseByUser(Plain);
  });
  RunMessageLoop();
  EXPECT_EQ(Log(), (std::vector<std::string>{"may close", "loop runs on"}));
  EXPECT_FALSE(IsLoaded(Main));
  EXPECT_FALSE(IsLoaded(Plain));
}

// A window that takes no input, because it is disabled or a modal window blocks it, refuses the close
// box and Esc as well.
TEST_F(LoopsTest, AWindowThatTakesNoInputCannotBeClosedByTheUser) {
  LoadStartWindow(Main);
  // Esc would close the window from here on, so its staying open must come from the disabling and
  // not from a missing property.
  WriteUnitProperty(Main, MainUnit, WindowProperty::EscapeCloses, -1, 1, 0);
  WriteUnitProperty(Main, MainUnit, CommonProperty::Disable, -1, 1, 0);
  runtime::testing::CloseByUser(Main);
  runtime::testing::PressKey(Main, Qt::Key_Escape);
  EXPECT_TRUE(IsLoaded(Main));

  modalTimerRuns = false;
  // The window is enabled again, so that in the second half only the modal window can be what
  // blocks it.
  WriteUnitProperty(Main, MainUnit, CommonProperty::Disable, -1, 0, 0);
  runtime::testing::PostTask([] {
    runtime::testing::CloseByUser(Main);
    runtime::testing::PressKey(Main, Qt::Key_Escape);
    Log().push_back(IsLoaded(Main) ? "main stays" : "main closed under the modal window");
    runtime::testing::CloseByUser(Modal);
  });
  LoadModal();
  // There is no "may close" entry, so the refused attempts did not even reach the handler.
  EXPECT_EQ(Log(), (std::vector<std::string>{"main stays", "load returned after it went, main enabled"}));

  // With nothing blocking it, the same action now closes the window, which shows that the refusals
  // left no lasting state.
  runtime::testing::CloseByUser(Main);
  EXPECT_FALSE(IsLoaded(Main));
}

TEST_F(LoopsTest, AWindowThatGoesWhileItsHandlerWaitsInANestedLoopOutlivesTheHandler) {
  LoadStartWindow(Main);
  // Click returns only when the handler has finished, including its nested loop, during which the
  // main window is closed. The button must still exist then, because its own click is still being
  // processed.
  runtime::testing::Click(Main, MainButton);
  EXPECT_EQ(Log(), (std::vector<std::string>{"may close", "load returned after it went, main gone",
                                             "button still there"}));
  EXPECT_FALSE(IsLoaded(Main));
  // Runs the loop once more so that work left over from the closed window is handled while the
  // application still exists.
  runtime::testing::RunLoopFor(10ms);
}

// The fixture loads no window, so returning is the whole test; a loop that waited for a window to
// close would never end.
TEST_F(LoopsTest, RunMessageLoopReturnsAtOnceWithoutAWindow) { RunMessageLoop(); }

TEST_F(LoopsTest, TimersTickWhileTheirIntervalIsPositive) {
  LoadStartWindow(Main);
  ticks = 0;
  WriteInterval(Main, MainTimer, 5);
  EXPECT_TRUE(runtime::testing::RunLoopUntil([] { return ticks >= 3; }));
  EXPECT_EQ(static_cast<std::int32_t>(ReadUnitProperty(Main, MainTimer, TimerProperty::Interval, -1)), 5);
  WriteInterval(Main, MainTimer, 0);
  const int stoppedAt = ticks;
  // The wait is eight times the former interval of 5 ms, long enough for a timer that was still
  // running to be noticed.
  runtime::testing::RunLoopFor(40ms);
  EXPECT_EQ(ticks, stoppedAt);
}

TEST_F(LoopsTest, ATimerGoesWithItsWindow) {
  LoadStartWindow(Main);
  ticks = 0;
  WriteInterval(Main, MainTimer, 5);
  // The true second argument destroys the window at once, before the loop has run and the timer
  // could tick. The count must therefore stay 0 through the 40 ms that follow.
  ArgumentRecord arguments[] = {WindowRecord(Main, MainUnit), {1, 0, DataType::Bool}};
  CallCoreCommand(CoreCommand::Destroy, nullptr, 2, arguments);
  EXPECT_FALSE(IsLoaded(Main));
  runtime::testing::RunLoopFor(40ms);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
