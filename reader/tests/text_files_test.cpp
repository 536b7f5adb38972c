// Opening text files into the text area, saving it, closing the file, and the filters that the
// shared dialog unit shows after each command.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <filesystem>

#include "platform/runtime/commands/open_files.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/globals.h"
#include "reader/tests/support/gbk.h"
#include "reader/tests/support/reader_run.h"
#include "reader/tests/support/unit_text.h"
#include "platform/win/testing/temp_folder.h"

namespace {

using namespace reader_testing;
using namespace runtime::testing;
using runtime::FileFilterEntry;
namespace fs = std::filesystem;

// The result is GBK, so expectations with Chinese text go through Gbk; plain ASCII has the same
// bytes in both encodings.
std::string TextArea() { return UnitText(ids::TextBoxUnit, EditBoxProperty::Content); }

void SetTextArea(std::string_view utf8) {
  // The local string keeps the bytes alive while WriteAddress reads them through the bare pointer.
  const std::string gbk = Gbk(utf8);
  WriteAddress(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::Content, gbk.c_str());
}

// The text shown stops at the first zero byte or Ctrl-Z. The Ctrl-Z literals are split in two
// because a hex escape takes in all hex digits that follow it, here the c and the d. The zero-byte
// case passes its length of 5, since a string built from the bare literal would stop at the zero.
TEST(TextFiles, OpenShowsTheTextUpToItsEnd) {
  TempFolder folder;
  const struct {
    const char* what;
    std::string bytes;
    std::string shown;
  } files[] = {
      {"lines and GBK text", Gbk("第一行\r\n第二行"), Gbk("第一行\r\n第二行")},
      {"a zero byte", std::string("ab\0cd", 5), "ab"},
      {"a Ctrl-Z", "ab\x1a" "cd", "ab"},
      {"a Ctrl-Z first", "\x1a" "cd", ""},
      {"an empty file", "", ""},
  };
  ReaderRun run;
  run.SkipSplash();
  for (const auto& file : files) {
    // The answers are queued in the order of the steps, so each open command gets the file of its
    // own step.
    run.dialogs().QueueFileAnswer(folder.Make(file.what, file.bytes));
    // The step runs long after this loop, but the captured reference names an element of files,
    // which lives until the end of the test.
    run.Then([&] {
      SCOPED_TRACE(file.what);
      // Old text is put in first, so that an empty result shows that the area was emptied and not
      // merely left alone.
      SetTextArea("旧的");
      ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
      EXPECT_EQ(TextArea(), file.shown);
      EXPECT_NE(OpenFileNumber, 0);
    });
  }
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

// Root may write any file its permission bits forbid; the runtime refuses to open such a file for
// writing by its bits, and the kernel refuses /proc/version to everyone.
TEST(TextFiles, FileThatCannotBeOpenedForWritingEmptiesTheTextAreaAndIsLeftAlone) {
  TempFolder folder;
  const std::string readOnly = folder.Make("read-only.txt", "keep");
  // Leaves only the read bits, which is what makes the runtime refuse this file.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = TempFolder::Contents(readOnly);
  ReaderRun run;
  run.SkipSplash();
  for (const std::string& path : {readOnly, std::string("/proc/version")}) {
    run.dialogs().QueueFileAnswer(path);
    // The path is captured by value, unlike the file in the test above: the list in the loop
    // header is gone by the time the step runs.
    run.Then([path] {
      SCOPED_TRACE(path);
      SetTextArea("旧的");
      ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
      EXPECT_EQ(TextArea(), "");
      // Run starts with the number at 0, so for the first path this shows that a failed open
      // stores no other number, and for the second that it stays so.
      EXPECT_EQ(OpenFileNumber, 0);
    });
  }
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(TempFolder::Contents(readOnly), before);
}

TEST(TextFiles, SecondOpenLeavesTheFirstFileOpenUntilTheEndAndCloseClosesOnlyTheLast) {
  TempFolder folder;
  const std::string first = folder.Make("first.txt", "one");
  const std::string second = folder.Make("second.txt", "two");
  ReaderRun run;
  run.dialogs().QueueFileAnswer(first);
  run.dialogs().QueueFileAnswer(second);
  run.SkipSplash();
  run.Then([&] {
    ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
    // The pop-up menu's item takes the second queued answer. Nothing closes the first file before
    // it, and from here on the global number refers to the second file only.
    ChooseMenuItem(ids::MainWindowId, ids::OpenPopupMenuUnit);
    EXPECT_EQ(TextArea(), "two");
    EXPECT_TRUE(runtime::IsHeldOpen(first));
    EXPECT_TRUE(runtime::IsHeldOpen(second));
    // Kept for comparison, as the close below is expected to leave the global unchanged.
    const std::int32_t secondNumber = OpenFileNumber;

    ChooseMenuItem(ids::MainWindowId, ids::CloseFileMenuUnit);
    EXPECT_EQ(TextArea(), "");
    EXPECT_FALSE(runtime::IsHeldOpen(second));
    EXPECT_TRUE(runtime::IsHeldOpen(first));
    EXPECT_EQ(OpenFileNumber, secondNumber) << "closing keeps the number";

    SetTextArea("还有");
    // The number still names the second file, which is closed already. The first file must not be
    // closed in its place.
    Click(ids::MainWindowId, ids::ClearButtonUnit);   // the second close in a row closes nothing
    EXPECT_EQ(TextArea(), "");
    EXPECT_TRUE(runtime::IsHeldOpen(first));
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  // The end of the program closes the files still open, even one whose number the reader no longer
  // keeps.
  EXPECT_FALSE(runtime::IsHeldOpen(first));
}

TEST(TextFiles, SaveWritesTheTextAreasBytesUnderTheChosenNameWithTxtAppended) {
  TempFolder folder;
  // The file starts with 11 bytes, so a size of 0 at the end proves that saving an empty text
  // replaced the old content.
  const std::string existing = folder.Make("empty.txt", "old content");
  ReaderRun run;
  // The ending is added even to a name that has it: "notes.txt" is saved as "notes.txt.txt", and
  // "empty" as "empty.txt", the file made above.
  run.dialogs().QueueFileAnswer(folder.PathOf("notes.txt"));
  run.dialogs().QueueFileAnswer(folder.PathOf("empty"));
  run.SkipSplash();
  run.Then([] {
    // The emoji takes two UTF-16 units but must be saved as a single question mark. The line break
    // is typed as a bare line feed and saved as CR LF.
    TypeText(ids::MainWindowId, ids::TextBoxUnit, QStringLiteral("第一行\n😀 two"));
    ChooseMenuItem(ids::MainWindowId, ids::SaveFileMenuUnit);
    // Closing empties the text area although no file was opened, so the second save has nothing to
    // write.
    ChooseMenuItem(ids::MainWindowId, ids::CloseFileMenuUnit);
    ChooseMenuItem(ids::MainWindowId, ids::SavePopupMenuUnit);
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  // What the user saw is what was saved: CR LF line breaks, GBK bytes, "?" for what GBK lacks.
  EXPECT_EQ(TempFolder::Contents(folder.PathOf("notes.txt.txt")), Gbk("第一行\r\n? two"));
  EXPECT_TRUE(fs::exists(existing));
  EXPECT_EQ(fs::file_size(existing), 0u);
  EXPECT_FALSE(fs::exists(folder.PathOf("notes.txt")));
}

TEST(TextFiles, SavingOverTheFileHeldOpenFailsAndLeavesItsContent) {
  TempFolder folder;
  const std::string held = folder.Make("held.txt", "kept");
  ReaderRun run;
  run.dialogs().QueueFileAnswer(held);
  // With the ending appended, this name becomes "held.txt", the very file that the first command
  // opens.
  run.dialogs().QueueFileAnswer(folder.PathOf("held"));
  run.SkipSplash();
  run.Then([] {
    ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
    // The text is changed before saving, because a save that wrongly succeeded with the same text
    // could not be told from one that failed.
    TypeText(ids::MainWindowId, ids::TextBoxUnit, QStringLiteral(" more"));
    ChooseMenuItem(ids::MainWindowId, ids::SaveFileMenuUnit);
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(TempFolder::Contents(held), "kept");
}

TEST(TextFiles, CancelledDialogsChangeNothingButTheUnitsSettings) {
  TempFolder folder;
  const std::string file = folder.Make("kept.txt", "kept");
  ReaderRun run;
  run.dialogs().QueueFileAnswer(file);
  // The two empty answers cancel the second open and the save, in that order.
  run.dialogs().QueueFileAnswer(std::nullopt);
  run.dialogs().QueueFileAnswer(std::nullopt);
  run.SkipSplash();
  run.Then([&] {
    ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
    const std::int32_t number = OpenFileNumber;
    ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
    EXPECT_EQ(TextArea(), "kept");
    EXPECT_EQ(OpenFileNumber, number);
    EXPECT_TRUE(runtime::IsHeldOpen(file));
    ChooseMenuItem(ids::MainWindowId, ids::SaveFileMenuUnit);
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  // Counts the entries of the folder: only the file made above may be there, so the cancelled save
  // created none.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.PathOf("")), fs::directory_iterator()), 1);
}

TEST(TextFiles, OpenDialogListsWhatTheLastCommandLeftInTheSharedFilter) {
  TempFolder folder;
  const std::vector<FileFilterEntry> design{{Gbk("文本文件（*.txt）"), "*.txt"},
                                            {Gbk("音频文件（*.wav）"), "*.wav"},
                                            {Gbk("音频文件（*.mp3）"), "*.mp3"}};
  const std::vector<FileFilterEntry> textOnly{{Gbk("文本文档（*.txt）"), "*.txt"}};
  const std::vector<FileFilterEntry> wavOnly{{Gbk("音频文件（*.wav）"), "*.wav"}};
  ReaderRun run;   // every dialog is cancelled
  run.SkipSplash();
  run.Then([&] {
    // The lambda returns a copy of the newest request, since a plain auto return type drops the
    // reference. Each call looks again, so it follows the dialogs shown in between.
    const auto lastShown = [&] { return run.dialogs().fileDialogs().back(); };
    ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
    EXPECT_EQ(lastShown().kind, runtime::FileDialogRequest::Kind::Open);
    // No command has set the filter yet, so the list still holds the three entries of the form's
    // design.
    EXPECT_EQ(lastShown().filters, design);
    EXPECT_EQ(lastShown().selectedFilter, 0);
    ChooseMenuItem(ids::MainWindowId, ids::SaveFileMenuUnit);
    EXPECT_EQ(lastShown().kind, runtime::FileDialogRequest::Kind::Save);
    EXPECT_EQ(lastShown().filters, textOnly);
    ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
    // The open command sets no filter of its own, so it shows the single entry that the save
    // command left behind.
    EXPECT_EQ(lastShown().filters, textOnly);
    // This dialog is cancelled too, yet its filter stays in the shared unit, as the next open
    // shows.
    ChooseMenuItem(ids::MainWindowId, ids::SaveAsWavMenuUnit);
    ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
    EXPECT_EQ(lastShown().filters, wavOnly);
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace
