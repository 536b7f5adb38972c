// A text file through the reader's path: OpenFile and ReadText, the text area's content written and read
// back, ToBytes and WriteToFile. What the file holds comes back byte for byte.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/win/testing/temp_folder.h"

namespace {

using runtime::testing::TestApplication;

// Takes bytes from a file into a multi-line edit box and back out to another file, through the
// same core commands and property calls that a program uses. Open goes from file number to heap
// text to the Content property; Save goes from Content to a byte set to the output file. Comparing
// the two files shows what the GBK conversions and the line break handling keep or change. Texts
// and byte sets handed out along the way belong to the caller, so both helpers free them.
constexpr WindowId Main = 0x52000001;
constexpr UnitId MainUnit = 0x06000001, Text = 0x16000002;
constexpr DesignValue textValues[] = {NumberValue(EditBoxProperty::MultiLine, 1)};
constexpr UnitDefinition units[] = {{"text", Text, UnitType::EditBox, 0, 0, 0, 300, 100, true, false, textValues}};
const WindowDefinition windows[] = {{"MainWindow", Main, MainUnit, 0, 0, 400, 300, true, false, {}, units, {}, {}}};
const LibraryDescriptor* const libraries[] = {CoreLibrary()};
const ProgramDefinition program{windows, libraries};

// The cast keeps the bit pattern of a negative number in the low half; the high half stays 0.
ArgumentRecord Int(std::int32_t n) { return {static_cast<std::uint32_t>(n), 0, DataType::Int}; }

// An empty pair of braces in the list becomes a default record, which is how the callers below
// leave an argument out.
ArgumentRecord Call(CoreCommand command, std::initializer_list<ArgumentRecord> arguments) {
  std::vector<ArgumentRecord> records(arguments);
  ArgumentRecord result;
  CallCoreCommand(command, &result, static_cast<std::int32_t>(records.size()), records.data());
  return result;
}

class TextAreaFiles : public ::testing::Test {
 protected:
  void SetUp() override { LoadStartWindow(Main); }

  // Opens the file into the text area, as the reader's open does.
  void Open(const std::string& bytes) {
    const std::string path = folder_.Make("in.txt", bytes);
    const auto number = static_cast<std::int32_t>(Call(CoreCommand::OpenFile, {AddressRecord(path.c_str(), DataType::Text), {}, {}}).valueLow);
    // A file number of 0 means the file did not open. ASSERT returns from Open alone, so the
    // calling test still goes on to its own checks.
    ASSERT_NE(number, 0);
    auto* text = static_cast<char*>(RecordAddress(Call(CoreCommand::ReadText, {Int(number), {}})));
    Call(CoreCommand::CloseFile, {Int(number)});
    WriteUnitProperty(Main, Text, EditBoxProperty::Content, -1, reinterpret_cast<std::uintptr_t>(text), 0);
    // Freed after the property write, which is given the text's address as a plain integer.
    FreeMemory(text);
  }

  // Saves the text area's content, as the reader's save does, and gives the file's bytes.
  std::string Save() {
    const std::string path = folder_.PathOf("out.txt");
    auto* content = reinterpret_cast<char*>(ReadUnitProperty(Main, Text, EditBoxProperty::Content, -1));
    void* bytes = RecordAddress(Call(CoreCommand::ToBytes, {AddressRecord(content, DataType::Text)}));
    // ToBytes may give null, as for an empty text; this header with no bytes behind it then takes
    // its place, so WriteToFile still receives a byte set.
    const ByteSetHeader empty{1, 0};
    EXPECT_NE(Call(CoreCommand::WriteToFile, {AddressRecord(path.c_str(), DataType::Text),
                                              AddressRecord(bytes ? bytes : &empty, DataType::ByteSet)}).valueLow, 0u);
    FreeMemory(bytes);
    FreeMemory(content);
    return TempFolder::Contents(path);
  }

  TestApplication app_{program};
  TempFolder folder_;
};

TEST_F(TextAreaFiles, UserDefinedCharactersOpenAndSaveBackByteForByte) {
  const std::string file =
      "\xAA\xA1\xAF\xFE \xF8\xA1\xFE\xFE \xA1\x40\xA7\xA0\r\n"   // the corners of the three user-defined areas
      "\xA2\xAB\xD7\xFA\r\n"                                      // unassigned cells of the symbol rows
      "\x80 \xD6\xD0\xCE\xC4 abc\xFF\r\n";                        // the euro sign, 中文, the single 0xFF
  Open(file);
  const QString shown = static_cast<QPlainTextEdit*>(runtime::testing::UnitWidget(Main, Text))->toPlainText();
  // The first area has 6 rows of 94 cells, 564 or 0x234 in all, so AA A1 maps to U+E000 and AF FE
  // to U+E233. The second area carries on with F8 A1 at U+E234.
  EXPECT_EQ(shown.left(4), QString::fromUtf16(u"\uE000\uE233 \uE234"));
  EXPECT_EQ(Save(), file);
}

TEST_F(TextAreaFiles, MalformedBytesBecomeQuestionMarksAndLineBreaksCrLf) {
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // d would join \x20. The first D6 is followed by a space, which cannot end a character, so the
  // space survives; the last D6 has nothing after it.
  Open("a\nb\rc\xD6\x20" "d\xD6");
  EXPECT_EQ(Save(), "a\r\nb\r\nc? d?");
}

TEST_F(TextAreaFiles, EveryLineBreakSavesAsOneCrLf) {
  // CR LF counts as one break but LF CR as two, so a\r\r\nb\n\rc has two breaks on either side of
  // b.
  const std::pair<std::string, std::string> cases[] = {
      {"\r\n", "\r\n"},
      {"\n\n\n", "\r\n\r\n\r\n"},
      {"\nfirst", "\r\nfirst"},
      {"last\r", "last\r\n"},
      {"a\r\r\nb\n\rc", "a\r\n\r\nb\r\n\r\nc"},
      {"\xD6\xD0\n\xCE\xC4\r\n\r\n\xD6", "\xD6\xD0\r\n\xCE\xC4\r\n\r\n?"},
  };
  for (const auto& [file, saved] : cases) {
    Open(file);
    EXPECT_EQ(Save(), saved) << file;
  }
}

TEST(GbkTextSizes, TextsTooLongForAHeapBlockGiveEmptyResultsBeforeAnyRead) {
  const char small[] = "ab";
  // The view claims far more bytes than the array holds, so the length has to be refused before
  // the data is touched.
  EXPECT_TRUE(runtime::FromGbk(std::string_view(small, std::size_t{INT_MAX} + 1)).isEmpty());
  EXPECT_EQ(runtime::NewHeapText(std::string_view(small, std::size_t{UINT32_MAX})), nullptr);
  EXPECT_EQ(runtime::NewHeapText(std::string_view(small, std::size_t{INT_MAX})), nullptr) << "no room for the zero";
}

}  // namespace
