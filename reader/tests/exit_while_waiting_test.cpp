// 退出程序 chosen while a handler waits in a dialog or in the colour window: the main window goes,
// and the handler, resuming, touches nothing of it and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/internal/dialog_host.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "reader/forms/ids.h"
#include "reader/library_numbers.h"
#include "reader/tests/support/reader_run.h"
#include "reader/tests/support/recording_speech_library.h"
#include "platform/win/testing/temp_folder.h"

namespace {

using namespace reader_testing;
using namespace runtime::testing;
namespace fs = std::filesystem;

// Runs the message loop from within the caller until the main window is unloaded. Called while a
// dialog is open, it returns with the handler that opened the dialog still waiting on the stack
// and that handler's window already gone.
void ExitProgramAndWaitUntilTheMainWindowIsGone() {
  ChooseMenuItem(ids::MainWindowId, ids::ExitProgramMenuUnit);
  EXPECT_TRUE(RunLoopUntil([] { return !IsLoaded(ids::MainWindowId); }));
}

// A user who, with a dialog open, ends the program from the notification area and then confirms.
class ExitingHost final : public runtime::DialogHost {
 public:
  // Takes the place of the dialog host for as long as this object lives; the destructor leaves no
  // host installed.
  explicit ExitingHost(std::string path) : path_(std::move(path)) { runtime::InstallDialogHost(this); }
  ~ExitingHost() override { runtime::InstallDialogHost(nullptr); }
  std::optional<std::string> ShowFileDialog(const runtime::FileDialogRequest&) override {
    ExitProgramAndWaitUntilTheMainWindowIsGone();
    // Answers as a confirmed dialog. After a cancel the command would write nothing anyway, and
    // the test would not show that the handler notices the missing window.
    return path_;
  }
  std::optional<runtime::FontChoice> ShowFontDialog(const runtime::FontChoice&) override {
    ExitProgramAndWaitUntilTheMainWindowIsGone();
    return runtime::FontChoice{"DejaVu Sans", 12};
  }
  void ShowMessageBox(const runtime::MessageBoxRequest&) override {}

 private:
  std::string path_;
};

TEST(ExitWhileWaiting, CommandsResumingAfterTheirDialogDoNothing) {
  const struct {
    const char* command;
    UnitId menuItem;
  } commands[] = {
      {"保存为MP3格式", ids::SaveAsMp3MenuUnit}, {"保存为wav格式", ids::SaveAsWavMenuUnit},
      {"保存为音乐文件", ids::SaveAsMusicFileMenuUnit}, {"保存文件", ids::SaveFileMenuUnit},
      {"打开文件", ids::OpenFileMenuUnit},        {"字体选择", ids::ChooseFontMenuUnit},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.command);
    TempFolder folder;
    // The file exists with some text, so that 打开文件 has something to read. It is also the one entry
    // that the folder may hold at the end.
    const std::string chosen = folder.Make("chosen", "text");
    ReaderRun run;
    // Has to outlive run.Run(), since the dialogs are shown in there.
    ExitingHost host(chosen);
    run.SkipSplash();
    run.Then([&] { ChooseMenuItem(ids::MainWindowId, command.menuItem); });
    // No step closes the main window here: the exit chosen inside the dialog has to end the run by
    // itself.
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(SpeechCallsOf(speech_command::SpeakToFile).empty());
    // The 1 is the file made above. A save command that went on would add, for example, chosen.mp3
    // and make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.PathOf("")), fs::directory_iterator()), 1);
    // A handler that read an empty path after the window had gone and added its extension would
    // write a file named just .wav, in the current folder.
    for (const char* stray : {".wav", ".mp3", ".txt"}) EXPECT_FALSE(fs::exists(fs::current_path() / stray));
  }
}

TEST(ExitWhileWaiting, BackgroundColourResumingAfterTheColourWindowDoesNothing) {
  ReaderRun run;
  run.SkipSplash();
  run.Then([] { ChooseMenuItem(ids::MainWindowId, ids::BackgroundColorMenuUnit); });
  run.When([] { return IsLoaded(ids::ColorWindowId); }, [] { ChooseMenuItem(ids::MainWindowId, ids::ExitProgramMenuUnit); });
  // The colour window is still open after the main window has gone. Escape closes it, and only
  // then does the waiting menu handler resume.
  run.When([] { return !IsLoaded(ids::MainWindowId); }, [] { PressKey(ids::ColorWindowId, Qt::Key_Escape); });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_FALSE(IsLoaded(ids::ColorWindowId));
}

}  // namespace
