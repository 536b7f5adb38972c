// Loading windows from definitions: the load events and their order, placement, outer sizes, the
// menu bar, stacking and Tab order, and size writes that raise Resized while they run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/runtime/tests/event_log.h"

namespace {

using runtime::testing::TestApplication;
using runtime_tests::Gbk;
using runtime_tests::Log;

// Builds one window from constant definitions and checks what loading makes of it, then how later
// size changes behave. Units, menu and event bindings are tables that the program definitions
// share; the handlers write to a common log, from which the tests read order and count. Read and
// Write go through the numbered property interface, while the Qt widgets are inspected directly
// for what properties do not show. The second half binds Resized to a handler that itself writes
// sizes, so it tests how such writes and the events they cause follow one another.
constexpr WindowId Main = 0x52000001;
constexpr UnitId MainUnit = 0x06000001;
constexpr UnitId Text = 0x16000002, Speak = 0x16000003, Strip = 0x16000004, StripButton = 0x16000005,
                 Clock = 0x16000006;
constexpr UnitId FileMenu = 0x26000010, OpenItem = 0x26000011, PopupOnly = 0x26000012, PopupItem = 0x26000013,
                 HelpMenu = 0x26000014;

// Asked at the moment an event is raised, so the log tells whether the window was on screen by
// then.
std::string Visibility() { return runtime::testing::WindowWidget(Main)->isVisible() ? "shown" : "hidden"; }
void OnCreated() { Log().push_back("created " + Visibility()); }
void OnMoved() { Log().push_back("moved " + Visibility()); }
void OnResized() { Log().push_back("resized " + Visibility()); }

// Defined ahead of mainMenu, which is initialised from them: within a file, such objects are set
// up in the order they stand.
const std::string file = Gbk("文件"), open = Gbk("打开"), popup = Gbk("弹出"), choose = Gbk("选"), help = Gbk("帮助");

constexpr DesignValue mainValues[] = {NumberValue(WindowProperty::Placement, 1)};
// The order is part of the test, as stacking and Tab order follow from it. StripButton names Strip
// as its container although Strip is stored after it, so loading has to cope with a child that
// comes before its parent.
constexpr UnitDefinition mainUnits[] = {
    {"文本框", Text, UnitType::EditBox, 0, 0, 28, 380, 200, true, false, {}},
    {"按钮1", Speak, UnitType::Button, 0, 10, 240, 50, 24, true, false, {}},
    {"按钮2", StripButton, UnitType::Button, Strip, 4, 5, 26, 18, true, false, {}},
    {"分组框1", Strip, UnitType::GroupBox, 0, 0, -5, 400, 30, true, false, {}},
    {"时钟1", Clock, UnitType::Timer, 0, 300, 240, 24, 24, true, false, {}},
};
// The first flag marks a top-level item and the second a hidden one. PopupOnly is both, so it
// stays off the menu bar; the entries that are not top-level belong to the item before them.
const MenuItemDefinition mainMenu[] = {
    {file, FileMenu, true, false},   {open, OpenItem, false, false}, {popup, PopupOnly, true, true},
    {choose, PopupItem, false, false}, {help, HelpMenu, true, false},
};
constexpr EventBinding mainBindings[] = {
    {MainUnit, Event::Created, OnCreated}, {MainUnit, Event::Moved, OnMoved}, {MainUnit, Event::Resized, OnResized}};
const WindowDefinition windows[] = {
    {"MainWindow", Main, MainUnit, 50, 50, 400, 300, true, false, mainValues, mainUnits, mainMenu, mainBindings}};
const ProgramDefinition program{windows, {}};

// Narrowing to 32 bits with sign brings a negative position back as it was written.
std::int32_t Read(UnitId unit, std::int32_t property) {
  return static_cast<std::int32_t>(ReadUnitProperty(Main, unit, property, -1));
}
// Going through an unsigned 32-bit value keeps a negative number from being sign-extended over the
// whole 64-bit word: -20 is passed as 0xFFFFFFEC.
void Write(UnitId unit, std::int32_t property, std::int32_t value) {
  WriteUnitProperty(Main, unit, property, -1, static_cast<std::uint32_t>(value), 0);
}

class WindowLoadingTest : public ::testing::Test {
 protected:
  // The window is left for the test to load, so the load events land in an empty log.
  void SetUp() override { Log().clear(); }
  TestApplication app_{program};
};

TEST_F(WindowLoadingTest, RaisesCreatedMovedResizedInOrderBeforeTheWindowShows) {
  LoadStartWindow(Main);
  EXPECT_EQ(Log(), (std::vector<std::string>{"created hidden", "moved hidden", "resized hidden"}));
  EXPECT_TRUE(runtime::testing::WindowWidget(Main)->isVisible());
}

TEST_F(WindowLoadingTest, CentresByPlacementAndKeepsTheOuterSize) {
  LoadStartWindow(Main);
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // Placement 1 overrides the defined position of 50, 50. On a screen 800 wide, the left edge
  // would be (800 - 400) / 2 = 200.
  EXPECT_EQ(Read(MainUnit, CommonProperty::Left), (screen.width() - 400) / 2);
  EXPECT_EQ(Read(MainUnit, CommonProperty::Top), (screen.height() - 300) / 2);
  EXPECT_EQ(Read(MainUnit, CommonProperty::Width), 400);
  EXPECT_EQ(Read(MainUnit, CommonProperty::Height), 300);

  Write(MainUnit, CommonProperty::Left, 3);
  // Placement already holds 1, yet writing it again has to centre the window anew after the move
  // to 3.
  Write(MainUnit, WindowProperty::Placement, 1);
  EXPECT_EQ(Read(MainUnit, CommonProperty::Left), (screen.width() - 400) / 2);
}

TEST_F(WindowLoadingTest, MenuBarHoldsTheVisibleTopLevelItemsInsideTheOuterSize) {
  LoadStartWindow(Main);
  auto* bar = runtime::testing::WindowWidget(Main)->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QStringList captions;
  for (const QAction* action : bar->actions()) captions << action->text();
  EXPECT_EQ(captions, QStringList({QStringLiteral("文件"), QStringLiteral("帮助")}));
  const QWidget* text = runtime::testing::UnitWidget(Main, Text);
  const QWidget* top = runtime::testing::WindowWidget(Main);
  // A unit's top counts from below the menu bar, so the 28 of the definition lies a bar's height
  // further down in the window widget.
  EXPECT_EQ(text->mapTo(top, QPoint(0, 0)).y(), bar->height() + 28);
}

TEST_F(WindowLoadingTest, UnitsInAGroupBoxLieInItAndTheFirstStoredIsInFront) {
  LoadStartWindow(Main);
  QWidget* strip = runtime::testing::UnitWidget(Main, Strip);
  QWidget* stripButton = runtime::testing::UnitWidget(Main, StripButton);
  EXPECT_EQ(stripButton->parentWidget(), strip);
  EXPECT_EQ(stripButton->pos(), QPoint(4, 5));
  // The text box (stored first) overlaps the group box (stored later) and lies in front of it.
  const QObjectList siblings = strip->parentWidget()->children();
  // Qt draws siblings in child order with later ones on top, so the larger index is the one in
  // front.
  EXPECT_GT(siblings.indexOf(runtime::testing::UnitWidget(Main, Text)), siblings.indexOf(strip));
}

TEST_F(WindowLoadingTest, TabRunsThroughTheStoredOrderBackwards) {
  LoadStartWindow(Main);
  QWidget* text = runtime::testing::UnitWidget(Main, Text);
  QWidget* speak = runtime::testing::UnitWidget(Main, Speak);
  QWidget* stripButton = runtime::testing::UnitWidget(Main, StripButton);
  text->setFocus();
  std::vector<QWidget*> visited;
  for (int i = 0; i < 4; ++i) {
    runtime::testing::PressKey(Main, Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  // From the first stored unit, Tab wraps to the last one that takes focus. The group box and the
  // timer are passed over, and the fourth stop shows that the cycle closes.
  EXPECT_EQ(visited, (std::vector<QWidget*>{stripButton, speak, text, stripButton}));
  runtime::testing::PressKey(Main, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), text);
}

TEST_F(WindowLoadingTest, UnitWritesClampSizesAndPositions) {
  LoadStartWindow(Main);
  // Sizes are held to 0 to 32627 and positions to -32627 to 32627. The values 12 and -20 lie
  // inside and come back unchanged.
  const struct {
    std::int32_t property, written, read;
  } cases[] = {
      {CommonProperty::Width, -5, 0},         {CommonProperty::Width, 40000, 32627},
      {CommonProperty::Height, 12, 12},       {CommonProperty::Left, -40000, -32627},
      {CommonProperty::Top, 40000, 32627},    {CommonProperty::Left, -20, -20},
  };
  for (const auto& c : cases) {
    Write(Speak, c.property, c.written);
    EXPECT_EQ(Read(Speak, c.property), c.read) << "property " << c.property << " written " << c.written;
  }
}

// The reader's layout rule: at least 625 x 400, grown 2 pixels at a time while disabled.
void GrowToMinimum() {
  Log().push_back("resized");
  const std::int32_t width = Read(MainUnit, CommonProperty::Width);
  const std::int32_t height = Read(MainUnit, CommonProperty::Height);
  // Both sides have to be large enough in the same run; that run enables the window again and
  // makes no further size write, which ends the growth.
  if (width >= 625 && height >= 400) {
    Write(MainUnit, CommonProperty::Disable, 0);
    return;
  }
  Write(MainUnit, CommonProperty::Disable, 1);
  // A size write made inside this handler does not start a nested run. One further run follows
  // after the handler has returned, covering both writes, so a step adds 2 to each side. Were each
  // write to run the handler at once, a window too low but wide enough would keep widening and
  // never reach the height write.
  Write(MainUnit, CommonProperty::Width, Read(MainUnit, CommonProperty::Width) + 2);
  Write(MainUnit, CommonProperty::Height, Read(MainUnit, CommonProperty::Height) + 2);
}

constexpr EventBinding growBindings[] = {{MainUnit, Event::Resized, GrowToMinimum}};
const WindowDefinition growWindows[] = {
    {"MainWindow", Main, MainUnit, 50, 50, 800, 600, true, false, {}, mainUnits, mainMenu, growBindings}};
const ProgramDefinition growProgram{growWindows, {}};

TEST(WindowSizeWriteTest, GrowthRunsBringADraggedWindowToItsMinimum) {
  // Growth that failed to reach its end would keep the test running, so the time is bounded.
  runtime::testing::Watchdog watchdog(std::chrono::seconds(30));
  TestApplication app{growProgram};
  LoadStartWindow(Main);
  const struct {
    std::int32_t width, height, endWidth, endHeight;
  } cases[] = {{600, 600, 626, 626}, {800, 380, 820, 400}, {623, 500, 625, 502}, {624, 399, 626, 401},
               {600, 390, 626, 416}, {1000, 700, 1000, 700}};
  // Starting from 1000 x 700 makes the cases independent of one another. The side that falls short
  // sets the number of steps, and the other grows along: 600 x 390 needs 13 steps for its width,
  // giving 626 x 416.
  for (const auto& c : cases) {
    runtime::testing::ResizeByUser(Main, 1000, 700);
    runtime::testing::ResizeByUser(Main, c.width, c.height);
    EXPECT_EQ(Read(MainUnit, CommonProperty::Width), c.endWidth) << c.width << " x " << c.height;
    EXPECT_EQ(Read(MainUnit, CommonProperty::Height), c.endHeight) << c.width << " x " << c.height;
    EXPECT_EQ(Read(MainUnit, CommonProperty::Disable), 0);
    EXPECT_TRUE(runtime::testing::WindowWidget(Main)->isEnabled());
  }
  // The events that Qt delivers later for these changes raise nothing more.
  Log().clear();
  runtime::testing::RunLoopFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(Log().empty());
}

const WindowDefinition smallWindows[] = {
    {"MainWindow", Main, MainUnit, 50, 50, 800, 380, true, false, {}, mainUnits, mainMenu, growBindings}};
const ProgramDefinition smallProgram{smallWindows, {}};

TEST(WindowSizeWriteTest, AWindowLoadedBelowItsMinimumIsGrownBeforeItShows) {
  TestApplication app{smallProgram};
  LoadStartWindow(Main);
  // The height needs 10 steps from 380 to 400, which also take the width from 800 to 820.
  EXPECT_EQ(Read(MainUnit, CommonProperty::Width), 820);
  EXPECT_EQ(Read(MainUnit, CommonProperty::Height), 400);
  EXPECT_TRUE(runtime::testing::WindowWidget(Main)->isEnabled());
}

TEST(WindowSizeWriteTest, ASizeWriteRaisesResizedBeforeItReturns) {
  TestApplication app{growProgram};
  LoadStartWindow(Main);
  Log().clear();
  Write(MainUnit, CommonProperty::Width, 610);
  // The write's own run, then one run after each of the eight growth steps, all before it returned.
  EXPECT_EQ(Log().size(), 9u);
  // Eight steps of 2 bring 610 to 626. The height was sufficient at 600 but is written in each
  // step too, and ends at 616.
  EXPECT_EQ(Read(MainUnit, CommonProperty::Width), 626);
  EXPECT_EQ(Read(MainUnit, CommonProperty::Height), 616);
}

TEST(WindowSizeWriteTest, MinimisingRaisesResizedWithASmallSizeAndRestoringLaysOutAgain) {
  TestApplication app{growProgram};
  LoadStartWindow(Main);
  Log().clear();
  QWidget* window = runtime::testing::WindowWidget(Main);
  window->showMinimized();
  // The handler sees a small size and disables the window, but its size writes change nothing, so
  // no second run follows.
  EXPECT_EQ(Log().size(), 1u);
  EXPECT_LT(Read(MainUnit, CommonProperty::Width), 625);
  EXPECT_FALSE(window->isEnabled());   // the growth step asked of a minimised window does nothing
  window->showNormal();
  // Restoring raises one run at 800 x 600, which meets the minimum and enables the window.
  EXPECT_EQ(Log().size(), 2u);
  EXPECT_EQ(Read(MainUnit, CommonProperty::Width), 800);
  EXPECT_EQ(Read(MainUnit, CommonProperty::Height), 600);
  EXPECT_TRUE(window->isEnabled());
}

TEST(WindowSizeWriteTest, LateAnswersOfTheWindowSystemToEarlierWritesRaiseNothing) {
  TestApplication app{growProgram};
  LoadStartWindow(Main);
  QWidget* window = runtime::testing::WindowWidget(Main);
  // The Width property is the outer width, while QWidget::resize takes the size inside the frame,
  // so the difference is subtracted below.
  const QSize frame = window->frameGeometry().size() - window->size();
  Write(MainUnit, CommonProperty::Width, 700);
  Write(MainUnit, CommonProperty::Width, 900);
  // Cleared after both writes, since each of them raised its own Resized.
  Log().clear();
  // A window manager reports the first request's size after the second was made, then the second's.
  window->resize(700 - frame.width(), window->height());
  window->resize(900 - frame.width(), window->height());
  EXPECT_TRUE(Log().empty());
  // The late report of 700 must not replace the width asked for last.
  EXPECT_EQ(Read(MainUnit, CommonProperty::Width), 900);
  // A size it reports that no write asked for is the user's, and raises Resized.
  runtime::testing::ResizeByUser(Main, 950, 650);
  // 950 x 650 is above the minimum, so the handler asks for no growth and its single run is the
  // only entry.
  EXPECT_EQ(Log().size(), 1u);
}

TEST(WindowSizeWriteTest, WritingTheSameSizeRaisesNothing) {
  TestApplication app{growProgram};
  LoadStartWindow(Main);
  Log().clear();
  // The handler would log any run, even one that finds nothing to do, so an empty log shows that
  // no event was raised.
  Write(MainUnit, CommonProperty::Width, Read(MainUnit, CommonProperty::Width));
  EXPECT_TRUE(Log().empty());
}

}  // namespace
