// The main window's layout at the sizes a user gives it, and its growth to the minimum size.
#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/runtime/testing/runtime_testing.h"
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/tests/support/reader_run.h"

// Readable failures.
void PrintTo(const QRect& r, std::ostream* out) { *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height(); }
void PrintTo(const QPoint& p, std::ostream* out) { *out << p.x() << "," << p.y(); }

namespace {

using namespace reader_testing;
using namespace runtime::testing;

QRect Place(UnitId unit) { return UnitWidget(ids::MainWindowId, unit)->geometry(); }
std::int32_t OuterWidth() { return ReadNumber(ids::MainWindowId, ids::MainWindowUnit, CommonProperty::Width); }
std::int32_t OuterHeight() { return ReadNumber(ids::MainWindowId, ids::MainWindowUnit, CommonProperty::Height); }

// A drag of the frame that leaves the window width x height outside.
void DragFrameTo(int width, int height) {
  QWidget* window = WindowWidget(ids::MainWindowId);
  const QSize frame = window->frameGeometry().size() - window->size();
  window->resize(width - frame.width(), height - frame.height());
}

// What the user sees at an outer size of width x height.
void ExpectLaidOutFor(int width, int height) {
  EXPECT_EQ(OuterWidth(), width);
  EXPECT_EQ(OuterHeight(), height);
  EXPECT_EQ(Place(ids::TextBoxUnit), QRect(0, 28, width - 12, height - 150));
  const int bottomRow = height - 100;
  EXPECT_EQ(Place(ids::PauseButtonUnit).topLeft(), QPoint(6, bottomRow));
  EXPECT_EQ(Place(ids::SpeakButtonUnit).topLeft(), QPoint(76, bottomRow));
  EXPECT_EQ(Place(ids::ResumeButtonUnit).topLeft(), QPoint(146, bottomRow));
  EXPECT_EQ(Place(ids::ClearButtonUnit).topLeft(), QPoint(216, bottomRow));
  EXPECT_EQ(Place(ids::VolumeSliderUnit).topLeft(), QPoint(width - 262, bottomRow));
  EXPECT_EQ(Place(ids::VolumeLabelUnit).topLeft(), QPoint(width - 297, bottomRow));
  // The top strip keeps its tops; 标签2 lies in the group box, which stands at left 0.
  EXPECT_EQ(Place(ids::RateLabelUnit).topLeft(), QPoint(width - 297, 10));
  EXPECT_EQ(Place(ids::RateSliderUnit).topLeft(), QPoint(width - 262, 1));
  EXPECT_TRUE(WindowWidget(ids::MainWindowId)->isEnabled());
}

TEST(Layout, DesignSizeAndEveryDraggedSizeEndLaidOutAndAtLeastTheMinimum) {
  const struct {
    int width, height;       // as dragged
    int endWidth, endHeight;
  } sizes[] = {
      {1000, 700, 1000, 700}, {600, 600, 626, 626}, {800, 380, 820, 400}, {623, 500, 625, 502},
      {624, 399, 626, 401},   {600, 390, 626, 416}, {800, 600, 800, 600},
  };
  ReaderRun run;
  run.SkipSplash();
  run.Then([] {
    SCOPED_TRACE("as loaded");
    ExpectLaidOutFor(800, 600);
  });
  for (const auto& size : sizes) {
    run.Then([size] { DragFrameTo(size.width, size.height); });
    // The window system may deliver the new geometry a little later under load.
    auto deadline = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    run.When(
        [size, deadline] {
          if (!*deadline) *deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
          return (OuterWidth() == size.endWidth && OuterHeight() == size.endHeight) ||
                 std::chrono::steady_clock::now() > **deadline;
        },
        [size] {
          SCOPED_TRACE(testing::Message() << "dragged to " << size.width << " x " << size.height);
          ExpectLaidOutFor(size.endWidth, size.endHeight);
        });
  }
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

TEST(Layout, RestoringAMinimisedWindowLaysItOutAgainAndEnablesIt) {
  ReaderRun run;
  run.SkipSplash();
  run.Then([] { WindowWidget(ids::MainWindowId)->showMinimized(); });
  run.When([] { return WindowWidget(ids::MainWindowId)->isMinimized(); },
           [] {
             EXPECT_FALSE(WindowWidget(ids::MainWindowId)->isEnabled()) << "far below the minimum size";
             WindowWidget(ids::MainWindowId)->showNormal();
           });
  run.Then([] { ExpectLaidOutFor(800, 600); });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace
