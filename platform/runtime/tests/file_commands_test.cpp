// Compiled with GBK literals: the texts here are the bytes the reader hands the runtime.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/runtime.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The file system names files in UTF-8.
std::string Utf8(const char8_t* name) { return reinterpret_cast<const char*>(name); }

// The record holds only the address, so the string must outlive the call that uses the record.
ArgumentRecord Text(const std::string& text) { return AddressRecord(text.c_str(), DataType::Text); }
ArgumentRecord Int(std::int32_t n) { return {static_cast<std::uint32_t>(n), 0, DataType::Int}; }

// The two empty records stand for omitted arguments. The file number comes back in the low half of
// the result, and 0 means that nothing was opened.
std::int32_t OpenFile(const std::string& name) {
  ArgumentRecord arguments[] = {Text(name), {}, {}};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::OpenFile, &result, 3, arguments);
  return static_cast<std::int32_t>(result.valueLow);
}

// Nothing for a null text. The length is omitted unless given.
std::optional<std::string> ReadText(std::int32_t number, std::optional<std::int32_t> length = std::nullopt) {
  ArgumentRecord arguments[] = {Int(number), length ? Int(*length) : ArgumentRecord{}};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::ReadText, &result, 2, arguments);
  // The block belongs to the caller, so it is copied and freed here. The copy stops at the first
  // zero byte, which is where the returned text ends.
  auto* text = static_cast<char*>(RecordAddress(result));
  if (text == nullptr) return std::nullopt;
  std::string copy(text);
  FreeMemory(text);
  return copy;
}

void CloseFile(std::int32_t number) {
  ArgumentRecord arguments[] = {Int(number)};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::CloseFile, &result, 1, arguments);
}

// A byte-set block made by ToBytes, or null.
void* ToBytes(const std::string& text) {
  ArgumentRecord arguments[] = {Text(text)};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::ToBytes, &result, 1, arguments);
  // The type is checked before the address is returned, so an empty text must also answer with the
  // byte-set type although its address is null.
  EXPECT_EQ(result.dataType, DataType::ByteSet);
  return RecordAddress(result);
}

bool WriteToFile(const std::string& name, const void* byteSet) {
  ArgumentRecord arguments[] = {Text(name), AddressRecord(byteSet, DataType::ByteSet)};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::WriteToFile, &result, 2, arguments);
  EXPECT_EQ(result.dataType, DataType::Bool);
  return result.valueLow != 0;
}

// ToBytes gives null for an empty text, so a header with length 0 on the stack takes its place and
// the write still receives a well-formed byte set. Only the block from ToBytes goes to FreeMemory,
// never the local header.
bool WriteText(const std::string& name, const std::string& text) {
  void* bytes = ToBytes(text);
  const ByteSetHeader empty{1, 0};
  const bool written = WriteToFile(name, bytes != nullptr ? bytes : &empty);
  FreeMemory(bytes);
  return written;
}

// Every test gets a new folder of its own, so file names can repeat between tests and nothing is
// left for the next one.
class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "file-commands-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given, so the pattern must be a
    // writable string and is taken as the folder only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  // The runtime's open files are not part of the fixture, so they are closed here or they would
  // last into the next test. Deleting an entry needs write permission on the folder and not on the
  // file, so read-only files inside do not stop the removal.
  void TearDown() override {
    runtime::CloseAllFiles();
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  // The name's bytes are used unchanged. A path for the runtime takes a plain GBK literal, while a
  // path for direct access to the disk needs its Chinese part from Utf8.
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  // The stream is a temporary that closes at the end of its statement, so the bytes are on file
  // before the path is returned. Binary mode keeps line ends as given, and an existing file is
  // replaced.
  std::string Make(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path folder_;
};

// The bytes are a std::string because some cases contain zeros, which a plain C string would cut
// off. An empty optional means that a null text is expected.
struct ReadCase {
  const char* what;
  std::string bytes;
  std::optional<std::string> text;
};

// The end is looked for character by character: in C4 1A the lead byte takes 1A with it, so the
// text goes on, while C4 00 ends before the lead byte and leaves "a". Some literals are split
// because a hex escape would otherwise swallow following letters such as "cd" as further digits.
TEST_F(FileCommands, ReadTextTakesTheBytesUpToTheEndOfTheText) {
  const ReadCase cases[] = {
      {"plain text with CR LF", "第一行\r\nline 2\r\n", "第一行\r\nline 2\r\n"},
      {"a zero byte after text", "ab\0cd"s, "ab"},
      {"a Ctrl-Z after text", "ab\x1a" "cd", "ab"},
      {"a UTF-8 byte-order mark stays", "\xEF\xBB\xBF" "abc", "\xEF\xBB\xBF" "abc"},
      {"a pair's second byte is never an end", "\xC4\x1A" "b", "\xC4\x1A" "b"},
      {"a pair whose second byte is zero ends before it", "a\xC4\0b"s, "a"},
      {"a lead byte at the very end is kept", "ab\xC4", "ab\xC4"},
      {"UTF-16 text ends at its first zero", "a\0b\0"s, "a"},
      {"an empty file", "", std::nullopt},
      {"a zero as the first byte", "\0abc"s, std::nullopt},
      {"a Ctrl-Z as the first byte", "\x1a" "abc", std::nullopt},
  };
  for (const ReadCase& c : cases) {
    const std::int32_t number = OpenFile(Make("in.txt", c.bytes));
    // This must stop the test: reading from number 0 also gives no text, so a failed open would
    // pass the cases that expect none.
    ASSERT_NE(number, 0) << c.what;
    EXPECT_EQ(ReadText(number), c.text) << c.what;
    CloseFile(number);
  }
}

// The file is created under its UTF-8 name and opened with the GBK bytes of the same name, so it
// is found only if the runtime converts the name.
TEST_F(FileCommands, OpenFileReadsAFileWithAChineseName) {
  Make(Utf8(u8"文本.txt"), "hello");
  const std::int32_t number = OpenFile(PathOf("文本.txt"));
  ASSERT_NE(number, 0);
  EXPECT_EQ(ReadText(number), "hello");
}

// As root may open any file for writing, a read-only file is told by its permission bits; a
// directory, a device and a pipe cannot be opened as text files by anyone.
TEST_F(FileCommands, OpenFileFailsWithZeroAndChangesNothing) {
  const std::string readOnly = Make("read-only.txt", "keep");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string pipe = PathOf("pipe");
  // Opening a pipe that nobody has open at the other end can block, so this case also shows that
  // the refusal comes without waiting.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
  const std::pair<const char*, std::string> cases[] = {
      {"a missing file", PathOf("missing.txt")},
      {"an empty name", ""},
      {"a directory", folder_.string()},
      {"a read-only file", readOnly},
      {"a device", "/dev/zero"},
      {"a pipe", pipe},
  };
  for (const auto& [what, name] : cases) EXPECT_EQ(OpenFile(name), 0) << what;
  // A failed open must not create the missing file.
  EXPECT_FALSE(fs::exists(PathOf("missing.txt")));
  EXPECT_EQ(Contents(readOnly), "keep");
  EXPECT_EQ(ReadText(0), std::nullopt);
}

// The file exists and is readable, so the 0 can only come from the mode, the one argument that
// differs from the helper's call.
TEST_F(FileCommands, OpenFileIgnoresAModeItDoesNotOffer) {
  const std::string path = Make("in.txt", "x");
  ArgumentRecord arguments[] = {Text(path), Int(1), {}};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::OpenFile, &result, 3, arguments);
  EXPECT_EQ(result.valueLow, 0u);
}

TEST_F(FileCommands, FilesAreSharedAndNumbersAreNeverGivenTwice) {
  const std::string path = Make("in.txt", "text");
  const std::int32_t first = OpenFile(path);
  const std::int32_t second = OpenFile(path);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  CloseFile(first);
  CloseFile(first);     // a second close of the same number is ignored
  CloseFile(12345);     // so is a number never given
  // The closed number reads nothing while the other number still reads the whole text, so each
  // open has its own state although both name one file.
  EXPECT_EQ(ReadText(first), std::nullopt);
  EXPECT_EQ(ReadText(second), "text");
  const std::int32_t third = OpenFile(path);
  // The first number is free by now, so handing out the lowest free number would fail here.
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
}

// Of the nine bytes, the first read takes five, "once ", and the next takes the remaining "more".
// At the end of the file the answer is a null text and not an empty one.
TEST_F(FileCommands, ReadTextReadsFromTheCurrentPositionAndCloseAllFilesClosesEveryFile) {
  const std::int32_t number = OpenFile(Make("in.txt", "once more"));
  EXPECT_EQ(ReadText(number, 5), "once ");
  EXPECT_EQ(ReadText(number), "more");
  EXPECT_EQ(ReadText(number), std::nullopt);
  const std::int32_t other = OpenFile(PathOf("in.txt"));
  runtime::CloseAllFiles();
  EXPECT_EQ(ReadText(other), std::nullopt);
}

// The new text has 7 bytes in GBK and the old one 25, so a write without truncation would leave a
// visible tail. The empty write must still leave a file, with size 0.
TEST_F(FileCommands, WriteToFileCreatesOrTruncatesWithExactlyTheBytes) {
  const std::string path = Make("out.txt", "a much longer old content");
  EXPECT_TRUE(WriteText(path, "新\r\nnew"));
  EXPECT_EQ(Contents(path), "新\r\nnew");
  EXPECT_TRUE(WriteText(path, ""));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_TRUE(WriteText(PathOf("文本.txt"), "x"));
  EXPECT_EQ(Contents(PathOf(Utf8(u8"文本.txt"))), "x");
}

TEST_F(FileCommands, WriteToFileReportsEveryFailureAndLeavesFilesAsTheyWere) {
  const std::string readOnly = Make("read-only.txt", "keep");
  fs::permissions(readOnly, fs::perms::owner_read);
  const std::string held = Make("held.txt", "held");
  // The number is not kept: the file stays open through the writes below and is closed by
  // TearDown.
  ASSERT_NE(OpenFile(held), 0);
  // The cases fail at different stages. The missing folder is refused when the file is opened,
  // whereas /dev/full can be opened and reports the lack of space only when data is written, so
  // the result of the write itself must be checked too.
  const std::pair<const char*, std::string> cases[] = {
      {"an empty name", ""},
      {"a folder that does not exist", PathOf("no-such-folder/out.txt")},
      {"a full disk", "/dev/full"},
      {"a directory", folder_.string()},
      {"a read-only file", readOnly},
      {"a file this program holds open", held},
  };
  for (const auto& [what, name] : cases) EXPECT_FALSE(WriteText(name, "new content")) << what;
  EXPECT_EQ(Contents(readOnly), "keep");
  EXPECT_EQ(Contents(held), "held");
}

TEST_F(FileCommands, WriteToFileRefusesAMalformedByteSetWithoutTouchingTheFile) {
  const std::string path = Make("out.txt", "old");
  // A valid byte set starts with 1. The check has to come before the file is opened for writing,
  // as truncation would already have lost "old".
  const ByteSetHeader notAByteSet{2, 0};
  EXPECT_FALSE(WriteToFile(path, &notAByteSet));
  EXPECT_EQ(Contents(path), "old");
}

// The two characters take two bytes each in GBK, hence the length 4. The bytes follow the header
// directly, and the zero that ends the text is not counted.
TEST_F(FileCommands, ToBytesCopiesTheTextWithoutItsZero) {
  void* block = ToBytes("文本");
  ASSERT_NE(block, nullptr);
  ByteSetHeader header;
  std::memcpy(&header, block, sizeof header);
  EXPECT_EQ(header.one, 1);
  EXPECT_EQ(header.length, 4);
  EXPECT_EQ(std::string(static_cast<char*>(block) + sizeof header, 4), "文本");
  FreeMemory(block);
  EXPECT_EQ(ToBytes(""), nullptr);
}

}  // namespace
