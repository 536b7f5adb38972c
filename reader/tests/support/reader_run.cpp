/*
 * Drives a whole run of the reader from a queue of conditions and actions. The test fills the
 * queue first; Run then resets the shared state, starts the audio recording, builds the
 * application and polls the queue with a timer until the program ends. Only the front step is
 * looked at, so a step whose condition never holds blocks those behind it.
 */
#include "reader/tests/support/reader_run.h"

#include <QTimer>
#include <chrono>
#include <memory>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/runtime/testing/runtime_testing.h"
#include "platform/sapi/sapi.h"
#include "reader/forms/forms.h"
#include "reader/forms/ids.h"
#include "reader/globals.h"
#include "reader/handlers.h"
#include "reader/tests/support/recording_speech_library.h"

namespace reader_testing {
namespace {

using namespace runtime::testing;

constexpr auto StepPollInterval = std::chrono::milliseconds(5);
constexpr auto RunLimit = std::chrono::seconds(120);
constexpr std::chrono::milliseconds QuietTime(1000);

// Each run starts as a new process of the program would.
void ResetReaderGlobals() {
  ReaderSpeechObject = nullptr;
  SplashCountdown = 0;
  OpenFileNumber = 0;
  ChosenColor = 0;
}

}  // namespace

bool MainLoopRuns() {
  const QWidget* main = WindowWidget(ids::MainWindowId);
  // The null check comes first because the window has no widget before it is loaded or after it
  // has closed.
  return main != nullptr && main->isVisible() && main->isEnabled() && !IsLoaded(ids::SplashWindowId);
}

ReaderRun::ReaderRun(runtime::LocalDateTime now) : ReaderRun(now, ProgramWindows()) {}

ReaderRun::ReaderRun(runtime::LocalDateTime now, std::span<const WindowDefinition> windows)
    : ReaderRun(now, windows, RecordingSpeechLibrary()) {}

// The initializers follow the declaration order of the members: program_ is built from libraries_,
// so libraries_ must stay declared before it.
ReaderRun::ReaderRun(runtime::LocalDateTime now, std::span<const WindowDefinition> windows,
                     const LibraryDescriptor* speechLibrary)
    : libraries_(ProgramLibraries(speechLibrary)),
      program_{windows, libraries_},
      clock_(now) {
  sapi::RegisterSpeechPlatform();
}

ReaderRun::~ReaderRun() { sapi::testing::StopRecordingDefaultAudio(); }

void ReaderRun::When(std::function<bool()> condition, std::function<void()> action) {
  steps_.push_back({std::move(condition), std::move(action)});
}

void ReaderRun::SkipSplash() {
  When([] { return WindowWidget(ids::SplashWindowId) != nullptr && WindowWidget(ids::SplashWindowId)->isVisible(); },
       [] { PressKey(ids::SplashWindowId, Qt::Key_Escape); });
}

void ReaderRun::Then(std::function<void()> action) { When(MainLoopRuns, std::move(action)); }

void ReaderRun::ThenOnceQuiet(std::function<void()> action) {
  struct Progress {
    bool watching = false;
    std::size_t samples = 0;
    std::chrono::steady_clock::time_point since;
  };
  // A std::function may be copied, so the progress sits behind a shared pointer and all copies of
  // the condition see the same state.
  auto progress = std::make_shared<Progress>();
  When(
      [this, progress] {
        // Run creates audio_ before it starts the step timer, so the pointer is set whenever this
        // condition is asked.
        const std::size_t samples = audio_->SampleCount();
        const auto now = std::chrono::steady_clock::now();
        if (!progress->watching || samples != progress->samples) {
          *progress = {true, samples, now};
          return false;
        }
        // The first look only starts the watch, and each new sample restarts it. If the count last
        // changed at 3.2 s, the step is ready from 4.2 s on.
        return MainLoopRuns() && now - progress->since >= QuietTime;
      },
      std::move(action));
}

void ReaderRun::CloseMainWindow() {
  Then([] { CloseByUser(ids::MainWindowId); });
}

void ReaderRun::RunReadySteps() {
  // While a posted action has not started, the next step must not be tried, or it could overtake
  // that action.
  if (actionWaiting_ || steps_.empty() || !steps_.front().condition()) return;
  // The action runs outside the timer's slot, so that a nested loop that it enters (a modal window,
  // a dialog, a pop-up menu) still ticks and lets the next steps run inside it.
  actionWaiting_ = true;
  // The flag is cleared before the action and not after it; otherwise a nested loop inside the
  // action could never run another step.
  PostTask([this, action = std::move(steps_.front().action)] {
    actionWaiting_ = false;
    action();
  });
  steps_.pop_front();
}

int ReaderRun::Run() {
  Watchdog watchdog(RunLimit);
  ResetReaderGlobals();
  ClearSpeechCalls();
  audio_ = std::make_shared<sapi::testing::RecordedAudio>();
  // Recording begins before the application exists, so that the greeting spoken during start-up is
  // caught.
  sapi::testing::RecordDefaultAudio(audio_, false);
  TestApplication application(program_, false);
  QTimer stepTimer;
  stepTimer.setInterval(StepPollInterval);
  QObject::connect(&stepTimer, &QTimer::timeout, [this] { RunReadySteps(); });
  stepTimer.start();
  const int exitCode = application.application().Run(StartReader);
  stepTimer.stop();
  // Without this check, a program that ended early would skip the expectations in the remaining
  // steps and still pass.
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " step(s) never ran";
  return exitCode;
}

}  // namespace reader_testing
