// Start-up with the splash and the greeting, and every way the program ends.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>

#include "platform/runtime/internal/dialog_host.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "reader/calls.h"
#include "reader/forms/forms.h"
#include "reader/forms/ids.h"
#include "reader/globals.h"
#include "reader/library_numbers.h"
#include "reader/tests/support/gbk.h"
#include "reader/tests/support/reader_run.h"
#include "reader/tests/support/recording_speech_library.h"

namespace {

using namespace reader_testing;
using namespace runtime::testing;

// Reduces the recorded calls to their command numbers in call order, so that a test can compare
// the whole sequence at once. An extra call or two calls in the wrong order then fail it too.
std::vector<std::int32_t> CommandsSent() {
  std::vector<std::int32_t> commands;
  for (const SpeechCall& call : SpeechCalls()) commands.push_back(call.command);
  return commands;
}

// The first test expects 0 here while the splash shows and 1000 once the main loop runs, so the
// interval tells whether start-up has got past the splash.
std::int32_t ClockInterval() { return ReadNumber(ids::MainWindowId, ids::ClockTimerUnit, TimerProperty::Interval); }

TEST(StartUp, SplashComesFirstThenTheRestOfTheStartUpAndTheGreeting) {
  ReaderRun run;
  // This step runs inside the splash's own event loop. Being loaded is not enough for it: the
  // click and the key press below are meant for a splash that is on the screen.
  run.When([] { return IsLoaded(ids::SplashWindowId) && WindowWidget(ids::SplashWindowId)->isVisible(); },
           [] {
             // The speech object exists before any window, and nothing else has happened yet.
             EXPECT_EQ(CommandsSent(), std::vector<std::int32_t>{speech_command::CreateVoice});
             EXPECT_NE(ReaderSpeechObject, nullptr);
             // ASSERT and not EXPECT, because the next line uses the window's widget, which is
             // null while the window is not loaded. A failure leaves only this lambda; the splash
             // then closes by its own countdown and the run goes on.
             ASSERT_TRUE(IsLoaded(ids::MainWindowId));
             EXPECT_FALSE(WindowWidget(ids::MainWindowId)->isVisible());
             EXPECT_EQ(ClockInterval(), 0);
             QTest::mouseClick(WindowWidget(ids::SplashWindowId), Qt::LeftButton);
             EXPECT_TRUE(IsLoaded(ids::SplashWindowId)) << "a click on the splash does nothing";
             PressKey(ids::SplashWindowId, Qt::Key_Escape);
           });
  run.Then([] {
    EXPECT_EQ(CommandsSent(), (std::vector<std::int32_t>{speech_command::CreateVoice, speech_command::SelectVoice,
                                                         speech_command::SpeakText}));
    const std::vector<SpeechCall> selects = SpeechCallsOf(speech_command::SelectVoice);
    // The size is asserted because the next line indexes the first element.
    ASSERT_EQ(selects.size(), 1u);
    // Comparing the optional itself makes a null or non-text argument a plain mismatch, and at()
    // throws instead of reading past the end of a call with fewer arguments.
    EXPECT_EQ(selects[0].arguments.at(1).text, "Microsoft Simplified Chinese");
    EXPECT_EQ(ClockInterval(), 1000);
    EXPECT_TRUE(WindowWidget(ids::MainWindowId)->isEnabled());
    EXPECT_EQ(ReadNumber(ids::MainWindowId, ids::ClockLabelUnit, LabelProperty::Caption), 0)
        << "the clock stays empty until its first tick";
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

// Zero parts are dropped from the end only: 14:07:09 keeps everything, 14:00:00 stops at the hour
// and midnight leaves just the date.
TEST(StartUp, GreetingSpeaksTheDateAndTimeDownToTheLastPartThatIsNotZero) {
  const struct {
    runtime::LocalDateTime now;
    const char* greeting;
  } cases[] = {
      {{2024, 3, 5, 14, 7, 9}, "现在是北京时间：2024年3月5日14时7分9秒"},
      {{2024, 3, 5, 14, 0, 0}, "现在是北京时间：2024年3月5日14时"},
      {{2024, 3, 5, 0, 0, 0}, "现在是北京时间：2024年3月5日"},
  };
  for (const auto& c : cases) {
    // Each case needs a whole run, as the greeting is spoken during start-up. Run clears the call
    // record first, so the greeting of the case before is not counted below.
    ReaderRun run(c.now);
    run.SkipSplash();
    run.CloseMainWindow();
    EXPECT_EQ(run.Run(), 0);
    const std::vector<SpeechCall> spoken = SpeechCallsOf(speech_command::SpeakText);
    ASSERT_EQ(spoken.size(), 1u);
    const std::vector<RecordedArgument>& arguments = spoken[0].arguments;
    // Arguments without a value still take a place in the call, with data type 0, so the count is
    // five even for plain speech. It also guards the indexes below.
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(arguments[1].record.valueLow, 0u) << "plain text";
    // The recorded bytes are GBK. Turning them into UTF-8, and not the expectation into GBK, keeps
    // a failure message readable.
    EXPECT_EQ(Utf8(arguments[2].text.value_or("")), c.greeting);
    EXPECT_EQ(arguments[3].record.dataType, 0u) << "no wait time";
    EXPECT_EQ(arguments[4].record.dataType, 0u) << "no receiver unit";
  }
}

TEST(StartUp, SplashClosesOnTheFifthTickOfItsTimer) {
  ReaderRun run;
  QElapsedTimer sinceSplash;
  // No Esc is sent in this test, so only the countdown can close the splash.
  run.When([] { return IsLoaded(ids::SplashWindowId); }, [&] { sinceSplash.start(); });
  // The countdown is a global that outlives a run. Run sets it to 0 before the start, so a 1 seen
  // here belongs to this splash and means that one tick is left.
  run.When([] { return SplashCountdown == 1; }, [] { EXPECT_TRUE(IsLoaded(ids::SplashWindowId)); });
  run.Then([&] {
    EXPECT_EQ(SplashCountdown, 0);
    // The limit lies below the nominal 5000 ms because the stopwatch starts only when a polled
    // step first notices the splash. There is no upper limit, since a busy machine may take
    // longer.
    EXPECT_GE(sinceSplash.elapsed(), 4500) << "five ticks of one second";
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

// Every way of ending the program ends it with 0 and releases the voice exactly once.
TEST(StartUp, EachWayOfClosingTheMainWindowEndsTheProgramCleanly) {
  const struct {
    const char* way;
    void (*close)();
  } ways[] = {
      {"close box", [] { CloseByUser(ids::MainWindowId); }},
      {"Esc", [] { PressKey(ids::MainWindowId, Qt::Key_Escape); }},
      {"Esc in the text area", [] {
         UnitWidget(ids::MainWindowId, ids::TextBoxUnit)->setFocus();
         PressKey(ids::MainWindowId, Qt::Key_Escape);
       }},
      {"退出程序", [] { ChooseMenuItem(ids::MainWindowId, ids::ExitProgramMenuUnit); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    ReaderRun run;
    run.SkipSplash();
    // The way under test stands where other tests call CloseMainWindow. If it does not end the
    // program, the watchdog in Run reports it.
    run.Then(way.close);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(SpeechCallsOf(speech_command::DestroyVoice).size(), 1u);
    EXPECT_EQ(SpeechCalls().back().command, speech_command::DestroyVoice) << "nothing speaks after the release";
  }
}

// Tells the parent of a death test, in plain ASCII on stderr, what the child showed and released.
class ReportingHost final : public runtime::DialogHost {
 public:
  // An empty optional is the answer of a cancelled dialog.
  std::optional<std::string> ShowFileDialog(const runtime::FileDialogRequest&) override { return std::nullopt; }
  std::optional<runtime::FontChoice> ShowFontDialog(const runtime::FontChoice&) override { return std::nullopt; }
  void ShowMessageBox(const runtime::MessageBoxRequest& box) override {
    // The GBK title and text are matched here in the child, which leaves the parent two digits to
    // look for.
    const bool errorBox = box.title == Gbk("错误") && box.icon == runtime::MessageBoxRequest::Icon::Error;
    const bool loadFailure = box.text.find(Gbk("载入启动窗口失败")) != std::string::npos;
    std::fprintf(stderr, "box error=%d load-failure=%d\n", errorBox, loadFailure);
  }
};

void ReportRelease() {
  std::fprintf(stderr, "voice released %zu time(s)\n", SpeechCallsOf(speech_command::DestroyVoice).size());
}

// The window list is cut with subspan(1), so the test relies on MainWindow being the first entry
// of ProgramWindows.
TEST(StartUpDeathTest, MainWindowThatCannotBeLoadedShowsTheErrorBoxAndEndsWithMinusOne) {
  // The threadsafe style starts the test binary anew for the child, so threads and locks left by
  // earlier tests in this process do not get into it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The program's windows without MainWindow.
  const std::span<const WindowDefinition> withoutMainWindow = ProgramWindows().subspan(1);
  // The parent sees 255 for an exit code of -1, because only the low eight bits of the code reach
  // it. The program must exit from within Run: if Run returned, the death test would fail.
  EXPECT_EXIT(
      {
        ReaderRun run(TestTime, withoutMainWindow);
        ReportingHost host;
        runtime::InstallDialogHost(&host);
        ClearSpeechCalls();   // the record is made before the report, so it outlives it at exit
        std::atexit(ReportRelease);
        run.Run();
      },
      testing::ExitedWithCode(255), "box error=1 load-failure=1.*voice released 1 time");
}

}  // namespace
