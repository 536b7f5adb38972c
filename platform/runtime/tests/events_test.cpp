// Events of the units: ContentChanged, PositionChanged, Clicked, LeftButtonDown, and Notified through
// the unit's platform window as FindUnitObject hands it to a library.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QSlider>

#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/runtime/tests/event_log.h"
#include "platform/win/messages.h"

namespace {

using runtime::testing::TestApplication;
using runtime_tests::Gbk;
using runtime_tests::Log;

// The ids are what the definitions, the bindings and the tests share: a handler runs only if its
// binding names the same unit id as the definition.
constexpr WindowId Main = 0x52000001;
constexpr UnitId MainUnit = 0x06000001, Text = 0x16000002, Slider = 0x16000003, Receiver = 0x16000004,
                 Speak = 0x16000005, OpenItem = 0x26000011, FileMenu = 0x26000010;

// Reading hands over a block that the caller owns, so it is copied and then freed. A null block
// becomes "(null)", which keeps it apart from a text that is present but has no characters.
std::string Content() {
  auto* text = reinterpret_cast<char*>(ReadUnitProperty(Main, Text, EditBoxProperty::Content, -1));
  std::string content = text == nullptr ? "(null)" : text;
  FreeMemory(text);
  return content;
}
// The text travels as an address in an integer argument, so the string must live until the call
// returns; a temporary made in the caller's expression does.
void WriteContent(const std::string& gbk) {
  WriteUnitProperty(Main, Text, EditBoxProperty::Content, -1, reinterpret_cast<std::uintptr_t>(gbk.c_str()), 0);
}
std::int32_t Position() {
  return static_cast<std::int32_t>(ReadUnitProperty(Main, Slider, SliderBarProperty::Position, -1));
}

// The handler reads the property back instead of taking the text from the event, so the log also
// proves that the new content is already in place when the event is raised.
void OnContentChanged() { Log().push_back("content " + Content()); }
void OnPositionChanged() { Log().push_back("position " + std::to_string(Position())); }
void OnReceiverPressed(std::int32_t x, std::int32_t y, std::int32_t keys) {
  Log().push_back("press " + std::to_string(x) + "," + std::to_string(y) + " keys " + std::to_string(keys));
}
void OnNotified(std::int32_t wParam, std::int32_t lParam, std::int32_t) {
  Log().push_back("notified " + std::to_string(wParam) + "," + std::to_string(lParam));
}
void OnSpeakClicked() { Log().push_back("speak clicked"); }
void OnOpenChosen() { Log().push_back("open chosen"); }

// These stand above the menu because objects of one source file are initialized in order and the
// menu takes its texts from them. They are built at run time, which is why the menu is const and
// not constexpr.
const std::string file = Gbk("文件"), open = Gbk("打开");
// The scroll test depends on these numbers: from 9, a line step of 1 gives 10 and a page step of 5
// back gives 5, both inside the range 1 to 20.
constexpr DesignValue sliderValues[] = {NumberValue(SliderBarProperty::MinPosition, 1),
                                        NumberValue(SliderBarProperty::MaxPosition, 20),
                                        NumberValue(SliderBarProperty::PageSize, 5),
                                        NumberValue(SliderBarProperty::LineSize, 1),
                                        NumberValue(SliderBarProperty::Position, 9)};
constexpr DesignValue textValues[] = {NumberValue(EditBoxProperty::MultiLine, 1)};
// The rectangles do not overlap, so a click at a point of the label cannot land on the button or
// the slider beside it.
constexpr UnitDefinition units[] = {
    {"文本框", Text, UnitType::EditBox, 0, 0, 0, 300, 100, true, false, textValues},
    {"滑块条1", Slider, UnitType::SliderBar, 0, 0, 110, 200, 30, true, false, sliderValues},
    {"标签1", Receiver, UnitType::Label, 0, 0, 150, 60, 20, true, false, {}},
    {"按钮1", Speak, UnitType::Button, 0, 100, 150, 60, 24, true, false, {}},
};
const MenuItemDefinition menu[] = {{file, FileMenu, true, false}, {open, OpenItem, false, false}};
// A menu item is bound by its id and the same Clicked event as a button. The label has two
// bindings, one for each event it is tested with.
constexpr EventBinding bindings[] = {
    {Text, Event::ContentChanged, OnContentChanged}, {Slider, Event::PositionChanged, OnPositionChanged},
    {Receiver, Event::LeftButtonDown, OnReceiverPressed}, {Receiver, Event::Notified, OnNotified},
    {Speak, Event::Clicked, OnSpeakClicked},         {OpenItem, Event::Clicked, OnOpenChosen},
};
const WindowDefinition windows[] = {
    {"MainWindow", Main, MainUnit, 0, 0, 400, 300, true, false, {}, units, menu, bindings}};

// A library that keeps the runtime's notification entry, as the speech library does.
NotifyRuntimeEntry notifyRuntime = nullptr;
// The runtime passes its entry as an integer in the first argument, and only with the
// ProgramStarts code; other codes are ignored. The pointer is global and nothing resets it between
// tests.
std::int32_t KeepEntry(std::int32_t code, std::intptr_t argument1, std::intptr_t) {
  if (code == LibraryNotification::ProgramStarts) notifyRuntime = reinterpret_cast<NotifyRuntimeEntry>(argument1);
  return 0;
}
constexpr LibraryDescriptor receiverLibrary = {"receiver", "receiver", nullptr, 0, nullptr, 0, KeepEntry};
const LibraryDescriptor* const libraries[] = {CoreLibrary(), &receiverLibrary};
const ProgramDefinition program{windows, libraries};

// The application is a member, so it exists before SetUp loads the window and goes after the test
// body. The log is cleared before the load, so an event raised by loading itself would show up as
// an extra entry and fail the comparison.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    LoadStartWindow(Main);
  }
  TestApplication app_{program};
};

// The second write repeats the first text and still counts, so the event follows the write and not
// a change of value. The lone line feed comes back as CR LF, and an empty text reads back as null.
TEST_F(EventsTest, EveryWriteOfTheContentRaisesContentChangedOnceAndReadsBackWithCrLf) {
  WriteContent("a\nb");
  WriteContent("a\nb");
  WriteContent("");
  EXPECT_EQ(Log(), (std::vector<std::string>{"content a\r\nb", "content a\r\nb", "content (null)"}));
}

// Five characters give five entries. The emoji takes two UTF-16 units but must raise one event and
// leave one question mark, so the units may not be handled singly.
TEST_F(EventsTest, EveryTypedCharacterRaisesContentChangedOnceAndForeignCharactersBecomeQuestionMarks) {
  runtime::testing::TypeText(Main, Text, QStringLiteral("读\nกx😀"));
  EXPECT_EQ(Log(), (std::vector<std::string>{"content " + Gbk("读"), "content " + Gbk("读") + "\r\n",
                                             "content " + Gbk("读") + "\r\n?", "content " + Gbk("读") + "\r\n?x",
                                             "content " + Gbk("读") + "\r\n?x?"}));
  // What the user sees is what the content holds.
  EXPECT_EQ(static_cast<QPlainTextEdit*>(runtime::testing::UnitWidget(Main, Text))->toPlainText(),
            QStringLiteral("读\n?x?"));
}

// Starting at 9, the line step gives 10 and the page step back gives 5. The write of 15 must leave
// no "position 15" in the log, and the drag to 17 is expected to report its position twice.
TEST_F(EventsTest, UserScrollActionsRaisePositionChangedWithTheNewPositionAndWritesRaiseNothing) {
  runtime::testing::ScrollSlider(Main, Slider, QAbstractSlider::SliderSingleStepAdd);
  runtime::testing::ScrollSlider(Main, Slider, QAbstractSlider::SliderPageStepSub);
  WriteUnitProperty(Main, Slider, SliderBarProperty::Position, -1, 15, 0);
  runtime::testing::DragSlider(Main, Slider, 17);
  EXPECT_EQ(Log(), (std::vector<std::string>{"position 10", "position 5", "position 17", "position 17"}));
  EXPECT_EQ(Position(), 17);
}

// The point is relative to the label and not the window: the label's top is at 150, yet the log
// says 5,6. Control and Alt together give 5, no modifier gives 0, and the right button leaves no
// entry between the two.
TEST_F(EventsTest, ALeftButtonPressGivesThePointAndTheKeysAndOtherButtonsNothing) {
  runtime::testing::ClickAt(Main, Receiver, QPoint(5, 6), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
  runtime::testing::ClickAt(Main, Receiver, QPoint(5, 6), Qt::RightButton);
  runtime::testing::ClickAt(Main, Receiver, QPoint(7, 2));
  EXPECT_EQ(Log(), (std::vector<std::string>{"press 5,6 keys 5", "press 7,2 keys 0"}));
}

// A unit that takes no input, itself or through its window, reports no press either.
TEST_F(EventsTest, PressesOnAUnitThatTakesNoInputRaiseNothing) {
  WriteUnitProperty(Main, Receiver, CommonProperty::Disable, -1, 1, 0);
  runtime::testing::ClickAt(Main, Receiver, QPoint(5, 6));
  WriteUnitProperty(Main, Receiver, CommonProperty::Disable, -1, 0, 0);
  // The label was enabled again just above, so the clicks below can only be stopped by the
  // disabled window.
  WriteUnitProperty(Main, MainUnit, CommonProperty::Disable, -1, 1, 0);
  runtime::testing::ClickAt(Main, Receiver, QPoint(5, 6));
  runtime::testing::Click(Main, Speak);
  EXPECT_EQ(Log(), std::vector<std::string>{});
}

TEST_F(EventsTest, ButtonsAndMenuItemsRaiseClicked) {
  runtime::testing::Click(Main, Speak);
  runtime::testing::ChooseMenuItem(Main, OpenItem);
  EXPECT_EQ(Log(), (std::vector<std::string>{"speak clicked", "open chosen"}));
}

TEST_F(EventsTest, ALabelAnswersTheSpeechEventMessageThroughTheObjectThatFindUnitObjectGives) {
  ASSERT_NE(notifyRuntime, nullptr);
  // The entry returns an address as an integer, with 0 for a unit that is not found, hence the
  // null check before the object is used.
  auto* object = reinterpret_cast<UnitWindowObject*>(notifyRuntime(RuntimeNotification::FindUnitObject, Main, Receiver));
  ASSERT_NE(object, nullptr);
  ASSERT_NE(object->window, nullptr);
  // SendMessageA returns after the message has been handled, so the log can be compared at once
  // without running a loop.
  SendMessageA(object->window, 0x8075, 2, 7);
  EXPECT_EQ(Log(), (std::vector<std::string>{"notified 2,7"}));

  EXPECT_EQ(notifyRuntime(RuntimeNotification::FindUnitObject, Main, 0x16000099), 0);
  // The true second argument makes Destroy act before it returns; the checks below depend on that,
  // as no message loop runs here.
  ArgumentRecord window[] = {{Main, MainUnit, UnitType::Window}, {1, 0, DataType::Bool}};
  CallCoreCommand(CoreCommand::Destroy, nullptr, 2, window);
  // The object outlives the unit, its window handle cleared, so a library that kept it holds no
  // dangling pointer.
  EXPECT_EQ(object->window, nullptr);
  EXPECT_EQ(notifyRuntime(RuntimeNotification::FindUnitObject, Main, Receiver), 0);
}

}  // namespace
