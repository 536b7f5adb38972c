// OpenCommonDialog, ShowMessageBox and the error box, answered by the scripted dialog host.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime/internal/dialog_host.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/runtime/testing/scripted_dialog_host.h"
#include "platform/runtime/tests/event_log.h"

namespace {

using runtime::FileDialogRequest;
using runtime::FileFilterEntry;
using runtime::FontChoice;
using runtime::MessageBoxRequest;
using runtime::testing::ScriptedDialogHost;
using runtime::testing::TestApplication;
using runtime_tests::Gbk;

constexpr WindowId Main = 0x52000001;
constexpr UnitId MainUnit = 0x06000001, Dialog = 0x16000002, Text = 0x16000003;

// Captions and patterns alternate between the bars, so these six fields make three filter entries.
const std::string designFilter = Gbk("文本文件（*.txt）|*.txt|音频文件（*.wav）|*.wav|音频文件（*.mp3）|*.mp3");
// Type is left out, and the unit then opens a file-open dialog. The tests write 1 for a save
// dialog and 2 for a font dialog.
const DesignValue dialogValues[] = {
    TextValue(CommonDialogProperty::Filter, designFilter), NumberValue(CommonDialogProperty::FileMustExist, 1),
    NumberValue(CommonDialogProperty::OverwritePrompt, 1), NumberValue(CommonDialogProperty::PathMustExist, 1)};
const UnitDefinition mainUnits[] = {
    {"通用对话框1", Dialog, UnitType::CommonDialog, 0, -8, 160, 48, 24, false, false, dialogValues},
    {"文本框", Text, UnitType::EditBox, 0, 0, 0, 200, 100, true, false, {}},
};
const WindowDefinition windows[] = {
    {"MainWindow", Main, MainUnit, 50, 50, 400, 300, true, false, {}, mainUnits, {}, {}}};
const ProgramDefinition program{windows, {}};

void WriteNumber(std::int32_t property, std::int32_t value) {
  // Going through uint32_t keeps a negative number from filling the upper half of a 64-bit value
  // with ones.
  WriteUnitProperty(Main, Dialog, property, -1, static_cast<std::uint32_t>(value), 0);
}
// The property takes the string's address. Callers pass temporaries, so a unit that kept the
// address and not the text would be left with a dead string.
void WriteText(std::int32_t property, const std::string& gbk) {
  WriteUnitProperty(Main, Dialog, property, -1, reinterpret_cast<std::uintptr_t>(gbk.c_str()), 0);
}
std::int32_t ReadNumber(std::int32_t property) {
  return static_cast<std::int32_t>(ReadUnitProperty(Main, Dialog, property, -1));
}
// Reading a text property hands over memory that the caller frees. Null and empty both come back
// as an empty string here, so a test that must tell them apart reads the property itself.
std::string ReadText(std::int32_t property) {
  auto* text = reinterpret_cast<char*>(ReadUnitProperty(Main, Dialog, property, -1));
  std::string copy = text != nullptr ? text : "";
  FreeMemory(text);
  return copy;
}

bool OpenCommonDialog(UnitId unit = Dialog) {
  // The record names the window, the unit and the unit's type. The type says CommonDialog whatever
  // unit is asked for, so a wrong unit can be told just by looking it up.
  ArgumentRecord argument{Main, unit, UnitType::CommonDialog};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::OpenCommonDialog, &result, 1, &argument);
  EXPECT_EQ(result.dataType, DataType::Bool);
  return result.valueLow != 0;
}

class DialogCommands : public ::testing::Test {
 protected:
  void SetUp() override { LoadStartWindow(Main); }
  // The order of these members matters: the scripted host is installed once the application
  // exists, and it is destroyed first, while the application is still there.
  TestApplication app_{program};
  ScriptedDialogHost host_;
};

TEST_F(DialogCommands, AConfirmedOpenDialogStoresThePathAndShowsTheUnitsSettings) {
  host_.QueueFileAnswer("/tmp/chosen.txt");
  ASSERT_TRUE(OpenCommonDialog());
  EXPECT_EQ(ReadText(CommonDialogProperty::FileName), "/tmp/chosen.txt");

  ASSERT_EQ(host_.fileDialogs().size(), 1u);
  const FileDialogRequest& shown = host_.fileDialogs()[0];
  EXPECT_EQ(shown.kind, FileDialogRequest::Kind::Open);
  EXPECT_EQ(shown.filters, (std::vector<FileFilterEntry>{{Gbk("文本文件（*.txt）"), "*.txt"},
                                                        {Gbk("音频文件（*.wav）"), "*.wav"},
                                                        {Gbk("音频文件（*.mp3）"), "*.mp3"}}));
  EXPECT_EQ(shown.selectedFilter, 0);
  EXPECT_TRUE(shown.fileMustExist);
  EXPECT_TRUE(shown.pathMustExist);
  // The overwrite setting is passed on for an open dialog too; the request carries the unit's
  // settings whatever its kind.
  EXPECT_TRUE(shown.overwritePrompt);
  EXPECT_FALSE(shown.createPrompt);
  EXPECT_TRUE(shown.fileName.empty());
  EXPECT_TRUE(shown.title.empty());
}

TEST_F(DialogCommands, ASaveDialogGetsTheFilterDefaultExtensionAndNameAsSet) {
  // This first dialog is there to leave a path in the unit, which the save dialog below must then
  // propose.
  host_.QueueFileAnswer("/tmp/first");
  ASSERT_TRUE(OpenCommonDialog());
  WriteNumber(CommonDialogProperty::Type, 1);
  // The bar at the end closes the last pair and must not add an empty third entry.
  WriteText(CommonDialogProperty::Filter, Gbk("音频文件（*.mp3）|*.mp3|音频文件（*.wav）|*.wav|"));
  WriteText(CommonDialogProperty::DefaultExt, "*.mp3");
  WriteText(CommonDialogProperty::Title, Gbk("保存"));
  WriteText(CommonDialogProperty::InitialDir, "/tmp");
  // The property counts filters from 1 and the request from 0, so 2 here arrives as selectedFilter
  // 1, the second entry.
  WriteNumber(CommonDialogProperty::FilterIndex, 2);
  host_.QueueFileAnswer("/tmp/speech");
  ASSERT_TRUE(OpenCommonDialog());

  const FileDialogRequest& shown = host_.fileDialogs().at(1);
  EXPECT_EQ(shown.kind, FileDialogRequest::Kind::Save);
  EXPECT_EQ(shown.filters, (std::vector<FileFilterEntry>{{Gbk("音频文件（*.mp3）"), "*.mp3"},
                                                        {Gbk("音频文件（*.wav）"), "*.wav"}}));
  EXPECT_EQ(shown.selectedFilter, 1);
  // The extension reaches the host as written, with its star and dot.
  EXPECT_EQ(shown.defaultExt, "*.mp3");
  EXPECT_EQ(shown.fileName, "/tmp/first");   // the path confirmed last is proposed again
  EXPECT_EQ(shown.title, Gbk("保存"));
  EXPECT_EQ(shown.initialDir, "/tmp");
  EXPECT_EQ(ReadText(CommonDialogProperty::FileName), "/tmp/speech");
  // The dialog reports nothing back but the path.
  EXPECT_EQ(ReadText(CommonDialogProperty::Filter), Gbk("音频文件（*.mp3）|*.mp3|音频文件（*.wav）|*.wav|"));
  EXPECT_EQ(ReadNumber(CommonDialogProperty::Type), 1);
}

TEST_F(DialogCommands, ACancelledDialogChangesNothing) {
  host_.QueueFileAnswer("/tmp/kept");
  ASSERT_TRUE(OpenCommonDialog());
  // The three rounds are the open, save and font dialogs. Both queues get a cancel in each round,
  // and the one not used stays behind without effect, since an empty queue cancels as well.
  for (const std::int32_t type : {0, 1, 2}) {
    WriteNumber(CommonDialogProperty::Type, type);
    host_.QueueFileAnswer(std::nullopt);
    host_.QueueFontAnswer(std::nullopt);
    EXPECT_FALSE(OpenCommonDialog()) << type;
  }
  EXPECT_EQ(ReadText(CommonDialogProperty::FileName), "/tmp/kept");
  EXPECT_EQ(ReadText(CommonDialogProperty::FontName), "");
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontSize), 0);
}

TEST_F(DialogCommands, TheFontDialogStartsFromTheUnitAndWritesTheChoiceBack) {
  WriteNumber(CommonDialogProperty::Type, 2);
  // The weight of 600 tests where bold begins: the unit keeps a yes or no, and 600 counts as no.
  // The 900 used further down counts as yes.
  host_.QueueFontAnswer(FontChoice{Gbk("黑体"), 14, 600, true, true, false, 0x0000FF});
  ASSERT_TRUE(OpenCommonDialog());
  EXPECT_EQ(ReadText(CommonDialogProperty::FontName), Gbk("黑体"));
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontSize), 14);
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontBold), 0);   // semi-bold is not bold
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontItalic), 1);
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontUnderline), 1);
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontStrikeOut), 0);
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontColor), 0x0000FF);

  host_.QueueFontAnswer(FontChoice{"DejaVu Sans", 9, 900, false, false, true, 0});
  ASSERT_TRUE(OpenCommonDialog());
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontBold), 1);
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontStrikeOut), 1);

  ASSERT_EQ(host_.fontDialogs().size(), 2u);
  EXPECT_EQ(host_.fontDialogs()[0], (FontChoice{"", 0, 400, false, false, false, 0}));   // the design values
  // The second dialog's preset is built from the unit and not from the last answer: the weight of
  // 600 was stored as not bold, so it comes back as 400.
  EXPECT_EQ(host_.fontDialogs()[1], (FontChoice{Gbk("黑体"), 14, 400, true, true, false, 0x0000FF}));
}

TEST_F(DialogCommands, AFontDialogConfirmedWithoutAFaceOrSizeConfirmsNeither) {
  WriteNumber(CommonDialogProperty::Type, 2);
  host_.QueueFontAnswer(FontChoice{"", 0, 400, false, false, false, 0});
  // Confirming is a success of its own, even though the choice holds no face and no size.
  EXPECT_TRUE(OpenCommonDialog());
  // No face reads as null, which a font record takes as the Song face; size 0 is the default height.
  EXPECT_EQ(ReadUnitProperty(Main, Dialog, CommonDialogProperty::FontName, -1), 0u);
  EXPECT_EQ(ReadNumber(CommonDialogProperty::FontSize), 0);
}

TEST_F(DialogCommands, NoDialogForAnotherUnitOrAnUnknownType) {
  // An edit box, then an id that no unit has, then a dialog type past the font dialog. None of
  // them may reach the host, which the empty records at the end confirm.
  EXPECT_FALSE(OpenCommonDialog(Text));
  EXPECT_FALSE(OpenCommonDialog(0x16000099));
  WriteNumber(CommonDialogProperty::Type, 3);
  EXPECT_FALSE(OpenCommonDialog());
  EXPECT_TRUE(host_.fileDialogs().empty());
  EXPECT_TRUE(host_.fontDialogs().empty());
}

// The user ends the program from elsewhere while the dialog is open, then confirms it.
class HostThatLosesTheWindow final : public runtime::DialogHost {
 public:
  // Destroys the window from inside the dialog and runs a nested loop until it is gone, so the
  // path is returned to a command whose unit no longer exists.
  std::optional<std::string> ShowFileDialog(const FileDialogRequest&) override {
    ArgumentRecord arguments[] = {{Main, MainUnit, UnitType::Window}, {}};
    ArgumentRecord result;
    CallCoreCommand(CoreCommand::Destroy, &result, 2, arguments);
    runtime::testing::RunLoopUntil([] { return !runtime::testing::IsLoaded(Main); });
    return "/tmp/too-late";
  }
  std::optional<FontChoice> ShowFontDialog(const FontChoice&) override { return std::nullopt; }
  void ShowMessageBox(const MessageBoxRequest&) override {}
};

TEST_F(DialogCommands, AWindowDestroyedWhileItsDialogIsOpenIsNotTouched) {
  runtime::testing::Watchdog watchdog(std::chrono::seconds(20));
  HostThatLosesTheWindow host;
  runtime::InstallDialogHost(&host);
  // The host did return a path, yet the command must answer false, because there is no unit left
  // to store it in.
  EXPECT_FALSE(OpenCommonDialog());
  // The fixture's host has to go back in before the local one leaves scope, or the installed
  // pointer would outlive its object. The fixture's destructor would not help, as it clears the
  // host just when it is the current one.
  runtime::InstallDialogHost(&host_);
  EXPECT_FALSE(runtime::testing::IsLoaded(Main));
}

TEST_F(DialogCommands, MessageBoxesShowTheirTitleAndText) {
  // The records carry addresses and not copies, so both strings are named locals that last through
  // the call.
  const std::string text = Gbk("客服QQ：123456"), title = Gbk("帮助");
  // The text comes first and the title last; the number between them is 0, which gives a box
  // without an icon.
  ArgumentRecord arguments[] = {AddressRecord(text.c_str(), DataType::Text), {0, 0, DataType::Int},
                                AddressRecord(title.c_str(), DataType::Text)};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::ShowMessageBox, &result, 3, arguments);
  // The error box is given its text alone; the title and the error icon checked below are added by
  // the runtime. It goes through the same host as the command's box.
  runtime::ShowErrorBox(Gbk("运行时出错!"));

  ASSERT_EQ(host_.messageBoxes().size(), 2u);
  EXPECT_EQ(host_.messageBoxes()[0].title, title);
  EXPECT_EQ(host_.messageBoxes()[0].text, text);
  EXPECT_EQ(host_.messageBoxes()[0].icon, MessageBoxRequest::Icon::None);
  EXPECT_EQ(host_.messageBoxes()[1].title, Gbk("错误"));
  EXPECT_EQ(host_.messageBoxes()[1].text, Gbk("运行时出错!"));
  EXPECT_EQ(host_.messageBoxes()[1].icon, MessageBoxRequest::Icon::Error);
}

}  // namespace
