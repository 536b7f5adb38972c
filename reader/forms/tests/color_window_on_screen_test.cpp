/*
 * Loads ColorWindow through the runtime and measures the widgets that result, where forms_test
 * looks only at the stored numbers. The application is started on the real program definition, the
 * load command creates the window, and each label is then looked up by its id and compared with a
 * table of places.
 */
#include <QPoint>
#include <QWidget>
#include <chrono>

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "reader/forms/forms.h"
#include "reader/forms/ids.h"

namespace {

using namespace runtime::testing;

// Where the sixteen labels must appear in the window, whichever unit they are placed in, and each in
// front of the group boxes so that a press reaches it.
TEST(ColorWindowOnScreen, EveryLabelLiesInFrontAtItsPlace) {
  // Declared first and so destroyed last, which keeps it in force while the application shuts
  // down.
  Watchdog watchdog(std::chrono::seconds(60));
  const LibraryDescriptor* const libraries[] = {CoreLibrary(), InterfacePackTwoLibrary(), VisualStyleLibrary(),
                                                InterfacePackOneLibrary()};
  const ProgramDefinition program{ProgramWindows(), libraries};   // the runtime keeps it for the run
  TestApplication application(program);
  ArgumentRecord result{};
  // The first record names the window by id, unit and type; the other two pass zero and false. The
  // count given to the command must match these three.
  ArgumentRecord arguments[] = {{ids::ColorWindowId, ids::ColorWindowUnit, UnitType::Window}, {0, 0, 0},
                                {0, 0, DataType::Bool}};
  CallCoreCommand(CoreCommand::LoadWindow, &result, 3, arguments);
  ASSERT_TRUE(IsLoaded(ids::ColorWindowId));
  QWidget* window = WindowWidget(ids::ColorWindowId);
  ASSERT_NE(window, nullptr);

  struct Case {
    UnitId unit;
    QPoint inWindow;
    int width;
  };
  // Places are in window coordinates, so the two labels inside group boxes carry their box's
  // offset: 63 + 6 gives 69 for the first.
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
    // Probes the middle of the label. childAt yields the deepest widget there, so a child of the
    // label counts as well; a group box in front would be returned instead and fail the check.
    QWidget* hit = window->childAt(c.inWindow + QPoint(c.width / 2, label->height() / 2));
    EXPECT_TRUE(hit == label || label->isAncestorOf(hit)) << std::hex << c.unit;
  }
}

}  // namespace
