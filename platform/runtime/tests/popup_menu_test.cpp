// Pop-up menus built from a hidden top-level menu item: where they open, which buttons choose, and
// the Clicked event of the chosen item once the menu has closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QtTest/QTest>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/runtime/tests/event_log.h"

namespace {

using runtime::testing::PostTask;
using runtime::testing::TestApplication;
using runtime_tests::Gbk;
using runtime_tests::Log;

constexpr WindowId Main = 0x52000001;
constexpr UnitId MainUnit = 0x06000001;
// RateMenu and TrayMenu are the menus popped up. FileMenu gives an ordinary menu, whose OpenItem
// serves as an id that is no menu.
constexpr UnitId RateMenu = 0x26000010, DefaultRate = 0x26000011, FastRate = 0x26000012, TrayMenu = 0x26000020,
                 OpenProgram = 0x26000021, ExitProgram = 0x26000022, FileMenu = 0x26000030, OpenItem = 0x26000031;

// The handlers take no arguments, so each logs a text of its own to show which item was chosen.
void OnDefaultRate() { Log().push_back("default rate"); }
void OnFastRate() { Log().push_back("fast rate"); }
void OnOpenProgram() { Log().push_back("open program"); }
void OnExitProgram() { Log().push_back("exit program"); }

// Defined ahead of the menu table, which reads these strings while it is initialised;
// initialisation within a file runs from top to bottom.
const std::string rate = Gbk("语速"), defaultRate = Gbk("默认语速"), fastRate = Gbk("快速"), program = Gbk("程序"),
                  openProgram = Gbk("打开程序"), exitProgram = Gbk("退出程序"), file = Gbk("文件"), open = Gbk("打开");
// The table is flat: entries after a menu belong to it until the next menu begins. RateMenu thus
// holds the default and fast rates, at indices 0 and 1. The two entries with both flags set are
// those the tests pop up.
const MenuItemDefinition menu[] = {
    {file, FileMenu, true, false},          {open, OpenItem, false, false},
    {rate, RateMenu, true, true},           {defaultRate, DefaultRate, false, false}, {fastRate, FastRate, false, false},
    {program, TrayMenu, true, true},        {openProgram, OpenProgram, false, false},
    {exitProgram, ExitProgram, false, false},
};
constexpr EventBinding bindings[] = {{DefaultRate, Event::Clicked, OnDefaultRate},
                                     {FastRate, Event::Clicked, OnFastRate},
                                     {OpenProgram, Event::Clicked, OnOpenProgram},
                                     {ExitProgram, Event::Clicked, OnExitProgram}};
const WindowDefinition windows[] = {{"MainWindow", Main, MainUnit, 50, 50, 400, 300, true, false, {}, {}, menu, bindings}};
const ProgramDefinition definition{windows, {}};

// Puts the number's bits in the low half and 0 in the high half: -5 is passed as 0xFFFFFFFB.
ArgumentRecord Int(std::int32_t n) { return {static_cast<std::uint32_t>(n), 0, DataType::Int}; }

// Returns once the menu has closed, so whatever is to act on the open menu must be posted before
// the call. An empty record for x or y stands for an omitted argument.
void PopupMenu(UnitId item, ArgumentRecord x, ArgumentRecord y) {
  ArgumentRecord arguments[] = {{Main, MainUnit, UnitType::Window}, {Main, item, UnitType::Menu}, x, y};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::PopupMenu, &result, 4, arguments);
}

// Passes no point; the place follows from the pointer.
void PopupTrayMenu(UnitId item) {
  ArgumentRecord arguments[] = {{Main, MainUnit, UnitType::Window}, {Main, item, UnitType::Menu}};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::PopupTrayMenu, &result, 2, arguments);
}

// Null when no pop-up is open or the open one is not a QMenu.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions()) captions << action->text();
  return captions;
}

// actionGeometry is in the menu's own coordinates, as mouseClick expects. The menu must be open
// and the index valid, since at() does not accept one out of range.
void ClickItem(QMenu& menu, int index, Qt::MouseButton button) {
  QTest::mouseClick(&menu, button, {}, menu.actionGeometry(menu.actions().at(index)).center());
}

class PopupMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log outlives a test, so entries of the previous one are dropped before the window loads.
    Log().clear();
    LoadStartWindow(Main);
  }
  TestApplication app_{definition};
  // A menu that nothing closes would keep the pop-up command waiting, hence the limit of 30
  // seconds.
  runtime::testing::Watchdog watchdog_{std::chrono::seconds(30)};
};

TEST_F(PopupMenus, AnOmittedXOpensThreePixelsRightOfThePointerAndEitherButtonChooses) {
  QCursor::setPos(100, 50);
  ArgumentRecord y;
  CallCoreCommand(CoreCommand::GetMouseY, &y, 0, nullptr);
  ASSERT_EQ(y.valueLow, 50u);
  QPoint openedAt;
  QStringList captions;
  // Runs while the menu is open. Position and captions are copied out here, because the menu is
  // gone when the command returns.
  PostTask([&] {
    QMenu* open = OpenMenu();
    ASSERT_NE(open, nullptr);
    openedAt = open->pos();
    captions = Captions(*open);
    ClickItem(*open, 1, Qt::RightButton);
  });
  PopupMenu(RateMenu, {}, Int(static_cast<std::int32_t>(y.valueLow) + 20));
  // x is the pointer's 100 + 3; y is the given 50 + 20.
  EXPECT_EQ(openedAt, QPoint(103, 70));
  EXPECT_EQ(captions, (QStringList{QString::fromUtf8("默认语速"), QString::fromUtf8("快速")}));
  // The Clicked handler has already run when the command returns.
  EXPECT_EQ(Log(), (std::vector<std::string>{"fast rate"}));
  EXPECT_EQ(OpenMenu(), nullptr);
}

TEST_F(PopupMenus, AGivenPointIsTheTopLeftCornerAndAClosedMenuChoosesNothing) {
  QPoint openedAt;
  PostTask([&] {
    ASSERT_NE(OpenMenu(), nullptr);
    openedAt = OpenMenu()->pos();
    runtime::testing::DismissOpenPopup();
  });
  PopupMenu(RateMenu, Int(10), Int(20));
  EXPECT_EQ(openedAt, QPoint(10, 20));
  EXPECT_TRUE(Log().empty());
}

TEST_F(PopupMenus, TheTrayMenuHangsLeftOfThePointerAndOnlyTheLeftButtonChooses) {
  QCursor::setPos(300, 200);
  QRect geometry;
  bool openAfterRightClick = false;
  PostTask([&] {
    QMenu* open = OpenMenu();
    ASSERT_NE(open, nullptr);
    geometry = open->geometry();
    ClickItem(*open, 0, Qt::RightButton);
    // Taken between the two clicks: the right one must leave the same menu open, so that the left
    // one still finds it.
    openAfterRightClick = OpenMenu() == open && open->isVisible();
    ClickItem(*open, 0, Qt::LeftButton);
  });
  PopupTrayMenu(TrayMenu);
  // The right edge is 5 pixels left of the pointer's 300 and the top 5 above its 200. x + width is
  // used because QRect::right() is one less.
  EXPECT_EQ(geometry.x() + geometry.width(), 295);
  EXPECT_EQ(geometry.y(), 195);
  EXPECT_TRUE(openAfterRightClick);
  // A single entry shows that the right click chose nothing.
  EXPECT_EQ(Log(), (std::vector<std::string>{"open program"}));
}

// No task is posted to close a menu here, so the commands have to return by themselves.
TEST_F(PopupMenus, WhatIsNoPopupMenuPopsUpNothing) {
  PopupMenu(OpenItem, Int(10), Int(10));       // an item, not a menu
  PopupMenu(0x26000099, Int(10), Int(10));     // no such menu item
  PopupTrayMenu(MainUnit);
  EXPECT_EQ(OpenMenu(), nullptr);
  EXPECT_TRUE(Log().empty());
}

}  // namespace
