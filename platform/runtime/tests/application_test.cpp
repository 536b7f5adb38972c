// The application object and the ends of the program: the clean-up once and in order with exit
// code 0, the error box followed by the same clean-up and exit code -1, the library table and the
// visual style. Paths that end the process run in a child (death tests) and report on stderr.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "platform/runtime/fatal_error.h"
#include "platform/runtime/internal/dialog_host.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/runtime/tests/event_log.h"

namespace {

using runtime::testing::TestApplication;
using runtime_tests::Gbk;

constexpr WindowId Main = 0x52000001;
constexpr UnitId MainUnit = 0x06000001, Text = 0x16000002;

// The death tests match these bracketed lines on the child's stderr. Where a pattern joins two
// lines directly, anything printed between them makes the test fail.
void Report(const char* line) { std::fprintf(stderr, "[%s]\n", line); }

void OnContentChanged() { Report("content changed"); }
// Writing the content would set off OnContentChanged if handlers still ran during the clean-up,
// and its line would then come between "exit callback" and "library told 6".
void WriteContentAtExit() {
  Report("exit callback");
  static const char text[] = "late";
  WriteUnitProperty(Main, Text, EditBoxProperty::Content, -1, reinterpret_cast<std::uintptr_t>(text), 0);
}

// A code other than ProgramStarts is reported as "library told 6", so the number in that line is
// fixed text and not the code received.
std::int32_t ReportNotification(std::int32_t code, std::intptr_t, std::intptr_t) {
  Report(code == LibraryNotification::ProgramStarts ? "library told 1" : "library told 6");
  return 0;
}
// Command 0 writes a marker into value low only.
void MarkResult(ArgumentRecord* result, std::int32_t, ArgumentRecord*) { result->valueLow = 42; }
constexpr LibraryCommand markCommands[] = {MarkResult};
constexpr LibraryDescriptor reportingLibrary = {"reporting", "reporting", nullptr, 0, markCommands, 1,
                                                ReportNotification};

constexpr UnitDefinition units[] = {{"文本框", Text, UnitType::EditBox, 0, 0, 0, 100, 50, true, false, {}}};
constexpr EventBinding bindings[] = {{Text, Event::ContentChanged, OnContentChanged}};
const WindowDefinition windows[] = {{"MainWindow", Main, MainUnit, 0, 0, 300, 200, true, false, {}, units, {}, bindings}};
// Library numbers in CallLibraryCommand count from 1 in this order: 2 is the reporting library and
// 3 the visual style, while 0 and 4 name none.
const LibraryDescriptor* const libraries[] = {CoreLibrary(), &reportingLibrary, VisualStyleLibrary()};
const ProgramDefinition program{windows, libraries};

// A unit of a kind no library has: the definitions cannot be loaded.
constexpr UnitDefinition unknownUnits[] = {{"x", Text, 0x10099, 0, 0, 0, 10, 10, true, false, {}}};
const WindowDefinition unreadableWindows[] = {{"MainWindow", Main, MainUnit, 0, 0, 300, 200, true, false, {}, unknownUnits, {}, {}}};
const ProgramDefinition unreadableProgram{unreadableWindows, libraries};

// What escapes from handlers, commands and Qt's own event handlers.
void ThrowFromHandler() { throw std::runtime_error("handler failed"); }
void ThrowAtExit() { throw std::runtime_error("exit callback failed"); }
void ThrowOutOfMemory(ArgumentRecord*, std::int32_t, ArgumentRecord*) { throw std::bad_alloc(); }
constexpr LibraryCommand throwingCommands[] = {ThrowOutOfMemory};
// It shares ReportNotification with the reporting library, so the tests can still see that
// libraries hear of the start and the end after something has thrown.
constexpr LibraryDescriptor throwingLibrary = {"throwing", "throwing", nullptr, 0, throwingCommands, 1,
                                               ReportNotification};
constexpr EventBinding throwingBindings[] = {{Text, Event::ContentChanged, ThrowFromHandler}};
const WindowDefinition throwingWindows[] = {{"MainWindow", Main, MainUnit, 0, 0, 300, 200, true, false, {}, units, {},
                                             throwingBindings}};
// The throwing library takes place 2, so command 0 of library 2 is ThrowOutOfMemory in this
// program.
const LibraryDescriptor* const throwingLibraries[] = {CoreLibrary(), &throwingLibrary};
const ProgramDefinition throwingProgram{throwingWindows, throwingLibraries};

// Shows each box on stderr, in UTF-8, instead of waiting for a person.
class ReportingHost final : public runtime::DialogHost {
 public:
  std::optional<std::string> ShowFileDialog(const runtime::FileDialogRequest&) override { return {}; }
  std::optional<runtime::FontChoice> ShowFontDialog(const runtime::FontChoice&) override { return {}; }
  void ShowMessageBox(const runtime::MessageBoxRequest& box) override {
    const QString text = runtime::FromGbk(box.title) + QStringLiteral(" | ") + runtime::FromGbk(box.text);
    // Line breaks become spaces to keep a box on one line. The two breaks in the error text are
    // why the patterns below have two spaces after the exclamation mark.
    std::fprintf(stderr, "[box %s]\n", text.toUtf8().replace('\n', ' ').constData());
  }
};

int argumentCount = 1;
char programName[] = "application-test";
char* arguments[] = {programName, nullptr};

// Runs one program in the death test's child process. The platform is set and the host installed
// before the application object is built, so that a box shown from then on goes to stderr. "run
// returned" appears just when Run comes back; the error paths end the process before that.
// std::exit does not destroy the locals, so the clean-up lines printed before "run returned" come
// from within Run and not from a destructor here.
[[noreturn]] void RunProgram(const ProgramDefinition& definitions, int (*start)()) {
  runtime::testing::Watchdog watchdog(std::chrono::seconds(30));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ReportingHost host;
  runtime::InstallDialogHost(&host);
  Application application(argumentCount, arguments, definitions);
  const int code = application.Run(start);
  Report("run returned");
  std::exit(code);
}

int StartAndEndByTheCloseBox() {
  InitializeRuntime();
  SetExitCallback(WriteContentAtExit);
  LoadStartWindow(Main);
  // The close is queued before the loop starts and handled once it runs. Main is the one window
  // loaded, so its going ends the loop.
  runtime::testing::PostTask([] { runtime::testing::CloseByUser(Main); });
  RunMessageLoop();
  Report("loop ended");
  return 0;
}

// No loop runs and nothing closes the window, so the exit callback writes to an edit box that is
// still there, with its handler still bound. That makes this the case that shows whether handlers
// are held back.
int StartAndLeaveTheWindowLoaded() {
  InitializeRuntime();
  SetExitCallback(WriteContentAtExit);
  LoadStartWindow(Main);
  return 0;
}

int StartWithAMissingWindow() {
  InitializeRuntime();
  SetExitCallback(WriteContentAtExit);
  // No window definition has this id.
  LoadStartWindow(0x52000099);
  Report("went on after the error box");
  return 0;
}

int StartWithAnImpossibleHeapRequest() {
  InitializeRuntime();
  SetExitCallback(WriteContentAtExit);
  // A negative size is a request that cannot be met; the error text names it as -1 bytes.
  AllocateMemory(-1);
  return 0;
}

int StartWithUnreadableDefinitions() {
  // With the unreadable definitions the program ends within this call, so the exit callback below
  // is not registered and its line is missing from the expected output.
  InitializeRuntime();
  SetExitCallback(WriteContentAtExit);
  return 0;
}

int StartAndTypeIntoAThrowingHandler() {
  InitializeRuntime();
  SetExitCallback(WriteContentAtExit);
  LoadStartWindow(Main);
  // One typed key changes the content, which calls ThrowFromHandler from inside the message loop.
  runtime::testing::PostTask([] { runtime::testing::TypeText(Main, Text, QStringLiteral("x")); });
  RunMessageLoop();
  Report("loop ended");
  return 0;
}

int StartAndThrowFromAQtEvent() {
  InitializeRuntime();
  SetExitCallback(WriteContentAtExit);
  LoadStartWindow(Main);
  // The exception leaves a queued call that Qt itself delivers, with no bound handler of the
  // program in between.
  runtime::testing::PostTask([] { throw std::bad_alloc(); });
  RunMessageLoop();
  Report("loop ended");
  return 0;
}

int StartAndCallAThrowingCommand() {
  InitializeRuntime();
  SetExitCallback(WriteContentAtExit);
  ArgumentRecord result;
  CallLibraryCommand(2, 0, &result, 0, nullptr);
  Report("went on after the command");
  return 0;
}

int StartWithAThrowingExitCallback() {
  InitializeRuntime();
  SetExitCallback(ThrowAtExit);
  return 0;
}

class ProgramEndTest : public ::testing::Test {
 protected:
  // In this style the child starts the test binary afresh and runs just the one death test, so Qt
  // does not start in a forked copy of a process already under way.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The pattern fixes the order: the loop ends first, then the exit callback runs, then the
// libraries are told, and Run returns last.
TEST_F(ProgramEndTest, TheLastWindowGoingEndsTheLoopAndTheCleanUpRunsOnceInOrderWithExitCodeZero) {
  EXPECT_EXIT(RunProgram(program, StartAndEndByTheCloseBox), ::testing::ExitedWithCode(0),
              "\\[library told 1\\]\n\\[loop ended\\]\n\\[exit callback\\]\n\\[library told 6\\]\n\\[run returned\\]\n");
}

TEST_F(ProgramEndTest, NoHandlerRunsOnceTheCleanUpHasStarted) {
  EXPECT_EXIT(RunProgram(program, StartAndLeaveTheWindowLoaded), ::testing::ExitedWithCode(0),
              "\\[exit callback\\]\n\\[library told 6\\]\n\\[run returned\\]\n");
}

TEST_F(ProgramEndTest, AWindowThatCannotBeLoadedEndsTheProgramThroughTheErrorBox) {
  // An exit status keeps the low eight bits, so exit code -1 is seen as 255. The box line directly
  // followed by the exit callback also shows that "went on after the error box" was not printed.
  EXPECT_EXIT(RunProgram(program, StartWithAMissingWindow), ::testing::ExitedWithCode(255),
              "\\[box 错误 \\| 运行时出错!  错误信息：载入启动窗口失败\\]\n\\[exit callback\\]\n"
              "\\[library told 6\\]\n");
}

TEST_F(ProgramEndTest, AHeapRequestThatCannotBeMetEndsTheProgramThroughTheErrorBox) {
  EXPECT_EXIT(RunProgram(program, StartWithAnImpossibleHeapRequest), ::testing::ExitedWithCode(255),
              "\\[box 错误 \\| 运行时出错!  错误信息：分配 -1 字节内存失败!\\]\n\\[exit callback\\]\n");
}

TEST_F(ProgramEndTest, UnreadableDefinitionsEndTheProgramBeforeAnExitCallbackIsRegistered) {
  EXPECT_EXIT(RunProgram(unreadableProgram, StartWithUnreadableDefinitions), ::testing::ExitedWithCode(255),
              "\\[box 错误 \\| 运行时出错!  错误信息：载入窗口模板数据段出错!\\]\n\\[library told 6\\]\n");
}

// Whatever escapes ends the program through the error box, and the rest of the clean-up still runs.
TEST_F(ProgramEndTest, AnExceptionFromAHandlerDuringTheLoopEndsTheProgramThroughTheErrorBox) {
  // The closing $ allows nothing after the library's last line, so neither a second clean-up nor
  // "run returned" may follow.
  EXPECT_EXIT(RunProgram(throwingProgram, StartAndTypeIntoAThrowingHandler), ::testing::ExitedWithCode(255),
              "\\[library told 1\\]\n\\[box 错误 \\| 运行时出错!  错误信息：handler failed\\]\n"
              "\\[exit callback\\]\n\\[library told 6\\]\n$");
}

TEST_F(ProgramEndTest, AnExceptionFromQtsOwnEventHandlingEndsTheProgramThroughTheErrorBox) {
  EXPECT_EXIT(RunProgram(throwingProgram, StartAndThrowFromAQtEvent), ::testing::ExitedWithCode(255),
              "\\[box 错误 \\| 运行时出错!  错误信息：std::bad_alloc\\]\n\\[exit callback\\]\n"
              "\\[library told 6\\]\n$");
}

TEST_F(ProgramEndTest, AnExceptionFromALibraryCommandEndsTheProgramThroughTheErrorBox) {
  EXPECT_EXIT(RunProgram(throwingProgram, StartAndCallAThrowingCommand), ::testing::ExitedWithCode(255),
              "\\[box 错误 \\| 运行时出错!  错误信息：std::bad_alloc\\]\n\\[exit callback\\]\n"
              "\\[library told 6\\]\n$");
}

TEST_F(ProgramEndTest, AnExceptionFromTheExitCallbackStillLetsTheLibrariesHearOfTheEnd) {
  // ThrowAtExit reports no line of its own, so the box is the sign that it ran. The library's line
  // after it shows that one failing step does not stop the next.
  EXPECT_EXIT(RunProgram(throwingProgram, StartWithAThrowingExitCallback), ::testing::ExitedWithCode(255),
              "\\[box 错误 \\| 运行时出错!  错误信息：exit callback failed\\]\n\\[library told 6\\]\n$");
}

TEST(ErrorBoxTest, TheTextGivesTheCodeAndTheMessageWhenTheyAreKnown) {
  EXPECT_EQ(runtime::ErrorBoxText(QStringLiteral("载入启动窗口失败")),
            QStringLiteral("运行时出错!\n\n错误信息：载入启动窗口失败"));
  // A known code adds a line of its own before the message; without one, as above, that line is
  // left out.
  EXPECT_EQ(runtime::ErrorBoxText(QStringLiteral("x"), 5), QStringLiteral("运行时出错!\n\n错误代码：5\n错误信息：x"));
}

TEST(LibraryTableTest, CommandsGetAZeroedResultAndUnknownOnesLeaveItZero) {
  TestApplication app{program};
  // The sevens stand for leftovers. MarkResult sets valueLow alone, so zeros in the other two
  // fields must come from the runtime clearing the record before the call.
  ArgumentRecord result{7, 7, 7};
  CallLibraryCommand(2, 0, &result, 0, nullptr);
  EXPECT_EQ(result.valueLow, 42u);
  EXPECT_EQ(result.valueHigh, 0u);
  EXPECT_EQ(result.dataType, 0u);
  // In turn: a library number below the first, a command past the library's last, a negative
  // command, a library past the last, and a negative library.
  for (const auto& [library, command] : {std::pair{0, 0}, {2, 1}, {2, -1}, {4, 0}, {-3, 0}}) {
    result = {7, 7, 7};
    CallLibraryCommand(library, command, &result, 0, nullptr);
    // The OR of the three fields is zero just when each of them is.
    EXPECT_EQ(result.valueLow | result.valueHigh | result.dataType, 0u) << library << "/" << command;
  }
}

TEST(VisualStyleTest, SchemeTwoGivesEveryStandardUnitTheOliveLookAndOtherSchemesNothing) {
  TestApplication app{program};
  // One widget exists before the scheme is chosen and one is made after it, since the look has to
  // reach both.
  QWidget before;
  ArgumentRecord scheme{2, 0, DataType::Int};
  ArgumentRecord result;
  CallLibraryCommand(3, 0, &result, 1, &scheme);
  EXPECT_EQ(result.dataType, DataType::Bool);
  EXPECT_EQ(result.valueLow, 1u);
  QWidget after;
  // Changes that Qt has queued for the widgets are delivered before their palettes are compared.
  QCoreApplication::processEvents();
  const QColor face = QApplication::palette().color(QPalette::Window);
  EXPECT_GT(face.green(), face.blue());   // a warm, green-tinged face instead of a neutral grey
  EXPECT_EQ(before.palette().color(QPalette::Window), face);
  EXPECT_EQ(after.palette().color(QPalette::Window), face);
  // Buttons, sliders, group boxes and menus draw from the scheme's sheet.
  EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("QPushButton")));

  scheme.valueLow = 5;
  // Scheme 5 is not known, so the command answers false where scheme 2 gave true.
  CallLibraryCommand(3, 0, &result, 1, &scheme);
  EXPECT_EQ(result.valueLow, 0u);
}

}  // namespace
