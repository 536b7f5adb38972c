#pragma once
// One run of the whole reader in this process, as the program runs it: the program's windows and
// support libraries (the speech library recorded on its way to the real engine), the scripted dialog
// host, a recording in place of the sound device and a fixed clock. The test queues steps, then
// Run starts the reader with StartReader and returns its exit code. Each step runs from whichever
// event loop is running (the splash's, a modal window's or a pop-up menu's nested loop included) once
// its condition holds, one after another; a step that spins a loop of its own lets the later steps run
// inside it too, so a step waits for a later state through a step of its own (When) instead. A
// watchdog fails the test when a run does not end.
#include <deque>
#include <functional>
#include <memory>
#include <span>

#include "platform/runtime/commands/date_time.h"
#include "platform/runtime/testing/fixed_clock.h"
#include "platform/runtime/testing/scripted_dialog_host.h"
#include "platform/sapi/testing/recording_audio.h"
#include "reader/program_libraries.h"

class QTimer;

namespace reader_testing {

// 14:07:09 on 5 March 2024.
constexpr runtime::LocalDateTime TestTime{2024, 3, 5, 14, 7, 9};

// The main window is up and takes input, and the splash is gone: the main loop runs.
bool MainLoopRuns();

class ReaderRun {
 public:
  explicit ReaderRun(runtime::LocalDateTime now = TestTime);
  // A run over other window definitions than the program's.
  ReaderRun(runtime::LocalDateTime now, std::span<const WindowDefinition> windows);
  // A run with this speech library in the program's table in place of the recording one.
  ReaderRun(runtime::LocalDateTime now, std::span<const WindowDefinition> windows,
            const LibraryDescriptor* speechLibrary);
  ~ReaderRun();
  ReaderRun(const ReaderRun&) = delete;
  ReaderRun& operator=(const ReaderRun&) = delete;

  runtime::testing::ScriptedDialogHost& dialogs() { return dialogs_; }
  // What the voice played during the run.
  const sapi::testing::RecordedAudio& audio() const { return *audio_; }
  runtime::testing::FixedClock& clock() { return clock_; }

  void When(std::function<bool()> condition, std::function<void()> action);
  // Esc on the splash as soon as it shows, then waits for the main loop.
  void SkipSplash();
  // A step that runs once the main loop runs and the step before has run.
  void Then(std::function<void()> action);
  // A step that runs once the main loop runs and no sample has been heard for a while: the voice has
  // spoken everything queued.
  void ThenOnceQuiet(std::function<void()> action);
  // Closes the main window with its close box as the last step.
  void CloseMainWindow();

  // Runs the reader to its end; the steps left over fail the test.
  int Run();

 private:
  struct Step {
    std::function<bool()> condition;
    std::function<void()> action;
  };
  void RunReadySteps();

  ProgramLibraryTable libraries_;
  ProgramDefinition program_;
  std::shared_ptr<sapi::testing::RecordedAudio> audio_;
  runtime::testing::ScriptedDialogHost dialogs_;
  runtime::testing::FixedClock clock_;
  std::deque<Step> steps_;
  bool actionWaiting_ = false;   // posted, not started yet
};

}  // namespace reader_testing
