// Properties by index: every kind's numbers, texts, byte sets and font records round-trip through
// WriteUnitProperty and ReadUnitProperty; texts come back as new GBK heap blocks, null when empty;
// design values are what a load starts with.
#include <gtest/gtest.h>

#include <QLabel>
#include <cstring>

#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/runtime/tests/event_log.h"

namespace {

using runtime::testing::TestApplication;
using runtime_tests::Gbk;

constexpr WindowId Main = 0x52000001;
// Push has Frame as its parent; the others lie directly in the window.
constexpr UnitId MainUnit = 0x06000001, Text = 0x16000002, Caption = 0x16000003, Push = 0x16000004,
                 Frame = 0x16000005, Slider = 0x16000006, Link = 0x16000007, Dialog = 0x16000008,
                 Clock = 0x16000009, Picture = 0x1600000a, Overlay = 0x1600000b;

const std::string volume = Gbk("音量：");
const DesignValue labelValues[] = {TextValue(LabelProperty::Caption, volume)};
const DesignValue dialogValues[] = {TextValue(CommonDialogProperty::Filter, "a|*.txt"),
                                    NumberValue(CommonDialogProperty::FileMustExist, 1)};
// The fourth field is the parent's id, 0 for the window. The button comes before the group box it
// lies in, so a load must cope with a child listed ahead of its parent.
const UnitDefinition units[] = {
    {"文本框", Text, UnitType::EditBox, 0, 0, 0, 100, 50, true, false, {}},
    {"标签1", Caption, UnitType::Label, 0, 0, 60, 50, 20, true, false, labelValues},
    {"按钮1", Push, UnitType::Button, Frame, 5, 5, 50, 20, true, false, {}},
    {"分组框1", Frame, UnitType::GroupBox, 0, 100, 60, 80, 40, true, false, {}},
    {"滑块条1", Slider, UnitType::SliderBar, 0, 0, 110, 100, 30, true, false, {}},
    {"超级链接框1", Link, UnitType::LinkLabel, 0, 0, 150, 50, 10, true, false, {}},
    {"通用对话框1", Dialog, UnitType::CommonDialog, 0, -8, 160, 48, 24, true, false, dialogValues},
    {"时钟1", Clock, UnitType::Timer, 0, 0, 0, 24, 24, true, false, {}},
    {"超级按钮1", Picture, UnitType::PictureButton, 0, 0, 200, 26, 18, true, false, {}},
    {"透明标签1", Overlay, UnitType::TransparentLabel, 0, 0, 230, 100, 20, true, false, {}},
};
const WindowDefinition windows[] = {{"MainWindow", Main, MainUnit, 0, 0, 400, 300, true, false, {}, units, {}, {}}};
const ProgramDefinition program{windows, {}};

// Member -1 means the whole property; other values pick one member of a record, as the font test
// does. The result is a number or the address of a block, depending on the property, and such a
// block is the caller's to free.
std::uintptr_t Read(UnitId unit, std::int32_t property, std::int32_t member = -1) {
  return ReadUnitProperty(Main, unit, property, member);
}
// Takes the value before the member, the reverse of WriteUnitProperty, so that the member can be
// left out.
void Write(UnitId unit, std::int32_t property, std::uintptr_t value, std::int32_t member = -1) {
  WriteUnitProperty(Main, unit, property, member, value, 0);
}
// Copies the text before freeing its block. A null result becomes "(null)", which keeps it
// distinct from a block holding an empty text.
std::string ReadText(UnitId unit, std::int32_t property) {
  auto* block = reinterpret_cast<char*>(Read(unit, property));
  std::string text = block == nullptr ? "(null)" : block;
  FreeMemory(block);
  return text;
}

class PropertiesTest : public ::testing::Test {
 protected:
  // Loads the window anew for each test, so writes made by one test don't reach the next.
  void SetUp() override { LoadStartWindow(Main); }
  TestApplication app_{program};
};

TEST_F(PropertiesTest, NumbersRoundTrip) {
  // The cases run in order on one loaded window. The slider's limits of 20 and 1 are written
  // before its position, so 9 is within range when it arrives.
  const struct {
    UnitId unit;
    std::int32_t property;
    std::uint32_t value;
  } cases[] = {
      {Text, EditBoxProperty::TextColor, 0xFFFFFF},     {Text, EditBoxProperty::BackColor, 0x800000},
      {Text, EditBoxProperty::BackColor, DefaultColour}, {Text, EditBoxProperty::MultiLine, 1},
      {Text, EditBoxProperty::ScrollBars, 2},           {Text, EditBoxProperty::BorderStyle, 0},
      {Text, EditBoxProperty::HideSelection, 0},        {Caption, LabelProperty::TextColor, 0x0080FF},
      {Caption, LabelProperty::BackColor, 0xC0C0C0},    {Caption, LabelProperty::BorderStyle, 1},
      {Slider, SliderBarProperty::MaxPosition, 20},     {Slider, SliderBarProperty::MinPosition, 1},
      {Slider, SliderBarProperty::Position, 9},         {Slider, SliderBarProperty::PageSize, 5},
      {Slider, SliderBarProperty::LineSize, 1},         {Clock, TimerProperty::Interval, 1000},
      {Dialog, CommonDialogProperty::Type, 2},          {Dialog, CommonDialogProperty::FilterIndex, 3},
      {Dialog, CommonDialogProperty::OverwritePrompt, 1}, {Dialog, CommonDialogProperty::NoChangeDir, 1},
      {Dialog, CommonDialogProperty::FontColor, 0x123456}, {Dialog, CommonDialogProperty::FontBold, 1},
      {Dialog, CommonDialogProperty::FontSize, 12},     {Overlay, TransparentLabelProperty::TextColor, 0xFF},
      {MainUnit, WindowProperty::BackColor, 0x00FF00},  {MainUnit, WindowProperty::EscapeCloses, 1},
      {MainUnit, WindowProperty::PictureMode, 3},       {MainUnit, WindowProperty::MinButton, 0},
      {Push, CommonProperty::Disable, 1},               {Push, CommonProperty::Visible, 0},
      {Push, CommonProperty::MousePointer, 3},          {Clock, CommonProperty::Left, 17},
  };
  for (const auto& c : cases) {
    Write(c.unit, c.property, c.value);
    // A read is as wide as a pointer, while the values are 32 bits; the cast compares just those
    // bits.
    EXPECT_EQ(static_cast<std::uint32_t>(Read(c.unit, c.property)), c.value)
        << std::hex << "unit " << c.unit << " property " << std::dec << c.property;
  }
}

TEST_F(PropertiesTest, TextsRoundTripAsNewGbkBlocksAndEmptyReadsNull) {
  const std::string chinese = Gbk("现在是北京时间：");
  const struct {
    UnitId unit;
    std::int32_t property;
  } cases[] = {
      {Caption, LabelProperty::Caption},         {Push, ButtonProperty::Caption},
      {Frame, GroupBoxProperty::Caption},        {Link, LinkLabelProperty::Caption},
      {Link, LinkLabelProperty::Address},        {MainUnit, WindowProperty::Caption},
      {Dialog, CommonDialogProperty::Title},     {Dialog, CommonDialogProperty::FileName},
      {Dialog, CommonDialogProperty::Filter},    {Dialog, CommonDialogProperty::InitialDir},
      {Dialog, CommonDialogProperty::DefaultExt}, {Dialog, CommonDialogProperty::FontName},
      {Overlay, TransparentLabelProperty::Caption}, {Push, CommonProperty::Tag},
      {Text, EditBoxProperty::Content},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, since it is overwritten right after the write to expose a unit
    // that kept the address instead of the text.
    std::string written = chinese;
    Write(c.unit, c.property, reinterpret_cast<std::uintptr_t>(written.c_str()));
    written.assign(written.size(), 'x');   // the unit keeps its own copy
    // Both blocks are held until they have been compared. Were the first freed before the second
    // read, the allocator could hand out the same address again and the comparison would fail.
    const std::uintptr_t first = Read(c.unit, c.property);
    const std::uintptr_t second = Read(c.unit, c.property);
    EXPECT_NE(first, second) << "property " << c.property;
    EXPECT_STREQ(reinterpret_cast<const char*>(first), chinese.c_str()) << "property " << c.property;
    FreeMemory(reinterpret_cast<void*>(first));
    FreeMemory(reinterpret_cast<void*>(second));
    // Writing a null address clears the text, and an empty text reads as null, not as an empty
    // block.
    Write(c.unit, c.property, 0);
    EXPECT_EQ(Read(c.unit, c.property), 0u) << "property " << c.property;
  }
  // The loop cleared the label's caption last, and the widget itself has to show that, not just
  // the stored property. QString's comparison treats null and empty as equal.
  EXPECT_EQ(static_cast<QLabel*>(runtime::testing::UnitWidget(Main, Caption))->text(), QString());
}

TEST_F(PropertiesTest, DesignValuesAreWhatTheLoadStartsWith) {
  EXPECT_EQ(ReadText(Caption, LabelProperty::Caption), volume);
  // The stored text is GBK, but the widget shows the same caption as Unicode, so the load has to
  // convert it.
  EXPECT_EQ(static_cast<QLabel*>(runtime::testing::UnitWidget(Main, Caption))->text(), QStringLiteral("音量："));
  EXPECT_EQ(ReadText(Dialog, CommonDialogProperty::Filter), "a|*.txt");
  EXPECT_EQ(Read(Dialog, CommonDialogProperty::FileMustExist), 1u);
  // The edit box has no design values: its background starts white and its content empty.
  EXPECT_EQ(Read(Text, EditBoxProperty::BackColor), 0xFFFFFFu);
  EXPECT_EQ(Read(Text, EditBoxProperty::Content), 0u);
  // Places relative to the parent: the button lies in the group box.
  EXPECT_EQ(Read(Push, CommonProperty::Left), 5u);
  // Negative places come back through an unsigned type; the cast to 32 signed bits restores -8.
  EXPECT_EQ(static_cast<std::int32_t>(Read(Dialog, CommonProperty::Left)), -8);
}

TEST_F(PropertiesTest, ByteSetsRoundTripAsNewBlocks) {
  // Two little-endian 32-bit numbers, 1 and 5, come before five bytes of data. The zero among the
  // data shows that the length is taken from the header and not from the first null. The literal
  // is split because a and b are hex digits, which the escape before them would otherwise take in.
  const char bytes[] = "\x01\x00\x00\x00\x05\x00\x00\x00" "ab\0cd";
  for (const auto& [unit, property] : {std::pair{Picture, PictureButtonProperty::PicOut},
                                       std::pair{MainUnit, WindowProperty::BackPicture}}) {
    Write(unit, property, reinterpret_cast<std::uintptr_t>(bytes));
    auto* block = reinterpret_cast<char*>(Read(unit, property));
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block, bytes);
    // Compares the header and the five data bytes, leaving out the null that ends the literal.
    EXPECT_EQ(std::memcmp(block, bytes, sizeof(ByteSetHeader) + 5), 0);
    FreeMemory(block);
  }
}

TEST_F(PropertiesTest, FontRecordsRoundTripWholeAndByMember) {
  const std::string face = Gbk("黑体");
  // In member order, counted from 0: the point size is member 5 and the face name member 6, the
  // numbers used further down.
  const FontRecord written{0, 1, 0, 1, 0, 14, face.c_str()};
  Write(Text, EditBoxProperty::Font, reinterpret_cast<std::uintptr_t>(&written));
  auto* read = reinterpret_cast<FontRecord*>(Read(Text, EditBoxProperty::Font));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Bold, 1);
  EXPECT_EQ(read->StrikeOut, 1);
  EXPECT_EQ(read->PointSize, 14);
  EXPECT_STREQ(read->FaceName, face.c_str());
  // The face name must be a copy, so the record read back doesn't depend on the string that was
  // written.
  EXPECT_NE(read->FaceName, face.c_str());
  FreeMemory(read);   // one block, face name included

  // Changes one member in place; the face name read below must still be the one from the whole
  // record.
  Write(Text, EditBoxProperty::Font, 20, 5);
  EXPECT_EQ(Read(Text, EditBoxProperty::Font, 5), 20u);
  // Read by itself, the face name is a block of its own and is freed separately, unlike the one
  // inside a whole record.
  auto* faceName = reinterpret_cast<char*>(Read(Text, EditBoxProperty::Font, 6));
  EXPECT_STREQ(faceName, face.c_str());
  FreeMemory(faceName);
}

// A unit's own state, not its window's: a disabled window leaves its units' disable false.
TEST_F(PropertiesTest, AUnitsDisableReadsItsOwnStateWhateverItsWindowsIs) {
  Write(MainUnit, CommonProperty::Disable, 1);
  EXPECT_EQ(Read(Push, CommonProperty::Disable), 0u);
  EXPECT_EQ(Read(Text, CommonProperty::Disable), 0u);
  // Written while the window is disabled, and it has to last after the window is enabled again.
  Write(Push, CommonProperty::Disable, 1);
  Write(MainUnit, CommonProperty::Disable, 0);
  EXPECT_EQ(Read(Push, CommonProperty::Disable), 1u);
  // In Qt a widget also counts as disabled when its parent is. The window is enabled again by now,
  // so the result reflects the button's own state.
  EXPECT_FALSE(runtime::testing::UnitWidget(Main, Push)->isEnabled());
}

// Covers three misses: an unknown window, an unknown unit in a loaded window, and an unknown
// property of a loaded unit. The writes have no result to check; they just have to return.
TEST_F(PropertiesTest, UnitsThatAreNotLoadedReadZeroAndIgnoreWrites) {
  EXPECT_EQ(ReadUnitProperty(0x52000099, MainUnit, CommonProperty::Width, -1), 0u);
  EXPECT_EQ(Read(0x16000099, CommonProperty::Width), 0u);
  Write(0x16000099, CommonProperty::Width, 5);
  EXPECT_EQ(Read(Push, 99), 0u);
  Write(Push, 99, 5);
}

}  // namespace
