// The clock label, the notification-area icon and its menu, the picture buttons' pop-up menus and
// the contact box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include "platform/runtime/testing/runtime_testing.h"
#include "platform/runtime/units/unit_registry.h"
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/tests/support/gbk.h"
#include "reader/tests/support/reader_run.h"
#include "reader/tests/support/unit_text.h"

namespace {

using namespace reader_testing;
using namespace runtime::testing;

std::string ClockLabel() { return UnitText(ids::ClockLabelUnit, LabelProperty::Caption); }

// What the notification area tells the window when the user acts on its icon (offscreen Qt has none).
void ActOnTrayIcon(std::int32_t kind) {
  // Raises the event directly on the window, with the kind as its only argument. The tests below
  // use 1 for a left click, 2 for a double click and 3 for a right click.
  runtime::RaiseEvent(ids::MainWindowId, ids::MainWindowUnit, Event::TrayEvent, std::array{kind});
}

// Centres the outer frame, title bar included, to match Position. A frame 600 wide on a screen 800
// wide gives x = (800 - 600) / 2 = 100.
QPoint CentredPosition() {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const QSize outer = WindowWidget(ids::MainWindowId)->frameGeometry().size();
  return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
}
QPoint Position() { return WindowWidget(ids::MainWindowId)->frameGeometry().topLeft(); }

// Gives an empty list when no pop-up is open. A menu is open only while its own loop runs, so the
// tests call this from a posted task.
QStringList OpenPopupItems() {
  QStringList captions;
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    for (const QAction* action : menu->actions()) captions << action->text();
  }
  return captions;
}

// Only zeros at the end are left out; a zero before a later part stays. So 00:05:00 ends in
// "0时5分", and 00:00:09 ends in "0时0分9秒".
TEST(Clock, LabelShowsTheDateAndTimeDownToTheLastPartThatIsNotZero) {
  const struct {
    runtime::LocalDateTime now;
    const char* label;
  } times[] = {
      {{2024, 3, 5, 14, 7, 9}, "2024年3月5日14时7分9秒"}, {{2024, 3, 5, 14, 7, 0}, "2024年3月5日14时7分"},
      {{2024, 3, 5, 14, 0, 0}, "2024年3月5日14时"},       {{2024, 3, 5, 0, 0, 0}, "2024年3月5日"},
      {{2024, 3, 5, 0, 5, 0}, "2024年3月5日0时5分"},      {{2024, 3, 5, 0, 0, 9}, "2024年3月5日0时0分9秒"},
  };
  ReaderRun run;
  run.SkipSplash();
  run.Then([] { EXPECT_EQ(ClockLabel(), "") << "empty until the first tick"; });
  for (const auto& time : times) {
    // Setting the clock does not touch the label, which changes at the next tick. That is why the
    // check is a step of its own.
    run.Then([&] { run.clock().Set(time.now); });
    // The condition is the check: if the label never matches, the watchdog ends the wait. No two
    // cases share a label, so the text left by the case before cannot satisfy it.
    run.When([&] { return ClockLabel() == Gbk(time.label); }, [] {});
  }
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

// The widest number of a field: the one its digits make widest in this font.
QString WidestNumber(const QFontMetrics& metrics, int first, int last) {
  // The empty string has width 0, so the first number replaces it. Ties keep the earlier number:
  // with digits of equal width, 1 to 12 gives 10.
  QString widest;
  for (int value = first; value <= last; ++value) {
    const QString number = QString::number(value);
    if (metrics.horizontalAdvance(number) > metrics.horizontalAdvance(widest)) widest = number;
  }
  return widest;
}

// The clock label is 150 pixels wide; in the default font its widest text shows every digit of the
// seconds, and at most the final 秒 is cut.
TEST(Clock, TheWidestTimeShowsItsSecondsInTheLabelInTheDefaultFont) {
  ReaderRun run;
  run.SkipSplash();
  run.Then([] {
    const auto* label = qobject_cast<QLabel*>(UnitWidget(ids::MainWindowId, ids::ClockLabelUnit));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font().family().toStdString(), "Noto Sans Mono CJK SC");
    // Turns points into pixels at the label's own resolution: at 96 dots per inch, 9 * 96 / 72 =
    // 12 pixels.
    EXPECT_EQ(label->font().pixelSize(), qRound(9 * label->logicalDpiY() / 72.0)) << "9 points on this screen";
    const QFontMetrics metrics(label->font());
    // The seconds start at 1 because a zero at the end is not shown. The last sign is left out of
    // the text, since it may be cut.
    const QString upToTheSeconds = QStringLiteral("%1年%2月%3日%4时%5分%6")
                                       .arg(WidestNumber(metrics, 2000, 2099), WidestNumber(metrics, 1, 12),
                                            WidestNumber(metrics, 1, 31), WidestNumber(metrics, 0, 23),
                                            WidestNumber(metrics, 0, 59), WidestNumber(metrics, 1, 59));
    EXPECT_EQ(label->contentsRect().width(), 150);
    // The contents rectangle is what remains for the text inside any frame of the label, so it is
    // the width to compare with.
    EXPECT_LE(metrics.horizontalAdvance(upToTheSeconds), label->contentsRect().width()) << upToTheSeconds.toStdString();
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

TEST(TrayIcon, LeftClickRestoresAndCentresDoubleClickDoesNothingRightClickOffersTheMenu) {
  ReaderRun run;
  run.SkipSplash();
  run.Then([] {
    // The window is first moved off the centre, so that staying put and being centred give
    // different positions.
    WindowWidget(ids::MainWindowId)->move(10, 10);
    ActOnTrayIcon(2);
    EXPECT_EQ(Position(), QPoint(10, 10)) << "a double click has no effect";
    ActOnTrayIcon(1);
    EXPECT_EQ(Position(), CentredPosition());
    WindowWidget(ids::MainWindowId)->showMinimized();
    // The same left click must also bring the window back from its minimized state, not only move
    // it.
    ActOnTrayIcon(1);
    EXPECT_FALSE(WindowWidget(ids::MainWindowId)->isMinimized());
  });
  run.Then([] {
    WindowWidget(ids::MainWindowId)->move(10, 10);
    // The task is posted before the right click, because that click stays in the menu's nested
    // loop until the menu closes. Code placed after it would find no menu open.
    PostTask([] {
      EXPECT_EQ(OpenPopupItems(), QStringList({QStringLiteral("打开程序"), QStringLiteral("退出程序")}));
      EXPECT_TRUE(ChooseFromOpenPopup(QStringLiteral("打开程序")));
    });
    ActOnTrayIcon(3);
    // Reached only after the menu has closed, by which time the chosen item has moved the window
    // to the centre.
    EXPECT_EQ(Position(), CentredPosition());
  });
  run.Then([] {
    // The exit item ends the program, so this test queues no CloseMainWindow; a step after this
    // one would never run.
    PostTask([] { EXPECT_TRUE(ChooseFromOpenPopup(QStringLiteral("退出程序"))); });
    ActOnTrayIcon(3);
  });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_FALSE(IsLoaded(ids::MainWindowId));
}

// The offset is added to the pointer's position: with the pointer at (100, 50), the menu's corner
// is expected at (103, 70).
TEST(PictureButtons, EachPopsUpItsMenuThreePixelsRightOfAndTwentyBelowThePointer) {
  const struct {
    UnitId button;
    const char* item;
  } buttons[] = {
      {ids::FileMenuButtonUnit, "打开"},
      {ids::SaveMenuButtonUnit, "保存"},
      {ids::RateMenuButtonUnit, "默认语速"},
      {ids::MusicMenuButtonUnit, "保存为音乐文件"},
  };
  ReaderRun run;
  run.SkipSplash();
  for (const auto& button : buttons) {
    run.Then([&] {
      SCOPED_TRACE(button.item);
      QCursor::setPos(100, 50);
      // Posted ahead of the click for the same reason as in the tray test: the click does not
      // return while the menu is open.
      PostTask([&] {
        EXPECT_EQ(OpenPopupItems(), QStringList(QString::fromUtf8(button.item)));
        EXPECT_EQ(QApplication::activePopupWidget()->pos(), QPoint(103, 70));
        // The menu has to be dismissed here, or the click would stay in its loop and the later
        // steps would wait for nothing.
        EXPECT_TRUE(DismissOpenPopup());
      });
      Click(ids::MainWindowId, button.button);
    });
  }
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

TEST(Help, ContactSupportShowsOneBoxTitledHelpWithTheSupportLine) {
  ReaderRun run;
  run.SkipSplash();
  run.Then([] { ChooseMenuItem(ids::MainWindowId, ids::ContactSupportMenuUnit); });
  run.Then([] { EXPECT_TRUE(WindowWidget(ids::MainWindowId)->isEnabled()); });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  // Asserted because the next line takes the first box, and to show that the command opens one box
  // only.
  ASSERT_EQ(run.dialogs().messageBoxes().size(), 1u);
  const runtime::MessageBoxRequest& box = run.dialogs().messageBoxes()[0];
  EXPECT_EQ(box.title, Gbk("帮助"));
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix without scanning the rest.
  EXPECT_EQ(box.text.rfind(Gbk("客服QQ："), 0), 0u);
  EXPECT_GT(box.text.size(), Gbk("客服QQ：").size()) << "a support number follows";
  EXPECT_EQ(box.icon, runtime::MessageBoxRequest::Icon::None);
}

}  // namespace
