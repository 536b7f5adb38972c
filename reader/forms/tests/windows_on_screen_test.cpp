#include <QPoint>
#include <QWidget>
#include <chrono>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "reader/forms/forms.h"
#include "reader/forms/ids.h"

namespace {

using namespace runtime::testing;

// The definitions loaded as the runtime builds them, with no handler bound, so that each window
// shows exactly its design.
class WindowsOnScreen : public testing::Test {
 protected:
  WindowsOnScreen() {
    for (WindowDefinition window : ProgramWindows()) {
      window.bindings = {};
      windows_.push_back(window);
    }
    program_ = {windows_, libraries_};
    application_.emplace(program_);
  }

  QWidget* Load(WindowId window, UnitId ownUnit) {
    ArgumentRecord result{};
    ArgumentRecord arguments[] = {{window, ownUnit, UnitType::Window}, {0, 0, 0}, {0, 0, DataType::Bool}};
    CallCoreCommand(CoreCommand::LoadWindow, &result, 3, arguments);
    return WindowWidget(window);
  }

 private:
  Watchdog watchdog_{std::chrono::seconds(60)};
  const LibraryDescriptor* const libraries_[4] = {CoreLibrary(), InterfacePackTwoLibrary(), VisualStyleLibrary(),
                                                  InterfacePackOneLibrary()};
  std::vector<WindowDefinition> windows_;
  ProgramDefinition program_;   // the runtime keeps it for the run
  std::optional<TestApplication> application_;
};

// The unit that a press at the point of this unit's parent reaches.
QWidget* HitInParent(QWidget* unit, QPoint point) { return unit->parentWidget()->childAt(point); }

bool IsOrHolds(QWidget* unit, QWidget* hit) { return hit == unit || unit->isAncestorOf(hit); }

// Every unit that shows is in front at its own centre, but for 超级链接框1, which 标签3 covers.
TEST_F(WindowsOnScreen, MainWindowUnitsAreStackedAsStored) {
  ASSERT_NE(Load(ids::MainWindowId, ids::MainWindowUnit), nullptr);
  int shown = 0;
  for (const UnitDefinition& unit : ProgramWindows()[0].units) {
    QWidget* widget = UnitWidget(ids::MainWindowId, unit.unitId);
    if (widget == nullptr || !widget->isVisibleTo(widget->window())) continue;
    ++shown;
    QWidget* hit = HitInParent(widget, widget->geometry().center());
    if (unit.unitId == ids::HiddenLinkLabelUnit)
      EXPECT_TRUE(IsOrHolds(UnitWidget(ids::MainWindowId, ids::ClockLabelUnit), hit));
    else
      EXPECT_TRUE(IsOrHolds(widget, hit)) << std::hex << unit.unitId;
  }
  EXPECT_EQ(shown, 16) << "every unit but the timer and the dialog shows";
}

// Where the sixteen labels must appear in the window, whichever unit they are placed in, and each in
// front of the group boxes so that a press reaches it.
TEST_F(WindowsOnScreen, EveryColourLabelLiesInFrontAtItsPlace) {
  QWidget* window = Load(ids::ColorWindowId, ids::ColorWindowUnit);
  ASSERT_NE(window, nullptr);
  struct Case {
    UnitId unit;
    QPoint inWindow;
    int width;
  };
  const Case cases[] = {
      {ids::DefaultColorLabelUnit, {69, 8}, 144}, {ids::ColorLabel2Unit, {13, 40}, 24},
      {ids::ColorLabel3Unit, {45, 40}, 24},       {ids::ColorLabel4Unit, {76, 40}, 24},
      {ids::ColorLabel5Unit, {107, 40}, 24},      {ids::ColorLabel6Unit, {138, 40}, 24},
      {ids::ColorLabel7Unit, {169, 40}, 24},      {ids::ColorLabel8Unit, {200, 40}, 24},
      {ids::ColorLabel9Unit, {14, 69}, 24},       {ids::ColorLabel10Unit, {46, 69}, 24},
      {ids::ColorLabel11Unit, {77, 69}, 24},      {ids::ColorLabel12Unit, {108, 69}, 24},
      {ids::ColorLabel13Unit, {139, 69}, 24},     {ids::ColorLabel14Unit, {170, 69}, 24},
      {ids::ColorLabel15Unit, {201, 69}, 24},     {ids::ColorLabel16Unit, {14, 98}, 24},
  };
  for (const Case& c : cases) {
    QWidget* label = UnitWidget(ids::ColorWindowId, c.unit);
    ASSERT_NE(label, nullptr) << std::hex << c.unit;
    EXPECT_EQ(label->mapTo(window, QPoint(0, 0)), c.inWindow) << std::hex << c.unit;
    EXPECT_EQ(label->width(), c.width);
    EXPECT_TRUE(IsOrHolds(label, window->childAt(c.inWindow + QPoint(c.width / 2, label->height() / 2))))
        << std::hex << c.unit;
  }
}

}  // namespace
