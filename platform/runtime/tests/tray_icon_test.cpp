// The notification-area icon: its events on the window, its tip, and its end with the window. The
// offscreen platform has no notification area, which is the case where SetTrayIcon does nothing.
#include <gtest/gtest.h>

#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <string>

#include "platform/runtime/commands/tray_icon.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/runtime/tests/event_log.h"
#include "platform/runtime/units/unit_registry.h"

namespace {

using runtime::testing::TestApplication;
using runtime_tests::Gbk;
using runtime_tests::Log;

// Attaches a tray icon to a loaded window and checks it as a Qt child object of that window. Most
// tests call AttachTrayIcon directly, since the SetTrayIcon command stops early when the platform
// has no notification area. Activations are emitted by hand and come back through the window's
// TrayEvent binding into the shared log. That log outlives a single test, so the fixture empties
// it before loading the window.
constexpr WindowId Main = 0x52000001;
constexpr UnitId MainUnit = 0x06000001;

void OnTrayEvent(std::int32_t kind) { Log().push_back("tray " + std::to_string(kind)); }

constexpr EventBinding bindings[] = {{MainUnit, Event::TrayEvent, OnTrayEvent}};
const WindowDefinition windows[] = {{"MainWindow", Main, MainUnit, 50, 50, 400, 300, true, false, {}, {}, {}, bindings}};
const ProgramDefinition program{windows, {}};

// Looks at direct children alone, so an icon owned by something deeper in the window is not found.
// Null stands for a missing window as well as a missing icon.
QSystemTrayIcon* TrayIconOf(WindowId window) {
  QWidget* widget = runtime::testing::WindowWidget(window);
  return widget == nullptr ? nullptr : widget->findChild<QSystemTrayIcon*>(QString(), Qt::FindDirectChildrenOnly);
}

class TrayIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    LoadStartWindow(Main);
  }
  TestApplication app_{program};
};

TEST_F(TrayIcon, MouseActionsRaiseTrayEventWithTheirKind) {
  runtime::AttachTrayIcon(*runtime::FindWindow(Main), {}, Gbk("Velqin朗读器"));
  QSystemTrayIcon* icon = TrayIconOf(Main);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->toolTip(), QString::fromUtf8("Velqin朗读器"));
  for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context,
                            QSystemTrayIcon::MiddleClick}) {
    // Emits Qt's own signal, so the path from the icon to the bound handler runs without a real
    // mouse.
    emit icon->activated(reason);
  }
  // Four activations give three entries: the middle click raises no event.
  EXPECT_EQ(Log(), (std::vector<std::string>{"tray 1", "tray 2", "tray 3"}));
}

TEST_F(TrayIcon, ALongTipIsCutTo62BytesWithoutSplittingACharacter) {
  // 61 single bytes, then a double-byte character that would end at byte 63.
  runtime::AttachTrayIcon(*runtime::FindWindow(Main), {}, std::string(61, 'a') + Gbk("朗读"));
  // 61 + 2 = 63 bytes is over the limit of 62, so the double-byte character is dropped whole and
  // 61 bytes remain.
  EXPECT_EQ(TrayIconOf(Main)->toolTip(), QString(61, u'a'));
  runtime::AttachTrayIcon(*runtime::FindWindow(Main), {}, std::string(60, 'a') + Gbk("朗读"));
  // 60 + 2 = 62 fits exactly; the second character would end at byte 64 and is cut.
  EXPECT_EQ(TrayIconOf(Main)->toolTip(), QString(60, u'a') + QString::fromUtf8("朗"));
}

TEST_F(TrayIcon, TheIconGoesWithItsWindow) {
  runtime::testing::Watchdog watchdog(std::chrono::seconds(20));
  runtime::AttachTrayIcon(*runtime::FindWindow(Main), {}, "tip");
  runtime::AttachTrayIcon(*runtime::FindWindow(Main), {}, "tip again");   // one icon per window
  EXPECT_EQ(runtime::testing::WindowWidget(Main)->findChildren<QSystemTrayIcon*>().size(), 1);
  // QPointer turns null by itself when the icon is deleted, which makes the deletion visible
  // without touching a dead object.
  QPointer<QSystemTrayIcon> icon = TrayIconOf(Main);
  ArgumentRecord arguments[] = {{Main, MainUnit, UnitType::Window}, {}};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::Destroy, &result, 2, arguments);
  // The deletion may wait for the event loop, so the loop runs until the pointer clears.
  ASSERT_TRUE(runtime::testing::RunLoopUntil([&] { return icon.isNull(); }));
}

TEST_F(TrayIcon, WithoutANotificationAreaSetTrayIconDoesNothing) {
  // The rest means something just on a platform without a notification area, so the test stops
  // here on any other.
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  // Kept in a named string because the argument record holds its address during the call.
  const std::string tip = "tip";
  const ByteSetHeader empty{1, 0};
  ArgumentRecord arguments[] = {{Main, MainUnit, UnitType::Window}, AddressRecord(&empty, DataType::ByteSet),
                                AddressRecord(tip.c_str(), DataType::Text)};
  ArgumentRecord result;
  CallCoreCommand(CoreCommand::SetTrayIcon, &result, 3, arguments);
  EXPECT_EQ(result.valueLow, 0u);
  EXPECT_EQ(TrayIconOf(Main), nullptr);
}

}  // namespace
