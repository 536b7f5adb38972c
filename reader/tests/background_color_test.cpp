// The colour window: what each label picks, the text colour that follows the background after a
// pick and after a change of the text, and the presses that leave the window open.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/runtime/testing/runtime_testing.h"
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/tests/support/gbk.h"
#include "reader/tests/support/reader_run.h"
#include "reader/tests/support/unit_text.h"

namespace {

using namespace reader_testing;
using namespace runtime::testing;

std::string ClockLabel() { return UnitText(ids::ClockLabelUnit, LabelProperty::Caption); }

Colour Background() { return static_cast<Colour>(ReadNumber(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::BackColor)); }
Colour TextColour() { return static_cast<Colour>(ReadNumber(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::TextColor)); }

// The colour that the text area is drawn in, away from its text, as 0x00BBGGRR.
Colour ShownBackground() {
  QWidget* textArea = UnitWidget(ids::MainWindowId, ids::TextBoxUnit);
  const QColor drawn = textArea->grab().toImage().pixelColor(textArea->width() / 2, textArea->height() - 10);
  return static_cast<Colour>(drawn.red() | drawn.green() << 8 | drawn.blue() << 16);
}

bool ColourWindowShows() {
  return WindowWidget(ids::ColorWindowId) != nullptr && WindowWidget(ids::ColorWindowId)->isVisible();
}

// Opens the colour window from the menu and, once it shows, does what the user does there.
void InColourWindow(ReaderRun& run, std::function<void()> inside) {
  run.Then([] { ChooseMenuItem(ids::MainWindowId, ids::BackgroundColorMenuUnit); });
  run.When(ColourWindowShows, std::move(inside));
}

void Press(UnitId label, Qt::KeyboardModifiers keys = {}) {
  ClickAt(ids::ColorWindowId, label, QPoint(3, 3), Qt::LeftButton, keys);
}

TEST(BackgroundColor, EachLabelPicksItsColourAndTheTextColourFollows) {
  const struct {
    UnitId label;
    Colour background;
    Colour text;   // after the pick, from the text colour before it
  } picks[] = {
      {ids::DefaultColorLabelUnit, 0xFFFFFF, 0x000000}, {ids::ColorLabel2Unit, 0x000000, 0xFFFFFF},
      {ids::ColorLabel3Unit, 0x800000, 0xFFFFFF},       {ids::ColorLabel4Unit, 0x008000, 0xFFFFFF},
      {ids::ColorLabel5Unit, 0x808000, 0xFFFFFF},       {ids::ColorLabel6Unit, 0x008080, 0xFFFFFF},
      {ids::ColorLabel7Unit, 0xC0C0C0, 0xFFFFFF},       {ids::ColorLabel8Unit, 0x808080, 0xFFFFFF},
      {ids::ColorLabel9Unit, 0xFF8080, 0xFFFFFF},       {ids::ColorLabel10Unit, 0xFFA8FF, 0xFFFFFF},
      {ids::ColorLabel11Unit, 0x00D8D8, 0xFFFFFF},      {ids::ColorLabel12Unit, 0x80A080, 0xFFFFFF},
      {ids::ColorLabel13Unit, 0x606060, 0xFFFFFF},      {ids::ColorLabel14Unit, 0xC080FF, 0xFFFFFF},
      {ids::ColorLabel15Unit, 0x0080FF, 0xFFFFFF},      {ids::ColorLabel16Unit, 0xFFFFFF, 0x000000},
  };
  ReaderRun run;
  run.SkipSplash();
  for (const auto& pick : picks) {
    InColourWindow(run, [&] {
      if (pick.label != ids::DefaultColorLabelUnit) {
        EXPECT_EQ(static_cast<Colour>(ReadNumber(ids::ColorWindowId, pick.label, LabelProperty::BackColor)),
                  pick.background)
            << "a swatch stores the colour it shows";
      }
      // Any keys held pick the same colour.
      Press(pick.label, Qt::ControlModifier | Qt::ShiftModifier);
    });
    run.Then([&] {
      SCOPED_TRACE(testing::Message() << std::hex << pick.background);
      EXPECT_FALSE(IsLoaded(ids::ColorWindowId));
      EXPECT_EQ(Background(), pick.background);
      EXPECT_EQ(TextColour(), pick.text);
      EXPECT_EQ(ShownBackground(), pick.background) << "as drawn";
    });
  }
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

TEST(BackgroundColor, ChangeOfTheTextSetsTheTextColourByItsOwnRule) {
  const struct {
    UnitId label;
    Colour textAfterPick;
    Colour textAfterTyping;
  } steps[] = {
      {ids::ColorLabel3Unit, 0xFFFFFF, 0xFFFFFF},    // navy: white either way
      {ids::ColorLabel7Unit, 0xFFFFFF, 0x000000},    // silver after navy: white kept, typing turns it black
      {ids::ColorLabel2Unit, 0xFFFFFF, 0xFFFFFF},    // black
      {ids::ColorLabel16Unit, 0x000000, 0x000000},   // white: typing leaves the text colour
      {ids::ColorLabel8Unit, 0x000000, 0x000000},
  };
  ReaderRun run;
  run.SkipSplash();
  for (const auto& step : steps) {
    InColourWindow(run, [&] { Press(step.label); });
    run.Then([&] {
      EXPECT_EQ(TextColour(), step.textAfterPick);
      TypeText(ids::MainWindowId, ids::TextBoxUnit, QStringLiteral("字"));
      EXPECT_EQ(TextColour(), step.textAfterTyping);
    });
  }
  // Clearing the text is a change of the text too.
  InColourWindow(run, [] { Press(ids::ColorLabel7Unit); });
  run.Then([] {
    EXPECT_EQ(TextColour(), 0x000000u);
    Click(ids::MainWindowId, ids::ClearButtonUnit);
    EXPECT_EQ(TextColour(), 0x000000u);
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

TEST(BackgroundColor, EscapeWithoutAPickAppliesTheColourHeldSoFar) {
  ReaderRun run;
  run.SkipSplash();
  InColourWindow(run, [] { PressKey(ids::ColorWindowId, Qt::Key_Escape); });
  run.Then([] {
    EXPECT_EQ(Background(), 0x000000u) << "nothing was picked yet in this run";
    EXPECT_EQ(TextColour(), 0xFFFFFFu);
  });
  InColourWindow(run, [] { Press(ids::ColorLabel12Unit); });
  InColourWindow(run, [] { PressKey(ids::ColorWindowId, Qt::Key_Escape); });
  run.Then([] {
    EXPECT_EQ(Background(), 0x80A080u);
    EXPECT_EQ(TextColour(), 0xFFFFFFu);
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

TEST(BackgroundColor, RightButtonAndPressesOnAGroupBoxLeaveTheWindowOpen) {
  ReaderRun run;
  run.SkipSplash();
  InColourWindow(run, [&] {
    EXPECT_FALSE(WindowWidget(ids::MainWindowId)->isEnabled()) << "the main window takes no input meanwhile";
    run.clock().Set({2025, 1, 2, 3, 4, 5});
    ClickAt(ids::ColorWindowId, ids::ColorLabel3Unit, QPoint(3, 3), Qt::RightButton);
    ClickAt(ids::ColorWindowId, ids::SwatchGroupBoxUnit, QPoint(200, 140));
    ClickAt(ids::ColorWindowId, ids::DefaultColorGroupBoxUnit, QPoint(2, 2));
  });
  // The clock goes on ticking meanwhile.
  run.When([] { return ClockLabel() == Gbk("2025年1月2日3时4分5秒"); }, [] {
    EXPECT_TRUE(ColourWindowShows());
    Press(ids::ColorLabel5Unit);
  });
  run.Then([] { EXPECT_EQ(Background(), 0x808000u); });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace
