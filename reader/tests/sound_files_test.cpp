// Saving the speech of the text area into sound files: names, dialog settings and what lies on disk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/runtime/testing/runtime_testing.h"
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/tests/support/gbk.h"
#include "reader/tests/support/reader_run.h"
#include "reader/tests/support/unit_text.h"
#include "platform/win/testing/temp_folder.h"

namespace {

using namespace reader_testing;
using namespace runtime::testing;
using runtime::FileFilterEntry;

std::string DialogText(std::int32_t property) { return UnitText(ids::CommonDialogUnit, property); }

// The size of the samples of a RIFF WAVE file, or -1 when the bytes are not one.
long WaveDataSize(const std::string& bytes) {
  // A RIFF WAVE file begins with 12 bytes: RIFF, a four-byte size and WAVE. The size is not
  // compared with the length of the bytes.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return -1;
  // Walks the chunks after the header. Each starts with a four-byte name and a four-byte size, so
  // the walk ends when fewer than 8 bytes are left.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = 0;
    // Copied rather than read through a pointer, since the position need not be aligned for a
    // 32-bit number. RIFF sizes are little-endian, which is taken to be the order of the machine
    // too.
    std::memcpy(&size, bytes.data() + at + 4, 4);
    // An empty data chunk gives 0, which stays distinct from the -1 for bytes without any.
    if (bytes.compare(at, 4, "data") == 0) return size;
    // Chunks are padded to an even length that their size leaves out: a size of 5 moves on by 8 +
    // 5 + 1 = 14 bytes, a size of 16 by 24.
    at += 8 + size + (size & 1);
  }
  return -1;
}

const FileFilterEntry Mp3Entry{Gbk("音频文件（*.mp3）"), "*.mp3"};
const FileFilterEntry WavEntry{Gbk("音频文件（*.wav）"), "*.wav"};

const struct Command {
  const char* name;
  const char* fileName;   // as chosen in the dialog
  UnitId menuItem;
  std::vector<FileFilterEntry> filters;
  // Not to be derived from the extension appended: 保存为音乐文件 holds *.mp3 here and still appends
  // .wav.
  const char* defaultExt;   // as the unit holds it
  const char* appended;
} Commands[] = {
    {"保存为MP3格式", "mp3-command.wav", ids::SaveAsMp3MenuUnit, {Mp3Entry, WavEntry}, "*.mp3", ".mp3"},
    {"保存为wav格式", "wav-command.wav", ids::SaveAsWavMenuUnit, {WavEntry}, "*.wav", ".wav"},
    {"保存为音乐文件", "music-command.wav", ids::SaveAsMusicFileMenuUnit, {Mp3Entry, WavEntry}, "*.mp3", ".wav"},
};

TEST(SoundFiles, EachCommandWritesWaveDataUnderItsOwnExtensionAfterItsOwnDialog) {
  TempFolder folder;
  ReaderRun run;
  run.SkipSplash();
  run.Then([] { TypeText(ids::MainWindowId, ids::TextBoxUnit, QStringLiteral("你好")); });
  // Empty for the first dialog; each step then leaves its own path for the next one to compare. It
  // stands outside the loop because the steps run later, in run.Run(), and share it by reference.
  std::string chosenBefore;
  for (const Command& command : Commands) {
    // A chosen name that already has an extension gets one more.
    run.dialogs().QueueFileAnswer(folder.PathOf(command.fileName));
    run.Then([&] {
      SCOPED_TRACE(command.name);
      ChooseMenuItem(ids::MainWindowId, command.menuItem);
      const runtime::FileDialogRequest& shown = run.dialogs().fileDialogs().back();
      EXPECT_EQ(shown.fileName, chosenBefore) << "the path confirmed last is offered again";
      chosenBefore = folder.PathOf(command.fileName);
      EXPECT_EQ(shown.kind, runtime::FileDialogRequest::Kind::Save);
      EXPECT_EQ(shown.filters, command.filters);
      EXPECT_EQ(DialogText(CommonDialogProperty::DefaultExt), command.defaultExt);
      // The first command is given mp3-command.wav and has to write mp3-command.wav.mp3.
      const std::string written = folder.PathOf(std::string(command.fileName) + command.appended);
      // Holds for the .mp3 name too: what lies in that file is wave data with at least some
      // samples.
      EXPECT_GT(WaveDataSize(TempFolder::Contents(written)), 0) << written;
    });
  }
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.dialogs().fileDialogs().size(), 3u);
}

TEST(SoundFiles, CancelledDialogWritesNothingAndLeavesTheCommandsSettings) {
  TempFolder folder;
  ReaderRun run;
  run.SkipSplash();
  for (const Command& command : Commands) {
    run.dialogs().QueueFileAnswer(std::nullopt);
    run.Then([&] {
      SCOPED_TRACE(command.name);
      ChooseMenuItem(ids::MainWindowId, command.menuItem);
      EXPECT_EQ(ReadNumber(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Type), 1);
      std::string filter;
      // Each description and pattern is closed by a bar, the last pattern included, so a command
      // with two filters has four bars.
      for (const FileFilterEntry& entry : command.filters) filter += entry.description + "|" + entry.pattern + "|";
      // The settings are read back from the unit after the cancel, which shows that the command
      // sets them before its dialog and does not take them back.
      EXPECT_EQ(DialogText(CommonDialogProperty::Filter), filter);
      EXPECT_EQ(DialogText(CommonDialogProperty::DefaultExt), command.defaultExt);
    });
  }
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.PathOf("")));
}

TEST(SoundFiles, EmptyTextAreaGivesAFileWithoutSpeechInPlaceOfAnExistingOne) {
  TempFolder folder;
  // The dialog answers with the name empty, and the command appends .wav, so this is the very file
  // it writes. Its present content would give -1 below.
  const std::string existing = folder.Make("empty.wav", "not a wave file");
  ReaderRun run;
  run.dialogs().QueueFileAnswer(folder.PathOf("empty"));
  run.SkipSplash();
  run.Then([] { ChooseMenuItem(ids::MainWindowId, ids::SaveAsWavMenuUnit); });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  // 0 means a proper wave file with no samples; -1 would mean that the old content is still there.
  EXPECT_EQ(WaveDataSize(TempFolder::Contents(existing)), 0);
}

}  // namespace
